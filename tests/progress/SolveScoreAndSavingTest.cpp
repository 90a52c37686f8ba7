// SolveScoreAndSavingTest.cpp -- the score keeper: save steps, the level score and its floor,
// kills on the right cell, the best score and save points, money routing, reset switches and
// missing collaborators.
#include "progress/SolveScoreAndSaving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "tests/progress/ScoreFixture.h"

namespace cg_test {

// Writes down the level score the first time it updates.
class LevelProbe : public Behaviour {
  CG_COMPONENT(LevelProbe)
 public:
  // The test must set this before the first frame, as Update uses it unchecked.
  SolveScoreAndSaving* keeper = nullptr;
  // -1 means nothing has been read yet. The keeper's level never falls below zero, so no real
  // reading can be mistaken for it.
  int seen = -1;
  void Update() override {
    if (seen < 0) seen = keeper->LockLevelScore;
  }
};
CG_REFLECT(LevelProbe, CG_FIELD(seen))

namespace {

TEST(SaveStep, StepsChangeJustAboveEachBoundary) {
  // Each pair sits on both sides of a boundary: the boundary itself still has the smaller step,
  // and the next level has the larger one. A negative level counts as the lowest range.
  struct Case {
    int level, step;
  } cases[] = {{-7, 5},     {0, 5},      {20, 5},      {21, 10},     {50, 10},
               {51, 50},    {500, 50},   {501, 100},   {1400, 100},  {1401, 200},
               {5000, 200}, {5001, 500}, {10000, 500}, {10001, 1000}};
  SolveScoreAndSaving keeper;
  for (const Case& c : cases) {
    EXPECT_EQ(keeper.CalculateSaveLVL(c.level), c.step) << c.level;
    // The same call by name, as other components make it. The result must come back as an int, or
    // std::get throws.
    Value result;
    ASSERT_TRUE(keeper.Call("CalculateSaveLVL", {Value(c.level)}, &result));
    EXPECT_EQ(std::get<int>(result), c.step);
  }
}

TEST(SaveStep, NextAndLastSavePoints) {
  struct Case {
    // The next point lies strictly above the best, so standing on a point moves on by the step
    // that begins there: 20 leads to 30 and not 25, 1400 to 1600. The last point may equal the
    // best: 20 gives 20, and 12345, with steps of 1000, gives 13000 and 12000.
    int best, next, last;
  } cases[] = {{0, 5, 0},
               {4, 5, 0},
               {19, 20, 15},
               {20, 30, 20},
               {23, 30, 20},
               {50, 100, 50},
               {51, 100, 50},
               {1400, 1600, 1400},
               {1401, 1600, 1400},
               {10000, 11000, 10000},
               {12345, 13000, 12000}};
  for (const Case& c : cases) {
    EXPECT_EQ(SolveScoreAndSaving::NextSavePoint(c.best), c.next) << c.best;
    EXPECT_EQ(SolveScoreAndSaving::LastSavePoint(c.best), c.last) << c.best;
  }
}

TEST(SolveScoreAndSaving, FirstFrameStartsFromTheSavedLevelBeforeAnyoneReadsIt) {
  // The battle start sits on "GameMaster" before the keeper and reads the level in its first
  // Update; the probe stands in for it.
  LevelProbe* probe = nullptr;
  ScoreScene s({.before = [&probe](Scene& scene) {
    // Created ahead of "GameMaster", so its Update runs before the keeper's. Reading 40 there
    // proves that the saved level is in place before the first Update of the frame.
    probe = &scene.CreateObject("Probe").AddComponent<LevelProbe>();
  }});
  s.Seed({.best = 47, .start = 40, .money = 2500});
  // The keeper exists only once the scene is built, so the probe gets it here and not in the hook
  // above.
  probe->keeper = s.keeper;
  s.Step();
  EXPECT_EQ(probe->seen, 40);
  EXPECT_EQ(s.keeper->LockLevelScore, 40);
  EXPECT_TRUE(s.keeper->stepDone);
  // The first save point above a best of 47, where the step is 10.
  EXPECT_EQ(s.keeper->nextSaveLvl, 50);
  EXPECT_EQ(s.level->text, "40");
  EXPECT_EQ(s.best->text, "47");
  // The store pushed the saved upgrades (none: the first range) and lit its marker for 2500.
  EXPECT_EQ(s.actions->maxMANPADTargetingDistance, 1100.0f);
  EXPECT_TRUE(s.store.marker->NewItemExists);
}

TEST(SolveScoreAndSaving, LevelScoreNeverBelowZeroAndLossesShowInRed) {
  ScoreScene s;
  s.Step();
  // At level 0 there is nothing to take away, but the loss is still shown and the city still
  // counts the escape.
  s.Escape(1);
  EXPECT_EQ(s.keeper->LockLevelScore, 0);
  EXPECT_EQ(s.change->text, "-1");
  EXPECT_EQ(s.change->color, Color(1, 0, 0, 0.8f));  // red, with the label's designed alpha
  EXPECT_EQ(s.city->escapedTargetsNum, 1);
  EXPECT_EQ(s.level->text, "0");

  s.Kill("MI-8", 3);
  // 3 - 5 would be -2 and stops at 0. The city counts calls and not points: a penalty of 5 is one
  // more escape, from 1 to 2.
  s.Escape(5);
  EXPECT_EQ(s.keeper->LockLevelScore, 0);
  EXPECT_EQ(s.city->escapedTargetsNum, 2);

  s.keeper->AddLockLevelScore(0);  // a template worth nothing: shown as a loss, no sign
  EXPECT_EQ(s.change->text, "0");
  EXPECT_EQ(s.change->color.r, 1.0f);
  EXPECT_EQ(s.city->escapedTargetsNum, 2);

  // A gain must bring back the label's designed green after the red of the losses.
  s.keeper->AddLockLevelScore(2);
  EXPECT_EQ(s.change->text, "+2");
  EXPECT_EQ(s.change->color, Color(0.2f, 0.9f, 0.3f, 0.8f));
  s.Seconds(1.1);
  EXPECT_EQ(s.change->color.a, 0.0f);  // faded out
}

TEST(SolveScoreAndSaving, ChangeFadeStandsStillWhilePaused) {
  ScoreScene s;
  s.Step();
  s.keeper->AddLockLevelScore(1);
  // Half of the one-second fade, so the designed alpha of 0.8 has come down to about 0.4.
  s.Seconds(0.5);
  Time::SetTimeScale(0.0f);
  s.Step();  // shows what the last unpaused frame added
  const float halfWay = s.change->color.a;
  EXPECT_NEAR(halfWay, 0.4f, 0.03f);
  s.Seconds(2.0);
  EXPECT_EQ(s.change->color.a, halfWay);
  Time::SetTimeScale(1.0f);
  // Together with the 0.5 s before the pause this makes 1.1 s of game time, just past the end. The
  // 2 s spent paused must not have counted.
  s.Seconds(0.6);
  EXPECT_EQ(s.change->color.a, 0.0f);
}

TEST(SolveScoreAndSaving, KillCountsOnTheCellOfItsNameCode) {
  struct Case {
    const char* name;
    // The code is searched for within the name, and case matters: "TU-160 (1)" still counts for
    // the Tu-160, "Mi-8" for nobody. A name with two codes counts once, on the first cell that
    // fits.
    int cell;  // -1: no cell
  } cases[] = {{"MI-8", 0},       {"KA-52", 1}, {"MIG-31", 2}, {"IL-76", 3},  {"TU-160", 4},
               {"TU-160 (1)", 4}, {"Mi-8", -1}, {"ka-52", -1}, {"Drone", -1}, {"MI-8 KA-52", 0}};
  for (const Case& c : cases) {
    // A new scene for each name, so a count left by one case cannot hide a miss in the next.
    ScoreScene s;
    s.Step();
    s.keeper->AddAirCraftDestroy(c.name, 1);
    // All five cells are checked, which also catches a kill counted on a second cell.
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(s.cells[static_cast<std::size_t>(i)]->destroyedAirCraft, i == c.cell ? 1 : 0)
          << c.name << " cell " << i;
    }
    if (c.cell >= 0) {
      EXPECT_EQ(
          s.CellLabel(c.cell, names::Path(names::kAirCraft_Parts, names::kAIRCRAFT_Count)).text,
          "1");
      EXPECT_EQ(
          s.CellLabel(c.cell, names::Path(names::kAirCraft_Parts, names::kAIRCRAFT_Count_Change))
              .text,
          "+1");
    }
  }
}

TEST(SolveScoreAndSaving, KillPaysLevelThenMoneyThenRefreshesTheStore) {
  ScoreScene s;
  s.Seed({.best = 0, .start = 0, .money = 500});
  s.Step();
  EXPECT_FALSE(s.store.marker->NewItemExists);  // no first step costs less than 1000
  // The fraction is dropped before the money is added: 500 + 15000 = 15500.
  s.Kill("MIG-31", 2, 15000.9f);
  EXPECT_EQ(s.cells[2]->destroyedAirCraft, 1);
  EXPECT_EQ(s.keeper->LockLevelScore, 2);
  EXPECT_EQ(s.ReadBack().money, 15500.0);  // whole dollars only
  // The best is written although 2 is no save point. Every rise is saved; the points only decide
  // when the indicator shows.
  EXPECT_EQ(s.ReadBack().best, 2);
  // The store refresh after the kill already sees the new money.
  EXPECT_TRUE(s.store.marker->NewItemExists);
  EXPECT_EQ(s.store.money->text, "15.5K");
  EXPECT_EQ(s.money->gameObject().FindChild(names::kMoney_Count)->GetComponent<Text>()->text,
            "15.5K");
}

TEST(SolveScoreAndSaving, BestScoreAndSavePoints) {
  struct Case {
    const char* what;
    // The gain is added to the start level, not to the best. "Jumps past 20" goes from 18 to 21
    // without touching 20 and must still light the indicator, so a crossed point counts like one
    // that is reached.
    int best, start, gain;
    int newBest, next;
    bool indicator;
    const char* message;  // "" when none shows
  } cases[] = {
      {"reaches 20", 19, 19, 1, 20, 30, true, "10 levels until saving"},
      {"21 is no save point", 20, 20, 1, 21, 30, false, "9 levels until saving"},
      {"jumps past 20", 18, 18, 3, 21, 30, true, "9 levels until saving"},
      {"below the best", 47, 40, 1, 47, 50, false, "9 levels until saving"},
      {"first points", 0, 0, 5, 5, 10, true, "5 levels until saving"},
      {"reaches 50", 49, 49, 1, 50, 100, true, "50 levels until saving"},
      {"reaches 1600", 1599, 1599, 1, 1600, 1800, true, "200 levels until saving"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreScene s;
    s.Seed({.best = c.best, .start = c.start, .money = 0});
    s.Step();
    // The one call under test: it raises the level, saves a new best, moves the next save point on
    // and sends the message.
    s.keeper->AddLockLevelScore(c.gain);
    EXPECT_EQ(s.ReadBack().best, c.newBest);
    EXPECT_EQ(s.ReadBack().start, c.start);  // only the start menu moves the start level
    EXPECT_EQ(s.best->text, std::to_string(c.newBest));
    EXPECT_EQ(s.keeper->nextSaveLvl, c.next);
    EXPECT_EQ(s.saveGO->activeSelf(), c.indicator);
    // The message counts from the current level to the next save point. In "below the best" that
    // is 50 - 41 = 9, although the best of 47 is only 3 away.
    EXPECT_EQ(s.leftToSave->text_Label->text, c.message);
  }
}

TEST(SolveScoreAndSaving, BestIsWrittenOnARiseOnly) {
  ScoreScene s;
  s.Seed({.best = 30, .start = 30, .money = 0});
  s.Step();
  // 30 - 4 = 26, and the 3 added below make 29.
  s.Escape(4);
  s.keeper->AddLockLevelScore(3);  // back to 29: below the best
  // Change the file behind the keeper's back: a save of the best would overwrite it.
  auto tree = s.saves->LoadGameData();
  // 77 is a value the keeper does not know, as it still holds a best of 30. If the next gain wrote
  // its own best, the file would go back to 30.
  tree->playerData->BestLockLevelScore = 77;
  s.saves->SaveGameData(tree);
  s.keeper->AddLockLevelScore(1);  // 30: equal, still no rise
  EXPECT_EQ(s.ReadBack().best, 77);
  EXPECT_EQ(s.keeper->LockLevelScore, 30);
}

TEST(SolveScoreAndSaving, SaveIndicatorCyclesItsDotsThenHides) {
  ScoreScene s;
  s.Step();
  EXPECT_FALSE(s.saveGO->activeSelf());
  s.keeper->StartSaveIndicating(true);
  EXPECT_TRUE(s.saveGO->activeSelf());
  EXPECT_EQ(s.saveText->text, "Saving ");
  std::vector<std::string> seen;
  // 365 frames, just over the 6 s that 16 texts of 0.375 s take, so the end of the run is
  // included.
  for (int frame = 0; frame < 6 * 60 + 5; ++frame) {
    // Notes a text only when it differs from the last one, so the list holds the changes and not
    // the frames: 16 dotted texts and the empty one at the end make 17.
    if (seen.empty() || seen.back() != s.saveText->text) seen.push_back(s.saveText->text);
    s.Step();
  }
  // A new dot every 0.375 s, four cycles of none to three.
  ASSERT_EQ(seen.size(), 17u);
  EXPECT_EQ(seen[1], "Saving .");
  EXPECT_EQ(seen[3], "Saving ...");
  // The dots start again after three, so the fifth text equals the first.
  EXPECT_EQ(seen[4], "Saving ");
  EXPECT_EQ(seen[16], "");
  EXPECT_FALSE(s.saveGO->activeSelf());

  s.keeper->StartSaveIndicating(true);
  s.Seconds(1.0);
  // False ends the run at once, here after 1 s of the 6.
  s.keeper->StartSaveIndicating(false);
  EXPECT_FALSE(s.saveGO->activeSelf());
}

TEST(SolveScoreAndSaving, LevelLabelStopsAt99999) {
  ScoreScene s;
  s.Step();
  s.keeper->AddLockLevelScore(123456);
  // The score keeps its full value; only the label stops at five digits.
  EXPECT_EQ(s.keeper->LockLevelScore, 123456);
  EXPECT_EQ(s.level->text, "99999");
}

TEST(SolveScoreAndSaving, UnlockerShowsTheLockedLevelOnTheNamedCell) {
  ScoreScene s;
  s.Step();
  // Called by name with the aircraft code, whether it is locked, and the level to show.
  s.keeper->Call("ScoreCellsUnlocker", {Value(std::string("MIG-31")), Value(true), Value(50)});
  EXPECT_TRUE(s.cells[2]->UnknownAirCraftCellObj->activeSelf());
  EXPECT_FALSE(s.cells[2]->AirCraftCellObj->activeSelf());
  EXPECT_EQ(s.CellLabel(2, names::Path(names::kUNKNOWN_Parts, names::kFrontText)).text, "50 LVL");
  // The Ka-52 cell was built locked at 25, so this shows the way back to the open face.
  s.keeper->ScoreCellsUnlocker("KA-52", false, 0);
  EXPECT_TRUE(s.cells[1]->AirCraftCellObj->activeSelf());
  EXPECT_FALSE(s.cells[1]->UnknownAirCraftCellObj->activeSelf());
  // The Mi-8 is never locked.
  s.keeper->ScoreCellsUnlocker("MI-8", true, 99);
  EXPECT_TRUE(s.cells[0]->AirCraftCellObj->activeSelf());
  // The call changed nothing, not even the stored level: 99 is ignored.
  EXPECT_EQ(s.cells[0]->UnknownAirCraftScore, 0);
}

TEST(SolveScoreAndSaving, ResetSwitchesClearTheSaveButNotTheBattle) {
  ScoreScene s;
  s.Seed({.best = 120, .start = 100, .money = 5});
  s.Step();
  auto tree = s.saves->LoadGameData();
  // Values other than zero, so that the reset below has something to clear. They go straight to
  // the file, past the keeper.
  tree->playerData->shopAndMoney->MissileLauncherType = 1;
  tree->playerData->shopAndMoney->radarUpgrades->Equiped = 2;
  tree->playerData->shopAndMoney->stingerUpgrades->AimingUpgradeLVL = 4;
  s.saves->SaveGameData(tree);

  // The switch is a field the keeper looks at during its frame: it acts once and clears the field
  // itself. The money of 5 stays untouched.
  s.keeper->resetLVL = true;
  s.Step();
  EXPECT_FALSE(s.keeper->resetLVL);
  EXPECT_EQ(s.ReadBack().best, 0);
  EXPECT_EQ(s.ReadBack().start, 0);
  EXPECT_EQ(s.ReadBack().money, 5.0);

  s.keeper->resetLVLandMoney = true;
  s.Step();
  auto after = s.saves->LoadGameData()->playerData->shopAndMoney;
  // This switch does not empty the purse: it sets the money to 1e11 and returns the launcher,
  // radar and aiming upgrades to 0.
  EXPECT_EQ(after->Money, 1e11);
  EXPECT_EQ(after->MissileLauncherType, 0);
  EXPECT_EQ(after->radarUpgrades->Equiped, 0);
  EXPECT_EQ(after->stingerUpgrades->AimingUpgradeLVL, 0);
  // The running battle keeps the level it started from, even though the file now says 0.
  EXPECT_EQ(s.keeper->LockLevelScore, 100);
  EXPECT_EQ(s.level->text, "100");
}

TEST(SolveScoreAndSaving, WithoutCollaboratorsLogsAndStillCountsTheLevel) {
  // Created before the scene, so it also catches what is logged while the scene is built and
  // started.
  LogCapture log;
  ScoreScene s({.saveManager = false, .displays = false, .store = false, .before = {}});
  s.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target object not found: GameSetttings"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Component not found: AirCraftScoreCellControl"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Component not found: MoneyVisualisation"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Component not found: StoreControl"));
  EXPECT_TRUE(s.keeper->stepDone);

  // Makes all three payments with no cell, no money display and no store behind them.
  s.Kill("MI-8", 2, 10000.0f);
  s.keeper->ScoreCellsUnlocker("KA-52", true, 25);
  s.Escape(1);
  s.Seconds(7.0);
  // 2 from the kill less 1 for the escape.
  EXPECT_EQ(s.keeper->LockLevelScore, 1);  // the waves still follow the level
  EXPECT_FALSE(std::filesystem::exists(s.data.path() / "gameData.xml"));
}

TEST(SolveScoreAndSaving, AFailedSaveIsLoggedAndTheBattleGoesOn) {
  LogCapture log;
  ScoreScene s;
  // A file where the save's folder should be: no user, root included, can write there.
  const auto blocked = s.data.path() / "blocked";
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // first save is tried.
  std::ofstream(blocked) << "x";
  // The path leads through that plain file as if it were a folder, so the save cannot be created
  // there.
  s.saves->filePath = (blocked / "gameData.xml").string();
  s.Step();
  s.Kill("MI-8", 1, 10000.0f);
  EXPECT_EQ(s.keeper->LockLevelScore, 1);
  EXPECT_EQ(s.cells[0]->destroyedAirCraft, 1);
  // Only the start of the message is compared, as the text after it can differ between systems.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot save the game data: "));
}

}  // namespace
}  // namespace cg_test
