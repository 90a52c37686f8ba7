// ScoreDisplayTest.cpp -- the money display, the score cells, the levels-left message and the
// city state.
#include <gtest/gtest.h>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "tests/progress/ScoreFixture.h"

namespace cg_test {
namespace {

// Neither lookup is checked: the path must lead to an existing child that carries a Text, or the
// test crashes here.
Text& Child(Component& c, std::string_view path) {
  return *c.gameObject().FindChild(path)->GetComponent<Text>();
}

TEST(MoneyVisualisation, ShowsZeroUntilTheSaveIsReadThenAddsAndSavesGains) {
  ScoreScene s;
  s.Seed({.best = 0, .start = 0, .money = 1234});
  s.money->Start();  // the label before the first frame that reads the save
  EXPECT_EQ(Child(*s.money, names::kMoney_Count).text, "0");
  s.Step();
  EXPECT_EQ(Child(*s.money, names::kMoney_Count).text, "1.23K");
  // The flag drops once the save has been read; the test without a save manager sees it stay true.
  EXPECT_FALSE(s.money->updateSets);

  // 1234 + 10000 = 11234. The label shortens this to three digits, but the file must hold the
  // exact sum, so the rounding for display never reaches the save.
  s.money->AddMoney(10000);
  EXPECT_EQ(Child(*s.money, names::kMoney_Count_Change).text, "+10K");
  EXPECT_EQ(Child(*s.money, names::kMoney_Count).text, "11.2K");
  EXPECT_EQ(s.ReadBack().money, 11234.0);
  // A loss takes the same path as a gain and shows its own minus sign: 11234 - 500 = 10734.
  s.money->AddMoney(-500);
  EXPECT_EQ(Child(*s.money, names::kMoney_Count_Change).text, "-500");
  EXPECT_EQ(s.ReadBack().money, 10734.0);
  // After 1.1 s the change label has faded out. Only its alpha moves: the yellow it was built with
  // is kept.
  s.Seconds(1.1);
  EXPECT_EQ(Child(*s.money, names::kMoney_Count_Change).color, Color(1, 1, 0, 0));
}

TEST(MoneyVisualisation, WithoutItsLabelsOrSaveManagerItLogsAndStaysQuiet) {
  LogCapture log;
  World world;
  Scene& scene = world.CreateActiveScene(names::kMainScene);
  // The object gets no label children and the scene has no save manager, so both lookups fail.
  // Frames and a payment must still go through without a crash.
  auto& money = scene.CreateObject(names::kMoney).AddComponent<MoneyVisualisation>();
  world.Step(1.0 / 60.0);
  money.AddMoney(10000);
  world.Step(1.0 / 60.0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target object not found: Money_Count"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target object not found: GameSetttings"));
  EXPECT_TRUE(money.updateSets);
}

TEST(AirCraftScoreCellControl, CountsCapsAndKeepsItsPartsUntilTheyChange) {
  ScoreScene s;
  s.Step();
  AirCraftScoreCellControl& cell = *s.cells[1];  // designed locked at 25
  EXPECT_FALSE(cell.AirCraftCellObj->activeSelf());
  EXPECT_TRUE(cell.UnknownAirCraftCellObj->activeSelf());
  EXPECT_EQ(Child(cell, names::Path(names::kUNKNOWN_Parts, names::kFrontText)).text, "25 LVL");

  // A text the cell would never write itself. If it survives a call, the call wrote nothing; if it
  // is gone, the label was rewritten.
  Text& locked = Child(cell, names::Path(names::kUNKNOWN_Parts, names::kFrontText));
  locked.text = "mark";
  cell.UnknownAirCraftCellControl(25);  // unchanged: nothing is rewritten
  EXPECT_EQ(locked.text, "mark");
  cell.UnknownAirCraftCellControl(30);
  EXPECT_EQ(locked.text, "30 LVL");

  // The flags now stand at (false, true), which hides this part. Showing it by hand makes any
  // needless rewrite visible, because a second (false, true) would hide it again.
  cell.AirCraftCellObj->SetActive(true);  // unchanged flags leave even this alone
  cell.CellVisualisationControl(false, true);
  EXPECT_TRUE(cell.AirCraftCellObj->activeSelf());
  cell.CellVisualisationControl(true, true);  // no cell at all
  EXPECT_FALSE(cell.AirCraftCellObj->activeSelf());
  EXPECT_FALSE(cell.UnknownAirCraftCellObj->activeSelf());
  cell.CellVisualisationControl(false, false);
  EXPECT_TRUE(cell.AirCraftCellObj->activeSelf());
  EXPECT_FALSE(cell.UnknownAirCraftCellObj->activeSelf());

  cell.AddAirCraftDestroyScore(99999);
  EXPECT_EQ(Child(cell, names::Path(names::kAirCraft_Parts, names::kAIRCRAFT_Count)).text, "99999");
  // Only the label is capped. The count goes on to 100000 and the change label still reports the
  // single kill.
  cell.AddAirCraftDestroyScore(1);
  EXPECT_EQ(cell.destroyedAirCraft, 100000);
  EXPECT_EQ(Child(cell, names::Path(names::kAirCraft_Parts, names::kAIRCRAFT_Count)).text, "99999");
  EXPECT_EQ(Child(cell, names::Path(names::kAirCraft_Parts, names::kAIRCRAFT_Count_Change)).text,
            "+1");
}

TEST(LeftToSaveContainer, OneMessageASecondAndOnlyForLevelsStillToGo) {
  ScoreScene s;
  s.Step();
  Text& text = *s.leftToSave->text_Label;
  EXPECT_EQ(text.color.a, 0.0f);
  s.leftToSave->LeftToSaveScore(0);
  s.leftToSave->LeftToSaveScore(-3);
  EXPECT_EQ(text.text, "");

  s.leftToSave->LeftToSaveScore(10);
  EXPECT_EQ(text.text, "10 levels until saving");
  s.Seconds(0.5);
  s.leftToSave->LeftToSaveScore(9);  // the last one is still fresh: dropped
  EXPECT_EQ(text.text, "10 levels until saving");
  // Now 1.5 s after the message that was shown, so the next one is accepted.
  s.Seconds(1.0);
  s.leftToSave->LeftToSaveScore(8);
  EXPECT_EQ(text.text, "8 levels until saving");
}

TEST(LeftToSaveContainer, FadesInHoldsThenShrinksAndFadesOut) {
  ScoreScene s;
  // Set before the first frame, so the message holds at this scale. It later shrinks in x and y to
  // 0.75, while z stays 3.
  s.leftToSave->gameObject().transform().localScale = Vector3(2, 2, 3);
  s.Step();
  Text& text = *s.leftToSave->text_Label;
  Transform& t = s.leftToSave->gameObject().transform();
  // The whole message takes 5 s in three equal parts of 5/3 s: fade in, hold, then shrink and fade
  // out. The waits below add up to 0.83, 2.5, 4.5 and 5.1 s.
  s.leftToSave->LeftToSaveScore(4);
  s.Seconds(5.0 / 6.0);  // half of the first third
  EXPECT_NEAR(text.color.a, 0.5f, 0.03f);
  EXPECT_EQ(t.localScale, Vector3(2, 2, 3));
  s.Seconds(5.0 / 3.0);  // the middle third holds
  EXPECT_NEAR(text.color.a, 1.0f, 0.03f);
  s.Seconds(2.0);  // most of the last third
  // At 4.5 s the last part, which began at 3.33 s, is 70 percent done: alpha is 1 - 0.7 = 0.3, and
  // the scale is 2 - 0.7 x 1.25 = 1.125.
  EXPECT_NEAR(text.color.a, 0.3f, 0.03f);
  EXPECT_NEAR(t.localScale->x, 1.125f, 0.04f);
  s.Seconds(0.6);
  EXPECT_EQ(text.color.a, 0.0f);
  EXPECT_EQ(t.localScale, Vector3(0.75f, 0.75f, 3));
}

// The city state is checked every 30 unpaused frames, a half second at 60 frames a second.
TEST(CityesControl, ThresholdsByTheAircraftSeen) {
  // What counts is the share of escapes among the aircraft seen. With 40 seen, 2 escapes (5
  // percent) show nothing and 3 (7.5 percent) light the first state; 10 of 30 (33 percent) still
  // light only the first, 14 of 40 (35 percent) both.
  struct Case {
    int seen, escaped;
    bool one, two;
  } cases[] = {{0, 0, false, false}, {2, 1, true, true},    {10, 1, true, false},
               {10, 4, true, true},  {40, 2, false, false}, {40, 3, true, false},
               {40, 14, true, true}, {30, 10, true, false}};
  for (const Case& c : cases) {
    ScoreScene s;
    s.Step();
    s.tracker->targetsNum = c.seen;
    s.city->escapedTargetsNum = c.escaped;
    // Thirty frames in a row contain exactly one check, whatever the counter stood at before.
    s.Seconds(0.5);
    EXPECT_EQ(s.city->maxTargetsNum, c.seen);
    EXPECT_EQ(s.city->stateOneGO->activeSelf(), c.one) << c.seen << "/" << c.escaped;
    EXPECT_EQ(s.city->stateTwoGO->activeSelf(), c.two) << c.seen << "/" << c.escaped;
  }
}

TEST(CityesControl, RecoversOneStepPerQuietTwentySeconds) {
  ScoreScene s;
  s.Step();
  s.tracker->targetsNum = 30;
  s.city->escapedTargetsNum = 11;
  s.Seconds(0.5);
  EXPECT_TRUE(s.city->stateTwoGO->activeSelf());
  // 11 of 30 lights both states. The first quiet 20 s takes the count from 11 down to 7, and each
  // one after that removes a single escape until none is left.
  const int expected[] = {7, 6, 5, 4, 3, 2, 1, 0};
  for (int e : expected) {
    s.Seconds(20.0);
    EXPECT_EQ(s.city->escapedTargetsNum, e);
  }
  EXPECT_FALSE(s.city->stateOneGO->activeSelf());
  EXPECT_FALSE(s.city->stateTwoGO->activeSelf());

  // A new escape restarts the quiet time; a pause does not count frames.
  s.tracker->targetsNum = 2;
  s.Seconds(20.0);  // the maximum follows the sky once the city has recovered
  EXPECT_EQ(s.city->maxTargetsNum, 2);
  // One escape among a maximum of 2 is half, enough for both states. With the old maximum of 30 it
  // would have been about 3 percent and shown nothing.
  s.Escape(1);
  s.Seconds(0.5);
  EXPECT_TRUE(s.city->stateTwoGO->activeSelf());
  const std::int64_t frames = s.city->frameCounter;
  Time::SetTimeScale(0.0f);
  s.Seconds(1.0);
  EXPECT_EQ(s.city->frameCounter, frames);
  Time::SetTimeScale(1.0f);
}

TEST(CityesControl, WithoutTheAircraftListItLogsAndStaysIdle) {
  LogCapture log;
  ScoreScene s;
  // Cleared after the fixture has wired it but before the first frame, so the component meets the
  // gap when it starts.
  s.city->enemyTargetsParent = nullptr;
  s.Step();
  s.city->escapedTargetsNum = 5;
  s.Seconds(1.0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Component not found: CurrentAirCruftsState"));
  EXPECT_FALSE(s.city->stateOneGO->activeSelf());
  EXPECT_EQ(s.city->escapedTargetsNum, 5);
}

}  // namespace
}  // namespace cg_test
