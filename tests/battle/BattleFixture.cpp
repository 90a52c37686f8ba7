// BattleFixture.cpp -- the stand-ins and the scene builder of the battle tests.
#include "tests/battle/BattleFixture.h"

#include <cmath>

#include "names/SceneNames.h"
#include "platform/core/Math.h"

namespace cg_test {

CG_REFLECT(SolveScoreAndSaving, CG_FIELD(LockLevelScore), CG_OP(AddAirCraftDestroy),
           CG_OP(AddLockLevelScore), CG_OP(AddMoney), CG_OP(ScoreCellsUnlocker))
CG_REFLECT(TargetIndicator)
CG_REFLECT(SetTargetFrame, CG_OP(SetFrame))
CG_REFLECT(RecordingControl, CG_OP(EngineControl), CG_OP(FireControl), CG_OP(HittedVisualisation))

void SolveScoreAndSaving::AddAirCraftDestroy(std::string name, int score) {
  // The text has no spaces after the commas, and tests that look for a whole call must spell it
  // the same way.
  calls.push_back("AddAirCraftDestroy(" + name + "," + std::to_string(score) + ")");
}
void SolveScoreAndSaving::AddLockLevelScore(int score) {
  calls.push_back("AddLockLevelScore(" + std::to_string(score) + ")");
  // The score stops at zero: from 2, a change of -3 leaves 0. The recorded call still shows the -3
  // that was passed.
  LockLevelScore = std::max(0, LockLevelScore + score);
}
void SolveScoreAndSaving::AddMoney(float money) {
  calls.push_back("AddMoney(" + FormatFloat(money) + ")");
}
void SolveScoreAndSaving::ScoreCellsUnlocker(std::string name, bool cellUnlock, int score) {
  calls.push_back("ScoreCellsUnlocker(" + name + "," + (cellUnlock ? "true" : "false") + "," +
                  std::to_string(score) + ")");
}
// Counts calls whose text begins with the prefix: "AddMoney" finds those calls whatever the
// amount, "Add" also finds the other Add calls, and an empty prefix counts them all.
int SolveScoreAndSaving::Count(const std::string& prefix) const {
  int n = 0;
  for (const auto& c : calls)
    n += c.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

void SetTargetFrame::SetFrame(Ref<GameObject> target, int frameType) {
  frames.push_back((target ? target->name() : std::string("<none>")) + ":" +
                   std::to_string(frameType));
}

void RecordingControl::EngineControl(bool active) {
  calls.push_back(std::string("Engine:") + (active ? "on" : "off"));
}
void RecordingControl::FireControl(bool active) {
  calls.push_back(std::string("Fire:") + (active ? "on" : "off"));
}
void RecordingControl::HittedVisualisation(float hittedLvl) {
  calls.push_back("Hit:" + FormatFloat(hittedLvl));
}

PathSpec BattleFixture::LongPath() {
  // Slow and far: nothing reaches its end within a test.
  PathSpec p;
  // Two straight legs, 1000 and 9000 long, along falling z. Their x and y equal the default entry
  // point of PathSpec, so the aircraft has no sideways turn to make.
  p.points = {{0, 200, 5000}, {0, 200, 4000}, {0, 200, -5000}};
  p.speeds = {10, 10};
  return p;
}

// Builds the tree from the top down. The master, the targets node and InProgress must exist before
// the templates, as AddTemplate stores pointers to them. The world is not stepped here, so a test
// can still change a template before the first step.
BattleFixture::BattleFixture(PathSpec path) {
  scene = &world.CreateActiveScene("T");
  gameMaster = &scene->CreateObject(names::kGameMaster);
  score = &gameMaster->AddComponent<SolveScoreAndSaving>();
  director = &gameMaster->AddComponent<EnemyActions>();
  GameObject& player = scene->CreateObject(names::kPlayer);
  player.AddChild(names::kMainCamera).AddComponent<TargetIndicator>();
  enemyTargets = &scene->CreateObject(names::kEnemyTargets);
  launcher = &enemyTargets->AddComponent<SelectAndLaunchAircraft>();
  inProgress = &enemyTargets->AddChild(names::kInProgress);
  list = &inProgress->AddComponent<CurrentAirCruftsState>();
  GameObject& screen = scene->CreateObject(names::kScreenArea);
  frames = &screen.AddChild(names::kMainScreenParts)
                .AddChild(names::kTargetFrames)
                .AddComponent<SetTargetFrame>();
  AddTemplate("Mi-8_Conteiner", "MI-8", path);
  AddTemplate("Ka-52_Conteiner", "KA-52", path);
  AddTemplate("Mig-31_Conteiner", "MIG-31", path);
  AddTemplate("Il-76_Conteiner", "IL-76", path);
  AddTemplate("Tu-160_Conteiner", "TU-160", path);
}

GameObject& BattleFixture::AddTemplate(const std::string& containerName,
                                       const std::string& aircraftName, const PathSpec& path) {
  GameObject& container = enemyTargets->AddChild(containerName);
  container.SetActive(false);
  auto& params = container.AddComponent<ObjectParams>();
  params.ObjectWithSphereName = aircraftName;
  params.SphereInerpretationSize = 20.0f;

  // The aircraft must be the container's first child, because Launch takes child 0 of the copy as
  // the aircraft.
  GameObject& aircraft = container.AddChild(aircraftName);
  aircraft.AddChild(names::kSphere);
  // One second of silence stands in for the engine and crash clips.
  static const AudioClipPtr clip =
      std::make_shared<AudioClip>("Test", 1000, 1, std::vector<float>(1000, 0.0f));
  GameObject& rotor = aircraft.AddChild(names::kRotorSound);
  rotor.AddComponent<AudioSource>().clip = clip;
  rotor.AddComponent<SoundControl>();
  GameObject& crash = aircraft.AddChild(names::kFallExplosionSound);
  crash.AddComponent<AudioSource>().clip = clip;
  crash.AddComponent<ExplosionSoundControl>();
  aircraft.AddComponent<SpeedAndAccelerationCalculator>();
  aircraft.AddComponent<RecordingControl>();
  auto& path_ = aircraft.AddComponent<TrajectoryCreator>();
  path_.gameMaster = gameMaster;
  path_.AircraftConteiner = &container;
  // The path is given its control by name. The string must match the class name of the behaviour
  // added above, or the calls would not be recorded.
  path_.NameAircraftContro = "RecordingControl";
  path_.LaunchedAircraftsConteiner = inProgress;
  path_.HP = 200.0f;
  path_.lvlPrice = 2;
  path_.lvlPenalty = 3;
  path_.CostInDollars = 15000.0f;
  path_.speeds = path.speeds;

  GameObject& checkPoints = container.AddChild(names::kCheckPoints);
  auto& spawn = checkPoints.AddComponent<AirCraftSpawnControl>();
  // Equal lower and upper bounds leave a single entry point, and a SpeedDelta of 0 leaves no
  // spread in the speed.
  spawn.MinX = spawn.MaxX = path.entryX;
  spawn.MinY = spawn.MaxY = path.entryY;
  // The first path speed loses its fraction here, so 10.5 becomes 10. A path without speeds enters
  // at 50.
  spawn.Speed = path.speeds.empty() ? 50 : static_cast<int>(path.speeds[0]);
  spawn.SpeedDelta = 0;
  for (std::size_t i = 0; i < path.points.size(); ++i) {
    // The first two points have fixed names and the rest are numbered from 2, so the third point
    // of LongPath is "CH_2".
    std::string name = i == 0 ? names::kCH_0 : i == 1 ? names::kCH_0_1 : "CH_" + std::to_string(i);
    GameObject& point = checkPoints.AddChild(name);
    point.transform().localPosition = path.points[i];
    // The order of this list is the order of the points in the path.
    path_.checkPoints.emplace_back(&point);
  }
  return container;
}

// Takes the last child of InProgress as the new copy, so the name must be that of an existing
// template. The result refers to the copy's own path, not the template's, and changing it leaves
// later launches alone.
TrajectoryCreator& BattleFixture::Launch(const std::string& containerName) {
  launcher->CopyAndMoveObjectByName(containerName);
  GameObject* copy = inProgress->GetChild(inProgress->childCount() - 1);
  GameObject* aircraft = copy->GetChild(0);
  return *aircraft->GetComponent<TrajectoryCreator>();
}

// At the default dt, 50 steps make one second.
void BattleFixture::Step(int n, double dt) {
  for (int i = 0; i < n; ++i)
    world.Step(dt);
}

// Gives the names of the containers, not of the aircraft inside them, in child order.
std::vector<std::string> BattleFixture::InFlightNames() const {
  std::vector<std::string> out;
  for (const auto& c : inProgress->children())
    out.push_back(c->name());
  return out;
}

}  // namespace cg_test
