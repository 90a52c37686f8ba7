// SeededBattle.cpp -- setting up and stepping a repeatable battle.
#include "scenes/SeededBattle.h"

#include <cmath>

#include "battle/BattleReport.h"
#include "battle/BattleStats.h"
#include "battle/BriefingController.h"
#include "battle/CurrentAirCruftsState.h"
#include "names/SceneNames.h"
#include "persistence/SaveLoadData.h"
#include "platform/app/GameServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTest.h"
#include "progress/SolveScoreAndSaving.h"
#include "scenes/Scenes.h"

namespace cg {

// Sets up a battle that repeats for the same seed, then steps it and reads its state. The
// constructor installs the services, clears the battle statistics and seeds the generator before
// loading the scene, so random draws made during loading repeat too. Tests then change the save if
// needed, close the briefing and advance time through Seconds. The helpers look objects up through
// the scene pointer, which stays null after a failed load, so they need a loaded scene.
SeededBattle::SeededBattle(std::uint64_t seed, int startLevel) {
  InstallGameServices(world, &input, nullptr);
  RegisterMainScene();
  BattleStats::Instance().Reset();
  Random::Seed(seed);
  if (!scenes.LoadSceneNow(names::kMainScene)) {
    Log::Error("The battle scene did not load");
    return;
  }
  scene = world.activeScene();
  if (startLevel > 0) {
    // Before the first frame, so the score keeper starts from it.
    auto* saves = scene->Find(names::Path(names::kGameSetttings, names::kGameSaveLoad))
                      ->GetComponent<SaveLoadData>();
    auto gameData = saves->LoadGameData();
    gameData->playerData->StartLockLevelScore = startLevel;
    saves->SaveGameData(gameData);
  }
  BeginBattleReport(world);
}

SeededBattle::~SeededBattle() {
  // This body runs before the members are destroyed, so the services are removed while the world
  // still exists.
  UninstallGameServices(world);
}

void SeededBattle::Seconds(double seconds, double frameSeconds) {
  // Rounds to the nearest whole frame, so a quotient a hair under 2 still gives two steps; 0.04 s
  // at 1/60 s is 2.4 and also gives two.
  const auto frames = static_cast<long>(std::lround(seconds / frameSeconds));
  for (long i = 0; i < frames; ++i)
    world.Step(frameSeconds);
}

void SeededBattle::SaveOwnsEverySystem() {
  auto* saves = scene->Find(names::Path(names::kGameSetttings, names::kGameSaveLoad))
                    ->GetComponent<SaveLoadData>();
  // Edits the loaded save and writes it back whole, which keeps a start level stored by the
  // constructor.
  auto gameData = saves->LoadGameData();
  ShopAndMoney& shop = *gameData->playerData->shopAndMoney;
  shop.hAWKUpgrades->Equiped = shop.hAWKUpgrades->DoubleSystemUpgrade = 2;
  shop.s300Upgrades->Equiped = shop.s300Upgrades->DoubleSystemUpgrade = 2;
  shop.radarUpgrades->Equiped = shop.radarUpgrades->MissileTrackSystemUpgrade = 2;
  saves->SaveGameData(gameData);
}

bool SeededBattle::CloseBriefing() {
  auto* briefing = scene->Find(names::Path(names::kScreenArea, names::kBriefing))
                       ->GetComponent<BriefingController>();
  if (!briefing->closeButton ||
      !ui::QueueClick(input, *scene, briefing->closeButton->gameObject().path()))
    return false;
  // The click is only queued above; the world has to step before briefingEnded can show its
  // effect.
  Seconds(2.0 / 60.0);
  return briefing->briefingEnded;
}

CurrentAirCruftsState& SeededBattle::Aircraft() {
  return *scene->Find(names::Path(names::kEnemyTargets, names::kInProgress))
              ->GetComponent<CurrentAirCruftsState>();
}

GameObject& SeededBattle::GameMaster() {
  return *scene->Find(names::kGameMaster);
}

int SeededBattle::LevelScore() {
  return GameMaster().GetComponent<SolveScoreAndSaving>()->LockLevelScore;
}

}  // namespace cg
