// BattleBot.cpp -- turn towards the most useful aircraft, wait for the lock, fire, repeat.
#include "battle/BattleBot.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "battle/BattleStats.h"
#include "battle/BriefingController.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/GameActions.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiTest.h"
#include "presentation/FirstPersonCamera.h"

namespace cg {
namespace {

std::unique_ptr<BattleBot>& Running() {
  static std::unique_ptr<BattleBot> bot;
  return bot;
}

// The damage one shoulder missile deals; an aircraft with enough missiles on it is left alone.
constexpr float kMissileDamage = 100.0f;
// The sight takes nothing at or below this height.
constexpr float kLockFloor = 100.0f;
// An Igla fired flatter than this sinks into the ground before its motor lifts it.
constexpr float kLowShotDegrees = 15.0f;
constexpr int kRethinkFrames = 30;

float NumberField(Component* c, const char* field, float fallback) {
  if (!c) return fallback;
  std::optional<Value> v = c->GetField(field);
  double d = 0;
  return v && reflect::ValueToNumber(*v, &d) ? static_cast<float>(d) : fallback;
}

bool IsNewType(const GameObject& aircraft) {
  return BattleStats::Instance().Get(BattleStats::AircraftCounter(aircraft.name(), "destroyed")) ==
         0;
}

// A type never destroyed yet is worth every missile: some of those in flight will miss.
bool NeedsMoreMissiles(const TrajectoryCreator& path) {
  if (path.hitedFlag) return false;
  // The cheap test first: the type's counter is a look-up by text.
  return static_cast<float>(path.aimingMissileNum) * kMissileDamage < path.CurrentHP ||
         IsNewType(path.gameObject());
}

}  // namespace

BattleBot::BattleBot(World& world) : world_(world) {
  InstallInput(world_, &input_);
  world_.AddListener(this);
}

BattleBot::~BattleBot() {
  // A bot left running until exit outlives its world: only a live world is told.
  if (World::CurrentOrNull() != &world_) return;
  world_.RemoveListener(this);
  UninstallInput(world_);
}

void BattleBot::OnBeforeRender(World& world) {
  if (Scene* scene = world.activeScene()) Play(*scene);
}

void BattleBot::Play(Scene& scene) {
  // The briefing is closed through its button, as a player would.
  for (BriefingController* briefing : scene.FindObjectsOfType<BriefingController>())
    if (!briefing->briefingEnded && briefing->closeButton)
      ui::Press(scene, briefing->closeButton->gameObject().path());

  GameObject* player = scene.Find("Player");
  GameObject* camera = player ? player->FindChild("Main Camera") : nullptr;
  GameObject* master = scene.Find("GameMaster");
  GameActions* actions = master ? master->GetComponent<GameActions>() : nullptr;
  if (!camera || !actions || Time::timeScale() == 0.0f) return;

  input_.PressKey(KeyCode::Space);  // held for the whole battle: the mouse turns the view
  if (fireHeld_) {
    input_.ReleaseMouse(0);
    fireHeld_ = false;
  }

  Component* sight = camera->GetComponent("TargetIndicator");
  float range = NumberField(sight, "maxTargetingDistance", 1000.0f);
  Vector3 eye = camera->transform().position();
  GameObject* target = target_.get();
  TrajectoryCreator* path = target ? target->GetComponent<TrajectoryCreator>() : nullptr;
  bool keep = path && NeedsMoreMissiles(*path) && target->transform().position().y > kLockFloor &&
              Vector3::Distance(eye, target->transform().position()) <= range;
  // Look again now and then: a better shot (a new type, a steeper angle) may have come up.
  if (!keep || ++framesOnTarget_ > kRethinkFrames) {
    framesOnTarget_ = 0;
    target = ChooseTarget(scene, eye, range);
    target_ = target;
  }
  if (target) Aim(*camera, *target, Time::unscaledDeltaTime());

  std::optional<Value> locked = sight ? sight->GetField("FrontSightTarget") : std::nullopt;
  const Ref<GameObject>* lockedRef = locked ? std::get_if<Ref<GameObject>>(&*locked) : nullptr;
  GameObject* lockedObject = lockedRef ? lockedRef->get() : nullptr;
  TrajectoryCreator* lockedPath =
      lockedObject ? lockedObject->GetComponent<TrajectoryCreator>() : nullptr;
  if (actions->MANPADReloaded && lockedPath && NeedsMoreMissiles(*lockedPath)) {
    input_.PressMouse(0);
    fireHeld_ = true;
    ++shots_;
  }
}

// Types not destroyed yet come first, then the nearest aircraft that still needs a missile.
GameObject* BattleBot::ChooseTarget(Scene& scene, Vector3 eye, float range) {
  GameObject* enemies = scene.Find("EnemyTargets");
  GameObject* inProgress = enemies ? enemies->FindChild("InProgress") : nullptr;
  CurrentAirCruftsState* list =
      inProgress ? inProgress->GetComponent<CurrentAirCruftsState>() : nullptr;
  if (!list) return nullptr;
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  int count = std::min<int>(list->targetsNum, static_cast<int>(list->targetArray.size()));
  for (int i = 0; i < count; ++i) {
    GameObject* candidate = list->targetArray[i].get();
    TrajectoryCreator* path = i < static_cast<int>(list->trajectoryCreator.size())
                                  ? list->trajectoryCreator[i].get()
                                  : nullptr;
    if (!candidate || !path || !NeedsMoreMissiles(*path)) continue;
    Vector3 at = candidate->transform().position();
    float distance = Vector3::Distance(eye, at);
    if (at.y <= kLockFloor || distance > range) continue;
    bool newType = IsNewType(*candidate);
    float elevation =
        std::asin(Mathf::Clamp((at.y - eye.y) / distance, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float score =
        distance - (newType ? 100000.0f : 0.0f) + (elevation < kLowShotDegrees ? 10000.0f : 0.0f);
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

// Mouse movement that puts the view on the target's next position, through the look's own rate.
void BattleBot::Aim(GameObject& camera, GameObject& target, float dt) {
  GameObject* player = camera.parent();
  auto* look = player ? player->GetComponent<FirstPersonCamera>() : nullptr;
  if (!look) look = camera.GetComponent<FirstPersonCamera>();
  if (!look) return;
  Vector3 next = target.transform().position();
  if (auto* path = target.GetComponent<TrajectoryCreator>()) next += path->curVelocity * dt;
  Vector3 direction = next - camera.transform().position();
  // The look sets its own object's local rotation: aim in that object's parent space.
  if (GameObject* parent = look->gameObject().parent())
    direction = parent->transform().InverseTransformDirection(direction);
  if (direction.sqrMagnitude() < 1e-6f) return;
  direction = direction.normalized();
  float wantYaw = std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
  float wantPitch = -std::asin(Mathf::Clamp(direction.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float yawError = Mathf::DeltaAngle(look->horizontalRotation, wantYaw);
  float pitchError = look->verticalRotation - wantPitch;
  float k = look->sensitivity * NumberField(look->fPSControl.get(), "currentFPS", 60.0f) * 0.0205f;
  if (k <= 0.0f) return;
  input_.SetAxis("Mouse X", yawError / k);
  input_.SetAxis("Mouse Y", pitchError / k);
}

void StartBattleBot(World& world) {
  Running().reset();
  Running() = std::make_unique<BattleBot>(world);
}

void StopBattleBot() {
  Running().reset();
}

BattleBot* RunningBattleBot() {
  return Running().get();
}

}  // namespace cg
