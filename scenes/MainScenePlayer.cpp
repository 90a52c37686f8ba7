// MainScenePlayer.cpp -- the player's weapon objects of the battle scene.
//
// [SECTION] designer values   [SECTION] small builders   [SECTION] sight and look
// [SECTION] launchers         [SECTION] missile templates [SECTION] screen widgets
#include "scenes/MainScenePlayer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/ButtonsActions.h"
#include "battle/GameActions.h"
#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AudioStartPlaybackController.h"
#include "presentation/FirstPersonCamera.h"
#include "presentation/SoundPitchControl.h"
#include "presentation/VolumeDistanceControl.h"
#include "progress/LeaveBattleNote.h"
#include "scenes/HudLayout.h"
#include "scenes/HudSprites.h"
#include "scenes/MainSceneDesign.h"
#include "scenes/MainSceneEffects.h"
#include "scenes/SceneWidgets.h"
#include "weapons/AntiAirIndicatorsControl.h"
#include "weapons/IglaControl.h"
#include "weapons/ImageLoadingIndicator.h"
#include "weapons/OffScreenTargetMarkers.h"
#include "weapons/RocketLoadingIndicatorControl.h"
#include "weapons/RocketReloadingIndicatorsControl.h"
#include "weapons/SelectAndLaunchRocket.h"
#include "weapons/SelectLauncherControl.h"
#include "weapons/StingerControl.h"
#include "weapons/TargetIndicator.h"

namespace cg {
namespace {

// [SECTION] designer values

// The sight's rings sit one unit ahead of the eye; a 0.05 outer radius spans the 2.65 degree
// base cone the lock uses, so what the player sees is what locks.
struct SightDesign {
  float radius = 0.05f, lineWidth = 0.0022f;
  float radiusSec = 0.006f, lineWidthSec = 0.0012f;
  float radiusLoad = 0.044f, lineWidthLoad = 0.003f;
  Color ring = Color(0.85f, 1.0f, 0.85f, 0.8f);
  Color ringAimed = Color(1.0f, 0.2f, 0.1f, 1.0f);
};

// Where the tube rests relative to the eye: right shoulder, slightly low, pointing ahead.
struct LauncherDesign {
  Vector3 position{0.32f, -0.28f, 0.35f};
  Vector3 lunchPointDown{0.32f, -0.24f, 1.4f};
  Vector3 lunchPointUp{0.32f, -0.12f, 1.4f};
  float tubeLength = 1.6f, tubeRadius = 0.045f;
  Color igla = Color(0.28f, 0.34f, 0.22f);
  Color stinger = Color(0.62f, 0.58f, 0.45f);
};

// Missile bodies are small; the flame and trail make them readable at range.
struct MissileDesign {
  float length = 1.6f, radius = 0.05f;
  Color body = Color(0.85f, 0.85f, 0.8f);
};

// [SECTION] small builders

using hud_layout::Buttons;
using hud_layout::Colors;
using hud_layout::Indicators;
using hud_layout::Middle;
using widgets::Box;
using widgets::ButtonLook;
using widgets::MeshObject;
using widgets::Placed;
using widgets::Rect;
using widgets::Spot;
using widgets::Sprite;
using widgets::TextLook;

ParticleSystem& Effect(GameObject& parent, const std::string& name, ParticleKind kind) {
  auto& p = parent.AddChild(name).AddComponent<ParticleSystem>();
  p.ApplyKindDefaults(kind);
  p.kind = kind;
  return p;
}

GameObject& Sound(GameObject& parent, const std::string& name, std::string_view clip,
                  float volume) {
  GameObject& o = parent.AddChild(name);
  auto& source = o.AddComponent<AudioSource>();
  source.clip = ClipLibrary::Get(clip);
  source.volume = volume;
  auto& player = o.AddComponent<AudioStartPlaybackController>();
  player.audioSource = &source;
  return o;
}

// [SECTION] sight and look

TargetIndicator& BuildSight(Scene& scene, GameObject& camera, GameObject& screen,
                            GameObject* inProgress) {
  const SightDesign d;
  auto& sight = camera.AddComponent<TargetIndicator>();
  auto ring = [&](const std::string& name) -> LineRenderer& {
    auto& line = camera.AddChild(name).AddComponent<LineRenderer>();
    line.emissive = true;
    return line;
  };
  sight.ringRenderer = &ring("SightRing");
  sight.ringRenderer_sec = &ring("SightRingInner");
  sight.loadingCircle = &ring("SightLoadingCircle");
  sight.radius = d.radius;
  sight.lineWidth = d.lineWidth;
  sight.radius_sec = d.radiusSec;
  sight.lineWidth_sec = d.lineWidthSec;
  sight.radius_load = d.radiusLoad;
  sight.lineWidth_load = d.lineWidthLoad;
  sight.ringMaterial = d.ring;
  sight.ringMaterialAimed = d.ringAimed;
  sight.enemyParentObject = inProgress;
  Text& far = widgets::Label(screen, "FarDistanceIndicator", "TOO FAR", Middle::farWarning,
                             TextLook(Middle::farWarningFont, Colors::warning));
  sight.farDistanceIndicator = &far.gameObject();
  // FIRE with nothing locked answers at the player's ear, under the battle like the tones.
  sight.NoLockSound = &Sound(camera, "NoLockSound", ClipLibrary::kNoLock, 0.45f);
  (void)scene;
  return sight;
}

// Arrows at the screen's edge towards the aircraft in range that the view does not show; as
// many as the thickest wave brings into range at once.
void BuildTargetArrows(GameObject& screen, TargetIndicator& sight) {
  constexpr int kArrows = 8;
  GameObject& arrows = widgets::Stretched(screen, "TargetArrows");
  for (int i = 0; i < kArrows; ++i)
    widgets::Picture(arrows, "Arrow" + std::to_string(i), hud::kArrow,
                     Spot({0, 0}, {0, 0}, Middle::markerSize).Centred(), Colors::warning);
  auto& markers = arrows.AddComponent<OffScreenTargetMarkers>();
  markers.sight = &sight;
  markers.insetMin = Middle::markerInsetMin;
  markers.insetMax = Middle::markerInsetMax;
}

// [SECTION] launchers

Color Shade(Color c, float f) {
  return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// The launcher in the tube's own frame (along +Z, centred): the tube with its end caps, the
// gripstock with its battery unit, the folding sight and the seeker's cover.
std::shared_ptr<const Mesh> LauncherMesh(const LauncherDesign& d, Color color) {
  const float r = d.tubeRadius, half = d.tubeLength * 0.5f;
  const Quaternion along = Quaternion::Euler(90, 0, 0);
  const Color dark(0.12f, 0.13f, 0.12f), metal(0.35f, 0.36f, 0.36f);
  std::vector<MeshPart> p;
  auto part = [&](std::shared_ptr<const Mesh> m, Vector3 at, Color c,
                  Quaternion q = Quaternion::identity()) {
    MeshPart mp;
    mp.mesh = std::move(m);
    mp.position = at;
    mp.rotation = q;
    mp.useColor = true;
    mp.color = c;
    p.push_back(mp);
  };
  part(MeshFactory::Cylinder(r, d.tubeLength, 14), Vector3::zero(), color, along);
  for (float z : {-0.45f, 0.05f, 0.5f})  // carrying bands
    part(MeshFactory::Cylinder(r * 1.08f, 0.025f, 14), {0, 0, z}, Shade(color, 0.8f), along);
  part(MeshFactory::Cylinder(r * 1.25f, 0.07f, 14), {0, 0, half - 0.03f}, dark, along);
  part(MeshFactory::Cylinder(r * 1.35f, 0.11f, 14), {0, 0, -half + 0.05f}, dark, along);
  part(MeshFactory::Box({0.045f, 0.15f, 0.09f}), {0, -r - 0.07f, -0.02f}, dark,
       Quaternion::Euler(-12, 0, 0));
  part(MeshFactory::Box({0.035f, 0.03f, 0.16f}), {0, -r - 0.015f, 0.02f}, metal);
  part(MeshFactory::Cylinder(0.022f, 0.14f, 10), {0, -r - 0.05f, 0.13f}, metal,
       Quaternion::Euler(60, 0, 0));
  part(MeshFactory::Box({0.012f, 0.07f, 0.03f}), {-r - 0.012f, 0.035f, 0.32f}, dark);
  part(MeshFactory::Box({0.05f, 0.012f, 0.03f}), {-r - 0.03f, 0.07f, 0.32f}, dark);
  part(MeshFactory::Box({0.02f, 0.02f, 0.22f}), {0, r + 0.01f, -0.2f}, dark);
  return MeshFactory::Combine(p);
}

GameObject& BuildLauncher(GameObject& launchers, const std::string& missile, Color color) {
  const LauncherDesign d;
  GameObject& l = launchers.AddChild(missile + "Launcher");
  GameObject& sounds = l.AddChild(names::kSounds);
  GameObject& searching =
      Sound(sounds, names::kSerchingTargetSound, ClipLibrary::kLockSearch, 0.3f);
  // The tones sit under the battle: loud enough to aim by, never over a near engine.
  auto& searchingVolume = searching.AddComponent<VolumeDistanceControl>();
  searchingVolume.maxVolume = 0.45f;
  searchingVolume.minVolume = 0.15f;
  GameObject& found = Sound(sounds, names::kTargetFoundedSound, ClipLibrary::kLocked, 0.3f);
  auto& foundVolume = found.AddComponent<VolumeDistanceControl>();
  foundVolume.maxVolume = 0.35f;
  foundVolume.minVolume = 0.12f;
  found.AddComponent<SoundPitchControl>();

  auto tube = LauncherMesh(d, color);
  GameObject& single = l.AddChild(missile);
  MeshObject(single, "Tube", tube, Color::white(), d.position + Vector3(0, 0, d.tubeLength * 0.5f));
  GameObject& pair = l.AddChild(missile + names::kDoubleSuffix);
  MeshObject(pair, "TubeLow", tube, Color::white(),
             d.position + Vector3(0, 0, d.tubeLength * 0.5f));
  MeshObject(pair, "TubeHigh", tube, Color::white(),
             d.position + Vector3(0, 0.12f, d.tubeLength * 0.5f));
  pair.SetActive(false);
  return l;
}

// [SECTION] missile templates

template <class M>
GameObject& BuildMissileTemplate(GameObject& missiles, const std::string& name,
                                 GameObject* inProgress) {
  const MissileDesign d;
  GameObject& m = missiles.AddChild(name);
  GameObject& aim =
      MeshObject(m, names::kAimPoint, MeshFactory::Sphere(1.5f, 8, 6), Color(1, 0, 0, 0.6f));
  aim.SetActive(false);
  GameObject& body = m.AddChild(name);
  MeshObject(body, "Body", MeshFactory::Fuselage(d.length, d.radius, 0.25f, 0.1f, 0.9f, 8), d.body,
             Vector3(0, 0, -d.length * 0.5f));
  body.SetActive(false);  // the template shows nothing; a launch shows the copy's body

  ParticleSystem& flame = Effect(m, names::kRocketFire, ParticleKind::Flame);
  flame.transform().localRotation = Quaternion::Euler(0, 180, 0);  // the flame trails behind
  flame.transform().localPosition = Vector3(0, 0, -d.length);
  flame.startSize = 1.1f;
  BuildLaunchFlash(flame.gameObject());
  ParticleSystem& trail = Effect(m, names::kRocketTail, ParticleKind::Trail);
  trail.transform().localPosition = Vector3(0, 0, -d.length);
  StyleMissileTrail(trail);
  ParticleSystem& burst = Effect(m, names::kWFX_ExplosiveSmoke, ParticleKind::Explosion);
  BuildMissileBurst(burst);
  Sound(m, names::kLaunchSound, ClipLibrary::kMissileLaunch, 0.7f);

  auto& control = m.AddComponent<M>();
  control.enemyTargetsParent = inProgress;
  control.rocketDamage = 100.0f;
  control.destroyRocketAfterEndTime = 9.0f;  // the trail thins out before the missile goes
  return m;
}

// [SECTION] screen widgets

// One missile symbol: the ready missile, or the missile filling up from its tail as the
// launcher reloads (the picture stays put while the masked window slides over it).
GameObject& BuildMissileSymbol(GameObject& parent, const std::string& name, Vector2 position) {
  const Vector2 size = Indicators::missileSize;
  GameObject& o = parent.AddChild(name);
  Rect(o).Place({1, 0}, position, size);
  auto& control = o.AddComponent<RocketLoadingIndicatorControl>();
  GameObject& loading = o.AddChild(names::kRocketLoadingIndicator);
  Rect(loading).Place({0.5f, 0.5f}, {0, 0}, size);
  Sprite(loading, names::kBackground, hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
         Color(0, 0, 0, 0.45f));
  GameObject& window = Box(loading, "Window", {0.5f, 0.5f}, {0, 0}, size, Color(1, 1, 1, 0.05f));
  window.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& picture = Sprite(window, "Bar", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
                               Color(1.0f, 0.66f, 0.18f, 0.95f));
  control.rocketImageMask = window.GetComponent<Image>();
  control.rocketImage = picture.GetComponent<Image>();
  Sprite(o, names::kRocketIndicator, hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
         Color(0.55f, 1.0f, 0.55f, 0.95f));
  return o;
}

GameObject& BuildSystemIndicator(GameObject& parent, const std::string& name, Vector2 position) {
  const Vector2 size = Indicators::systemSize;
  GameObject& o = parent.AddChild(name);
  Rect(o).Place({0, 0}, position, size);
  auto& control = o.AddComponent<AntiAirIndicatorsControl>();
  control.normalState = &Sprite(o, "Normal", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
                                Color(0.55f, 1.0f, 0.55f, 0.95f));
  control.aimingState = &Sprite(o, "Aiming", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
                                Color(1.0f, 0.35f, 0.25f, 0.95f));
  GameObject& reloading =
      Sprite(o, "Reloading", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size, Color(0, 0, 0, 0.45f));
  GameObject& window = Box(reloading, "Window", {0.5f, 0.5f}, {0, 0}, size, Color(1, 1, 1, 0.05f));
  window.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& bar = Sprite(window, "Bar", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
                           Color(1.0f, 0.66f, 0.18f, 0.95f));
  auto& slider = reloading.AddComponent<ImageLoadingIndicator>();
  slider.loadingImage = bar.GetComponent<Image>();
  slider.loadingImageMask = window.GetComponent<Image>();
  control.normalState->SetActive(false);
  control.aimingState->SetActive(false);
  reloading.SetActive(false);
  control.reloadingState = &reloading;
  return o;
}

}  // namespace

void BuildMainScenePlayer(Scene& scene, GameObject& player, GameObject& missiles,
                          GameObject& screenArea) {
  hud::RegisterSprites();
  GameObject* enemyTargets = scene.Find(names::kEnemyTargets);
  GameObject* inProgress = enemyTargets ? enemyTargets->FindChild(names::kInProgress) : nullptr;
  if (!inProgress) Log::Warning("EnemyTargets/InProgress not built before the player's weapons.");

  GameObject* camera = player.FindChild(names::kMainCamera);
  if (!camera) camera = &player.AddChild(names::kMainCamera);
  if (!camera->GetComponent<Camera>()) {
    auto& added = camera->AddComponent<Camera>();
    added.farClipPlane = WorldDesign::cameraFarClip;
    added.isMainCamera = true;
  }
  // The look turns "Player" (the battle start switches it there); the body stands apart so its
  // yaw is not added twice.
  GameObject& body = scene.CreateObject("PlayerBody");
  body.transform().localPosition =
      player.transform().position() - Vector3(0, WorldDesign::playerEyeHeight, 0);
  MeshObject(body, "Torso", MeshFactory::Cylinder(0.22f, 1.2f, 10), Color(0.3f, 0.35f, 0.25f),
             Vector3(0, 0.9f, 0));
  auto* look = player.GetComponent<FirstPersonCamera>();
  if (!look) look = &player.AddComponent<FirstPersonCamera>();
  look->playerBody = &body;

  GameObject* parts = screenArea.FindChild(names::kMainScreenParts);
  GameObject& screen = parts ? *parts : screenArea;
  TargetIndicator& sight = BuildSight(scene, *camera, screen, inProgress);
  BuildTargetArrows(screen, sight);

  // Launchers ride on the camera so the tube follows the view.
  const LauncherDesign launcherDesign;
  GameObject& launchers = camera->AddChild(names::kMissileLaunchers);
  auto& select = launchers.AddComponent<SelectLauncherControl>();
  select.mainCameraGO = camera;
  BuildLauncher(launchers, names::kIgla, launcherDesign.igla).SetActive(true);
  BuildLauncher(launchers, names::kStinger, launcherDesign.stinger).SetActive(false);
  GameObject& down = launchers.AddChild("lunchPointDown");
  down.transform().localPosition = launcherDesign.lunchPointDown;
  GameObject& up = launchers.AddChild("lunchPointUp");
  up.transform().localPosition = launcherDesign.lunchPointUp;
  // The controller's first store hand-over picks the saved launcher; start on the Igla's tones.
  if (GameObject* tones = launchers.FindChild(names::Path(names::kIglaLauncher, names::kSounds))) {
    sight.AimingSound = tones->FindChild(names::kSerchingTargetSound);
    sight.AimedSound = tones->FindChild(names::kTargetFoundedSound);
  }

  if (!missiles.GetComponent<SelectAndLaunchRocket>())
    missiles.AddComponent<SelectAndLaunchRocket>();
  if (!missiles.FindChild(names::kInProgress)) missiles.AddChild(names::kInProgress);
  BuildMissileTemplate<IglaControl>(missiles, names::kIgla, inProgress);
  BuildMissileTemplate<StingerControl>(missiles, names::kStinger, inProgress);

  // Readiness widgets, bottom right (missiles) and bottom left (systems).
  GameObject& loading = Placed(screen, "LoadingIndicator", Indicators::missiles);
  auto& pair = loading.AddComponent<RocketReloadingIndicatorsControl>();
  pair.RocketLoadingIndicatorDownGO =
      &BuildMissileSymbol(loading, "RocketLoadingIndicatorDown", {-10, 10});
  pair.RocketLoadingIndicatorUpGO =
      &BuildMissileSymbol(loading, "RocketLoadingIndicatorUp", {-10, 48});
  pair.RocketLoadingIndicatorUpGO->SetActive(false);
  GameObject& antiHeliIndicator =
      BuildSystemIndicator(screen, "AntiHeliIndicator", Indicators::hawk);
  GameObject& antiPlaneIndicator =
      BuildSystemIndicator(screen, "AntiPlaneIndicator", Indicators::s300);
  GameObject& radarIndicator = BuildSystemIndicator(screen, "RadarIndicator", Indicators::radar);

  // Buttons: they call ButtonsActions by name, as the scene's click events do.
  auto& buttons = screenArea.GetComponent<ButtonsActions>()
                      ? *screenArea.GetComponent<ButtonsActions>()
                      : screenArea.AddComponent<ButtonsActions>();
  buttons.ScreenParts = &screen;
  auto hudButton = [&](GameObject& parent, const std::string& name, const std::string& caption,
                       const widgets::Place& place, const ButtonLook& look,
                       const std::string& op) -> GameObject& {
    // The click sounds after the operation: one that pauses the battle's sounds leaves it be.
    Button& b = widgets::MakeButton(parent, name, caption, place, look);
    b.onClick.AddPersistentListener(&buttons, op);
    widgets::ClickOnPress(b);
    return b.gameObject();
  };
  const ButtonLook round = ButtonLook().Sprite(hud::kRound).TextColor(Color::white());
  const ButtonLook pill =
      ButtonLook().Sprite(hud::kPill).TextColor(Color::white()).Font(Buttons::systemFont);
  hudButton(screen, "FireButton", "FIRE", Buttons::fire,
            round.Tint(Colors::fire).Icon(hud::kMissileUp).Font(Buttons::fireFont),
            CG_OP_NAME(ButtonsActions, Fire));
  widgets::Picture(screen, "FireRim", hud::kRing, Buttons::fireRim, Colors::fireRim);
  GameObject& antiHeli =
      hudButton(screen, "AntiHeliBUT", "HAWK", Buttons::hawk, pill.Tint(Colors::system),
                CG_OP_NAME(ButtonsActions, StartAntiHeliTurret));
  GameObject& antiPlane =
      hudButton(screen, "AntiPlaneBUT", "S-300", Buttons::s300, pill.Tint(Colors::system),
                CG_OP_NAME(ButtonsActions, StartAntiPlaneTurret));
  GameObject& radar = hudButton(screen, "RadarBUT", "RADAR", Buttons::radar,
                                pill.Tint(Colors::system), CG_OP_NAME(ButtonsActions, StartRadar));
  hudButton(screen, names::kPauseButton, "", Buttons::pause,
            round.Tint(Colors::system).Icon(hud::kPause), CG_OP_NAME(ButtonsActions, Pause));
  hudButton(screen, names::kStoreButton, "", Buttons::store,
            round.Tint(Colors::store).Icon(hud::kStore), CG_OP_NAME(ButtonsActions, Store));

  // The pause panel over the battle, dimmed behind it; the backdrop takes the clicks meant
  // for the sky.
  GameObject& pause = Placed(screenArea, names::kPausePanel, hud_layout::Pause::panel);
  widgets::ScreenBackdrop(pause, Colors::backdrop);
  widgets::Picture(pause, "Plate", hud::kPanel, Spot::Span({0, 0}, {1, 1}, {0, 0}, {0, 0}),
                   Colors::opaqueDialog)
      .GetComponent<Image>()
      ->raycastTarget = true;
  widgets::Label(pause, "Title", "PAUSE", Spot({0.5f, 1}, {0, -46}, {300, 50}),
                 TextLook(36, Color(0.95f, 0.85f, 0.4f, 1)));
  const ButtonLook pauseLook = pill.Font(hud_layout::Pause::buttonFont);
  const struct {
    const char* name;
    const char* caption;
    Color color;
    const char* op;
  } pauseButtons[] = {
      {"BackButton", "BACK TO GAME", Colors::go, CG_OP_NAME(ButtonsActions, BackToGame)},
      {"RestartButton", "RESTART", Colors::menu, CG_OP_NAME(ButtonsActions, RestartCurrentScene)},
      {names::kMenuButton, "MAIN MENU", Colors::menu, CG_OP_NAME(ButtonsActions, GameMenu)},
      {names::kQuitButton, "QUIT", Colors::quit, CG_OP_NAME(ButtonsActions, ExitGame)}};
  for (std::size_t i = 0; i < std::size(pauseButtons); ++i) {
    const float y =
        hud_layout::Pause::firstButton - hud_layout::Pause::buttonSpacing * static_cast<float>(i);
    GameObject& b = hudButton(pause, pauseButtons[i].name, pauseButtons[i].caption,
                              Spot({0.5f, 1}, {0, y}, hud_layout::Pause::buttonSize),
                              pauseLook.Tint(pauseButtons[i].color), pauseButtons[i].op);
    if (std::string_view(pauseButtons[i].name) != names::kMenuButton) continue;
    // What leaving keeps, in small letters under the caption, which moves up to make room.
    widgets::Rect(*b.FindChild(names::kText)).anchoredPosition = Vector2(0.0f, 10.0f);
    widgets::Label(b, "LeaveNote", "", Spot({0.5f, 0.0f}, {0, 3}, {300, 19}),
                   TextLook(14, Color(1.0f, 0.86f, 0.45f, 1.0f)))
        .gameObject()
        .AddComponent<LeaveBattleNote>();
  }
  pause.SetActive(false);
  buttons.PausePanel = &pause;
  if (GameObject* store = scene.Find(names::kStorePanel)) buttons.StorePanel = store;
  if (GameObject* loader = scene.Find(names::kSceneLoading)) buttons.SceneLoading = loader;
  if (GameObject* audio = scene.Find(names::kAudioControl)) buttons.AudioControlObj = audio;

  GameObject* master = scene.Find(names::kGameMaster);
  if (!master) {
    Log::Warning(
        "GameMaster not built before the player's weapons; the battle controller is not wired.");
    return;
  }
  auto* actions = master->GetComponent<GameActions>();
  if (!actions) actions = &master->AddComponent<GameActions>();
  actions->LoadingIndicatorGO = &loading;
  actions->MissileLaunchersGO = &launchers;
  actions->lunchPointDown = &down;
  actions->lunchPointUp = &up;
  if (GameObject* turrets = scene.Find(names::kTurretsSystem)) actions->TurretsSystemGO = turrets;
  actions->AntiHeliBUTGO = &antiHeli;
  actions->AntiHeliIndicatorGO = &antiHeliIndicator;
  actions->AntiPlaneBUTGO = &antiPlane;
  actions->AntiPlaneIndicatorGO = &antiPlaneIndicator;
  actions->radarBUTGO = &radar;
  actions->radarIndicatorGO = &radarIndicator;
}

}  // namespace cg
