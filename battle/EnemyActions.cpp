// EnemyActions.cpp -- launch limit sqrt(L) + StartEnemyNumber, level bands, first runs and the
// random type table.
#include "battle/EnemyActions.h"

#include <cmath>

#include "battle/AircraftTypes.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {

// Decides on each running frame whether one more aircraft may enter and which type it is. Start
// resolves the player's camera, the sight, the launcher, the container of flying aircraft and the
// score keeper, and AllRight records whether all were found. Update compares the number in flight
// with a limit that grows with the level score, then turns that score into a band. The band drives
// the score cells, a one-time entry of its new type and the odds of the random pick, and launches
// go out through PlaySecuency. Nothing regular flies until StartRunSequance is set from outside.
CG_REFLECT(EnemyActions, CG_FIELD(AllRight), CG_FIELD(mainCameraTransform),
           CG_FIELD(targetIndicator), CG_FIELD(selectAndLaunchAircraft), CG_FIELD(inProgress),
           CG_FIELD(solveScore), CG_FIELD(StartEnemyNumber), CG_FIELD(firstLVL),
           CG_FIELD(secondLVL), CG_FIELD(therdLVL), CG_FIELD(forthLVL), CG_FIELD(zerroLVLFirstRun),
           CG_FIELD(firstLVLFirstRun), CG_FIELD(secondLVLFirstRun), CG_FIELD(therdLVLFirstRun),
           CG_FIELD(forthLVLFirstRun), CG_FIELD(OneRun), CG_FIELD(StartRunSequance),
           CG_OP(PlaySecuency))

namespace {

// The spawn odds of each band: a roll a in [0, 100] picks the first type (in the aircraft
// table's order) with a <= its bound. The later bands keep most of the flow on the Mi-8 and let
// the rare heavy types through the top of the roll.
constexpr int kAlways = 100;
// Bounds are cumulative, so a row must not decrease. In the last row a roll of 0 to 60 gives type
// 0, 61 to 68 type 1, 69 to 88 type 2, 89 to 95 type 3 and 96 to 100 type 4. A kAlways entry
// catches every remaining roll, which keeps the types after it out of that band.
constexpr std::array<std::array<int, kAircraftTypes.size()>, 5> kSpawnOdds = {{
    {kAlways, kAlways, kAlways, kAlways, kAlways},
    {75, kAlways, kAlways, kAlways, kAlways},
    {75, 85, kAlways, kAlways, kAlways},
    {75, 80, 95, kAlways, kAlways},
    {60, 68, 88, 95, kAlways},
}};

// Callers build a std::string from this pointer, so the table's names must be null-terminated.
const char* Container(std::size_t type) {
  return kAircraftTypes[type].container.data();
}

}  // namespace

void EnemyActions::Start() {
  bool ok = true;
  // Logs and carries on, so one run reports every gap. A child or component is reported only when
  // its parent was found, which keeps one missing parent from producing several errors.
  auto missing = [&ok](const std::string& what) {
    Log::Error("Target object not found: " + what);
    ok = false;
  };
  GameObject* player = scene().Find(names::kPlayer);
  if (!player) missing(names::kPlayer);
  GameObject* camera = player ? player->FindChild(names::kMainCamera) : nullptr;
  if (player && !camera) missing(names::kMainCamera);
  mainCameraTransform = camera;
  targetIndicator = camera ? camera->GetComponent<Sight>() : nullptr;
  if (camera && !targetIndicator) missing("TargetIndicator");
  GameObject* enemyTargets = scene().Find(names::kEnemyTargets);
  if (!enemyTargets) missing(names::kEnemyTargets);
  selectAndLaunchAircraft =
      enemyTargets ? enemyTargets->GetComponent<SelectAndLaunchAircraft>() : nullptr;
  if (enemyTargets && !selectAndLaunchAircraft) missing("SelectAndLaunchAircraft");
  inProgress = enemyTargets ? enemyTargets->FindChild(names::kInProgress) : nullptr;
  if (enemyTargets && !inProgress) missing(names::kInProgress);
  solveScore = GetComponent<ScoreKeeper>();
  if (!solveScore) missing("SolveScoreAndSaving");
  AllRight = ok;
}

void EnemyActions::PlaySecuency(std::string aircraftName) {
  if (AllRight && selectAndLaunchAircraft)
    selectAndLaunchAircraft->CopyAndMoveObjectByName(std::move(aircraftName));
}

// A missing keeper or a negative score counts as 0. Update takes the square root of this value,
// and a NaN there would make the limit test false and launch on every frame.
int EnemyActions::LevelScore() const {
  const ScoreKeeper* keeper = solveScore.get();
  if (!keeper) return 0;
  int score = keeper->LevelScoreInForce();
  return score > 0 ? score : 0;
}

// Tested from the top down, so the thresholds must ascend. With the defaults a score of 60 fails
// 200 and 100, passes 50 and gives band 2.
int EnemyActions::Band(int levelScore) const {
  if (levelScore >= forthLVL) return 4;
  if (levelScore >= therdLVL) return 3;
  if (levelScore >= secondLVL) return 2;
  if (levelScore >= firstLVL) return 1;
  return 0;
}

const char* EnemyActions::PickAircraft(int band, int a) {
  // A band outside 1 to 4 uses row 0, which yields type 0 for any roll up to 100.
  const std::size_t row = band >= 1 && band <= 4 ? static_cast<std::size_t>(band) : 0;
  // The first bound that holds wins: in band 2 a roll of 80 fails 75, passes 85 and picks type 1.
  for (std::size_t type = 0; type < kAircraftTypes.size(); ++type)
    if (a <= kSpawnOdds[row][type]) return Container(type);
  return Container(kAircraftTypes.size() - 1);
}

int EnemyActions::BandLevel(int band) const {
  switch (band) {
    case 1:
      return firstLVL;
    case 2:
      return secondLVL;
    case 3:
      return therdLVL;
    default:
      return forthLVL;
  }
}

// Returns a reference so that the caller can clear the flag as well as read it.
bool& EnemyActions::BandFirstRun(int band) {
  switch (band) {
    case 1:
      return firstLVLFirstRun;
    case 2:
      return secondLVLFirstRun;
    case 3:
      return therdLVLFirstRun;
    default:
      return forthLVLFirstRun;
  }
}

void EnemyActions::Cell(std::string_view code, bool locked, int score) {
  if (ScoreKeeper* keeper = solveScore.get())
    keeper->ScoreCellsUnlocker(std::string(code), locked, locked ? score : 0);
}

// Band b shows the cells of types 1..b open and locks type b + 1's at its band level; the first
// time the battle reaches band b, type b enters at once.
void EnemyActions::UpdateCellsAndFirstRuns(int band) {
  // Below the first threshold just the cell of type 1 is written, locked at the score that opens
  // it.
  if (band <= 0) {
    Cell(kAircraftTypes[1].code, true, firstLVL);
    zerroLVLFirstRun = false;
    return;
  }
  band = band > 4 ? 4 : band;
  for (int open = 1; open <= band; ++open)
    Cell(kAircraftTypes[open].code, false, 0);
  if (band < 4) Cell(kAircraftTypes[band + 1].code, true, BandLevel(band + 1));
  // The entry is extra: Update still makes its random pick on the same frame.
  if (BandFirstRun(band)) {
    PlaySecuency(Container(static_cast<std::size_t>(band)));
    // Lower bands are cleared too. A battle that starts at score 120 is in band 3, sends type 3
    // once, and will not send types 1 and 2 as first entries if the score later falls.
    for (int b = 1; b <= band; ++b)
      BandFirstRun(b) = false;
  }
}

void EnemyActions::Update() {
  if (Time::timeScale() == 0.0f) return;
  // Handled ahead of the readiness and StartRunSequance tests, so this single type 0 launch
  // doesn't wait for the regular flow. The request is used up even when PlaySecuency drops it.
  if (OneRun) {
    PlaySecuency(Container(0));
    OneRun = false;
  }
  if (!AllRight || !inProgress) return;
  const int n = static_cast<int>(inProgress->childCount());
  if (!StartRunSequance) return;
  const int levelScore = LevelScore();
  // Equality still launches: at score 0 with 8 to start, the ninth aircraft enters while 8 are
  // flying, and the flow stops at 9. At score 25 the limit is 5 + 8 = 13, so it stops at 14.
  // Returning here also leaves the cells and first runs untouched until there is room.
  if (std::sqrt(static_cast<float>(levelScore)) + static_cast<float>(StartEnemyNumber) <
      static_cast<float>(n))
    return;
  const int a = Random::Range(0, 101);
  const int band = Band(levelScore);
  UpdateCellsAndFirstRuns(band);
  PlaySecuency(PickAircraft(band, a));
}

}  // namespace cg
