// BattleBot.cpp -- turn towards the most useful aircraft, wait for the lock, fire, repeat.
#include "bot/BattleBot.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

#include "battle/AircraftTypes.h"
#include "battle/BattleStats.h"
#include "battle/BriefingController.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/GameActions.h"
#include "battle/TrajectoryCreator.h"
#include "battle/WeaponsLink.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FirstPersonCamera.h"

namespace cg {
namespace {

std::unique_ptr<BattleBot>& RunningBot() {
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

// The menu's and the battle's buttons, by their object paths.
constexpr const char* kNewBattleButton = "ButsSpace/NewGameButton";
constexpr const char* kContinueButton = "ButsSpace/ContinueButton";
constexpr const char* kPauseButton = "PauseButton";
constexpr const char* kPausePanel = "PausePanel";
constexpr const char* kMenuButton = "PausePanel/MenuButton";
// The store, when the shopper left it open: the pause button is hidden behind it.
constexpr const char* kStorePanel = "StorePanel";
constexpr const char* kStoreCloseButton = "StorePanel/Header/CloseButton";
// The loader's screen: while it shows, a scene change is under way.
constexpr const char* kLoadingScreen = "SceneLoading/LoadingScreen";
// Frames in the menu before choosing: the continue button shows its state from the first.
constexpr int kMenuSettleFrames = 30;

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

BattleBot::BattleBot(World& world, double battleSeconds)
    : world_(world), battleSeconds_(battleSeconds) {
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
  // A click pressed last frame is released now, whatever else happens: a player's finger lifts.
  if (clickHeld_) {
    input_.ReleaseMouse(0);
    clickHeld_ = false;
    return;
  }
  Scene* scene = world.activeScene();
  if (!scene) return;
  if (scene != scene_) {
    scene_ = scene;
    sceneFrames_ = 0;
    menuChoiceMade_ = false;
    target_ = nullptr;
    // Hands off the controls between scenes, as a player's would be.
    input_.ReleaseKey(KeyCode::Space);
    spaceHeld_ = false;
    if (fireHeld_) input_.ReleaseMouse(0);
    fireHeld_ = false;
  }
  ++sceneFrames_;
  if (FormStepsRunning()) {
    RunFormStep(*scene);
    return;
  }
  if (scene->Find(kLoadingScreen)) return;
  if (scene->name() == "StartMenu") {
    Menu(*scene);
  } else if (scene->Find("GameMaster")) {
    if (Time::time() >= battleSeconds_) {
      LeaveBattle(*scene);
      return;
    }
    Play(*scene);
  }
}

bool BattleBot::QueueClick(Scene& scene, std::string_view objectPath) {
  GameObject* target = scene.Find(objectPath);
  if (!target || !target->activeInHierarchy()) return false;
  formSteps_.push_back(FormStep{std::string(objectPath), std::nullopt});
  return true;
}

bool BattleBot::TypeText(Scene& scene, std::string_view objectPath, std::string_view text) {
  GameObject* field = scene.Find(objectPath);
  if (!field || !field->activeInHierarchy() || !field->GetComponent<InputField>()) return false;
  formSteps_.push_back(FormStep{std::string(objectPath), std::string(text)});
  return true;
}

bool BattleBot::FormStepsRunning() const {
  return !formSteps_.empty() || typeNext_ || returnNext_;
}

// One step of a form per frame, as a player's hands do it: the field clicked, then the text
// typed, then Return; a button clicked.
void BattleBot::RunFormStep(Scene& scene) {
  if (typeNext_) {
    input_.TypeText(*typeNext_);
    typeNext_.reset();
    returnNext_ = true;
    return;
  }
  if (returnNext_) {
    input_.TapKey(KeyCode::Return);
    returnNext_ = false;
    return;
  }
  FormStep step = std::move(formSteps_.front());
  formSteps_.pop_front();
  if (!PressButton(scene, step.path)) {
    formSteps_.clear();  // the form changed under the bot: it looks again next frame
    return;
  }
  typeNext_ = std::move(step.text);
}

void BattleBot::SetOnlineIdentity(std::string name, std::string gameId) {
  registration_ = BotRegistration(std::move(name), std::move(gameId));
}

// Continue when the menu offers it, else a new battle.
void BattleBot::Menu(Scene& scene) {
  if (menuChoiceMade_ || sceneFrames_ < kMenuSettleFrames) return;
  // The registration panel covers the menu's buttons while it is open.
  const bool ready = registration_.Ready(
      scene, [this](Scene& s, std::string_view path) { return QueueClick(s, path); },
      [this](Scene& s, std::string_view path, std::string_view text) {
        return TypeText(s, path, text);
      });
  if (!ready) return;
  GameObject* cont = scene.Find(kContinueButton);
  Button* button = cont ? cont->GetComponent<Button>() : nullptr;
  bool offered = button && button->interactable;
  if (PressButton(scene, offered ? kContinueButton : kNewBattleButton)) {
    menuChoiceMade_ = true;
    ++battlesStarted_;
  }
}

// Pause, then the pause panel's menu button (each press lets go of Space and the trigger).
void BattleBot::LeaveBattle(Scene& scene) {
  if (scene.Find(kStorePanel))
    PressButton(scene, kStoreCloseButton);
  else if (scene.Find(kPausePanel))
    PressButton(scene, kMenuButton);
  else
    PressButton(scene, kPauseButton);
}

bool BattleBot::PressButton(GameObject& button) {
  if (clickHeld_ || !button.activeInHierarchy() || !button.GetComponent<RectTransform>())
    return false;
  // A player lets go of Space to click: with it held, the left button would fire.
  if (spaceHeld_) {
    input_.ReleaseKey(KeyCode::Space);
    spaceHeld_ = false;
  }
  if (fireHeld_) {
    input_.ReleaseMouse(0);
    fireHeld_ = false;
  }
  input_.MoveMouse(RectTransform::ScreenRectOf(button).center()).PressMouse(0);
  clickHeld_ = true;
  ++clicks_;
  return true;
}

bool BattleBot::PressButton(Scene& scene, std::string_view objectPath) {
  GameObject* button = scene.Find(objectPath);
  return button && PressButton(*button);
}

void BattleBot::Play(Scene& scene) {
  // The briefing is closed through its button, as a player would.
  for (BriefingController* briefing : scene.FindObjectsOfType<BriefingController>())
    if (!briefing->briefingEnded && briefing->closeButton &&
        PressButton(briefing->closeButton->gameObject()))
      return;

  GameObject* player = scene.Find("Player");
  GameObject* camera = player ? player->FindChild("Main Camera") : nullptr;
  GameObject* master = scene.Find("GameMaster");
  GameActions* actions = master ? master->GetComponent<GameActions>() : nullptr;
  if (!camera || !actions || Time::timeScale() == 0.0f) return;

  if (UseSystems(scene, *actions)) return;  // a system button is being clicked
  if (!spaceHeld_) {
    input_.PressKey(KeyCode::Space);  // held while it plays: the mouse turns the view
    spaceHeld_ = true;
  }
  if (fireHeld_) {
    input_.ReleaseMouse(0);
    fireHeld_ = false;
  }

  const WeaponsLink& weapons = WeaponsLink::Get();
  Component* sight = WeaponsLink::FindOn(weapons.sight.find, camera);
  float range = sight ? weapons.sight.maxTargetingDistance(*sight) : 1000.0f;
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

  Ref<GameObject> locked = sight ? weapons.sight.frontSightTarget(*sight) : Ref<GameObject>();
  GameObject* lockedObject = locked.get();
  TrajectoryCreator* lockedPath =
      lockedObject ? lockedObject->GetComponent<TrajectoryCreator>() : nullptr;
  if (actions->MANPADReloaded && lockedPath && NeedsMoreMissiles(*lockedPath)) {
    // The pointer rests mid-screen, off the HUD's buttons, where a player aiming keeps it.
    input_.MoveMouse(Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f)).PressMouse(0);
    fireHeld_ = true;
    ++shots_;
  }
}

// The save's switch states: 2 is bought and switched on. Read again now and then, since the
// store may change them during the battle.
void BattleBot::ReadSave(Scene& scene) {
  if (systemsScene_ != &scene) {
    systemsScene_ = &scene;
    framesToSaveRead_ = 0;
    hawkNavigation_.reset();
    s300Navigation_.reset();
    if (GameObject* turrets = scene.Find("TurretsSystem")) {
      const WeaponsLink& weapons = WeaponsLink::Get();
      hawkNavigation_ =
          WeaponsLink::FindOn(weapons.hawkNavigation.find, turrets->FindChild("HAWK_one/Cart"));
      s300Navigation_ = WeaponsLink::FindOn(weapons.s300Navigation.find,
                                            turrets->FindChild("S300_one/S300_Redy"));
    }
  }
  if (--framesToSaveRead_ > 0) return;
  framesToSaveRead_ = 300;
  saved_ = SavedSystems();
  GameObject* saves = scene.Find("GameSetttings/GameSaveLoad");
  auto* saveLoad = saves ? saves->GetComponent<SaveLoadData>() : nullptr;
  if (!saveLoad) return;
  std::shared_ptr<GameData> data;
  try {
    data = saveLoad->LoadGameData();
  } catch (const std::system_error&) {
    return;  // the game logs its own failure to read
  }
  const ShopAndMoney* shop =
      data && data->playerData ? data->playerData->shopAndMoney.get() : nullptr;
  if (!shop) return;
  saved_.hawk = shop->hAWKUpgrades && shop->hAWKUpgrades->Equiped == 2;
  saved_.s300 = shop->s300Upgrades && shop->s300Upgrades->Equiped == 2;
  saved_.radar = shop->radarUpgrades && shop->radarUpgrades->Equiped == 2;
}

// An aircraft of the battery's kind that it would take: in its band, not hit, not aimed at.
bool BattleBot::TargetInBand(Scene& scene, const Ref<Component>& navigation, bool helicopters) {
  Component* nav = navigation.get();
  GameObject* enemies = scene.Find("EnemyTargets");
  GameObject* inProgress = enemies ? enemies->FindChild("InProgress") : nullptr;
  auto* list = inProgress ? inProgress->GetComponent<CurrentAirCruftsState>() : nullptr;
  if (!nav || !list) return false;
  const WeaponsLink& weapons = WeaponsLink::Get();
  const WeaponsLink::Navigation& band =
      helicopters ? weapons.hawkNavigation : weapons.s300Navigation;
  float nearest = band.minDistance(*nav);
  float farthest = band.maxDistance(*nav);
  Vector3 from = nav->gameObject().transform().position();
  int count = std::min<int>(list->targetsNum, static_cast<int>(list->targetArray.size()));
  for (int i = 0; i < count; ++i) {
    GameObject* aircraft = list->targetArray[i].get();
    TrajectoryCreator* path = i < static_cast<int>(list->trajectoryCreator.size())
                                  ? list->trajectoryCreator[i].get()
                                  : nullptr;
    if (!aircraft || !path || path->hitedFlag || path->aimingMissileNum > 0) continue;
    if (IsHelicopterCode(AircraftCodeOf(aircraft->name())) != helicopters) continue;
    float d = Vector3::Distance(from, aircraft->transform().position());
    if (d >= nearest && d <= farthest) return true;
  }
  return false;
}

// A system button is ready when it is shown, can be clicked and its system has reloaded.
bool BattleBot::UseSystems(Scene& scene, GameActions& actions) {
  ReadSave(scene);
  auto ready = [](const Ref<GameObject>& button, bool reloaded) {
    GameObject* b = button.get();
    auto* widget = b ? b->GetComponent<Button>() : nullptr;
    return reloaded && b && b->activeInHierarchy() && widget && widget->IsInteractable();
  };
  auto press = [&](const Ref<GameObject>& button) {
    if (!PressButton(*button)) return false;
    ++systemPresses_;
    return true;
  };
  if (saved_.radar && ready(actions.radarBUTGO, actions.radarReloaded))
    return press(actions.radarBUTGO);
  if (saved_.hawk && ready(actions.AntiHeliBUTGO, actions.antiHeliReloaded) &&
      TargetInBand(scene, hawkNavigation_, true))
    return press(actions.AntiHeliBUTGO);
  if (saved_.s300 && ready(actions.AntiPlaneBUTGO, actions.antiPlaneReloaded) &&
      TargetInBand(scene, s300Navigation_, false))
    return press(actions.AntiPlaneBUTGO);
  return false;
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
  const float k = look->MouseDegreesPerUnit();
  if (k <= 0.0f) return;
  input_.SetAxis("Mouse X", yawError / k);
  input_.SetAxis("Mouse Y", pitchError / k);
}

void StartBattleBot(World& world, double battleSeconds) {
  RunningBot().reset();
  RunningBot() = std::make_unique<BattleBot>(world, battleSeconds);
}

void StopBattleBot() {
  RunningBot().reset();
}

BattleBot* RunningBattleBot() {
  return RunningBot().get();
}

}  // namespace cg
