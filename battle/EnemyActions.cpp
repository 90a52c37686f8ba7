// EnemyActions.cpp -- launch limit sqrt(L) + StartEnemyNumber, level bands, first runs and the
// random type table.
#include "battle/EnemyActions.h"

#include <cmath>

#include "battle/ScoreKeeperLink.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/WeaponsLink.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {

CG_REFLECT(EnemyActions, CG_FIELD(AllRight), CG_FIELD(mainCameraTransform),
           CG_FIELD(targetIndicator), CG_FIELD(selectAndLaunchAircraft), CG_FIELD(inProgress),
           CG_FIELD(solveScore), CG_FIELD(StartEnemyNumber), CG_FIELD(firstLVL),
           CG_FIELD(secondLVL), CG_FIELD(therdLVL), CG_FIELD(forthLVL), CG_FIELD(zerroLVLFirstRun),
           CG_FIELD(firstLVLFirstRun), CG_FIELD(secondLVLFirstRun), CG_FIELD(therdLVLFirstRun),
           CG_FIELD(forthLVLFirstRun), CG_FIELD(OneRun), CG_FIELD(StartRunSequance),
           CG_OP(PlaySecuency))

namespace {
constexpr const char* kMi8 = "Mi-8_Conteiner";
constexpr const char* kKa52 = "Ka-52_Conteiner";
constexpr const char* kMig31 = "Mig-31_Conteiner";
constexpr const char* kIl76 = "Il-76_Conteiner";
constexpr const char* kTu160 = "Tu-160_Conteiner";
}  // namespace

void EnemyActions::Start() {
  bool ok = true;
  auto missing = [&ok](const std::string& what) {
    Log::Error("Target object not found: " + what);
    ok = false;
  };
  GameObject* player = scene().Find("Player");
  if (!player) missing("Player");
  GameObject* camera = player ? player->FindChild("Main Camera") : nullptr;
  if (player && !camera) missing("Main Camera");
  mainCameraTransform = camera;
  targetIndicator = WeaponsLink::FindOn(WeaponsLink::Get().sight.find, camera);
  if (camera && !targetIndicator) missing("TargetIndicator");
  GameObject* enemyTargets = scene().Find("EnemyTargets");
  if (!enemyTargets) missing("EnemyTargets");
  selectAndLaunchAircraft =
      enemyTargets ? enemyTargets->GetComponent<SelectAndLaunchAircraft>() : nullptr;
  if (enemyTargets && !selectAndLaunchAircraft) missing("SelectAndLaunchAircraft");
  inProgress = enemyTargets ? enemyTargets->FindChild("InProgress") : nullptr;
  if (enemyTargets && !inProgress) missing("InProgress");
  solveScore = ScoreKeeperLink::Find(&gameObject());
  if (!solveScore) missing("SolveScoreAndSaving");
  AllRight = ok;
}

void EnemyActions::PlaySecuency(std::string aircraftName) {
  if (AllRight && selectAndLaunchAircraft)
    selectAndLaunchAircraft->CopyAndMoveObjectByName(std::move(aircraftName));
}

int EnemyActions::LevelScore() const {
  const Component* keeper = solveScore.get();
  if (!keeper) return 0;
  int score = ScoreKeeperLink::Get().lockLevelScore(*keeper);
  return score > 0 ? score : 0;
}

int EnemyActions::Band(int levelScore) const {
  if (levelScore >= forthLVL) return 4;
  if (levelScore >= therdLVL) return 3;
  if (levelScore >= secondLVL) return 2;
  if (levelScore >= firstLVL) return 1;
  return 0;
}

const char* EnemyActions::PickAircraft(int band, int a) {
  switch (band) {
    case 1:
      return a <= 75 ? kMi8 : kKa52;
    case 2:
      return a <= 75 ? kMi8 : a <= 85 ? kKa52 : kMig31;
    case 3:
      return a <= 75 ? kMi8 : a <= 80 ? kKa52 : a <= 95 ? kMig31 : kIl76;
    case 4:
      return a <= 60 ? kMi8 : a <= 68 ? kKa52 : a <= 88 ? kMig31 : a <= 95 ? kIl76 : kTu160;
    default:
      return kMi8;
  }
}

void EnemyActions::Cell(const char* code, bool locked, int score) {
  if (Component* keeper = solveScore.get())
    ScoreKeeperLink::Get().scoreCellsUnlocker(*keeper, code, locked, locked ? score : 0);
}

void EnemyActions::UpdateCellsAndFirstRuns(int band) {
  switch (band) {
    case 0:
      Cell("KA-52", true, firstLVL);
      zerroLVLFirstRun = false;
      break;
    case 1:
      Cell("KA-52", false, 0);
      Cell("MIG-31", true, secondLVL);
      if (firstLVLFirstRun) {
        PlaySecuency(kKa52);
        firstLVLFirstRun = false;
      }
      break;
    case 2:
      Cell("KA-52", false, 0);
      Cell("MIG-31", false, 0);
      Cell("IL-76", true, therdLVL);
      if (secondLVLFirstRun) {
        PlaySecuency(kMig31);
        firstLVLFirstRun = secondLVLFirstRun = false;
      }
      break;
    case 3:
      Cell("KA-52", false, 0);
      Cell("MIG-31", false, 0);
      Cell("IL-76", false, 0);
      Cell("TU-160", true, forthLVL);
      if (therdLVLFirstRun) {
        PlaySecuency(kIl76);
        firstLVLFirstRun = secondLVLFirstRun = therdLVLFirstRun = false;
      }
      break;
    default:
      Cell("KA-52", false, 0);
      Cell("MIG-31", false, 0);
      Cell("IL-76", false, 0);
      Cell("TU-160", false, 0);
      if (forthLVLFirstRun) {
        PlaySecuency(kTu160);
        firstLVLFirstRun = secondLVLFirstRun = therdLVLFirstRun = forthLVLFirstRun = false;
      }
      break;
  }
}

void EnemyActions::Update() {
  if (Time::timeScale() == 0.0f) return;
  if (OneRun) {
    PlaySecuency(kMi8);
    OneRun = false;
  }
  if (!AllRight || !inProgress) return;
  const int n = static_cast<int>(inProgress->childCount());
  if (!StartRunSequance) return;
  const int levelScore = LevelScore();
  if (std::sqrt(static_cast<float>(levelScore)) + static_cast<float>(StartEnemyNumber) <
      static_cast<float>(n))
    return;
  const int a = Random::Range(0, 101);
  const int band = Band(levelScore);
  UpdateCellsAndFirstRuns(band);
  PlaySecuency(PickAircraft(band, a));
}

}  // namespace cg
