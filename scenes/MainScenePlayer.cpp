// MainScenePlayer.cpp -- the player's weapon objects of the battle scene.
//
// [SECTION] designer values   [SECTION] small builders   [SECTION] sight and look
// [SECTION] launchers         [SECTION] missile templates [SECTION] screen widgets
#include "scenes/MainScenePlayer.h"

#include <string>

#include "battle/ButtonsActions.h"
#include "battle/GameActions.h"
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
#include "presentation/SoundAtDistance.h"
#include "presentation/SoundPitchControl.h"
#include "presentation/VolumeDistanceControl.h"
#include "scenes/MainSceneDesign.h"
#include "weapons/AntiAirIndicatorsControl.h"
#include "weapons/IglaControl.h"
#include "weapons/ImageLoadingIndicator.h"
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

GameObject& MeshObject(GameObject& parent, const std::string& name,
                       std::shared_ptr<const cg::Mesh> mesh, Color color,
                       Vector3 position = Vector3::zero(),
                       Quaternion rotation = Quaternion::identity()) {
  GameObject& o = parent.AddChild(name);
  o.transform().localPosition = position;
  o.transform().localRotation = rotation;
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  return o;
}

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

RectTransform& PlaceRect(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = o.GetComponent<RectTransform>();
  if (!rect) rect = &o.AddComponent<RectTransform>();
  rect->Place(anchor, position, size);
  return *rect;
}

GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size, Color color) {
  GameObject& o = parent.AddChild(name);
  PlaceRect(o, anchor, position, size);
  o.AddComponent<Image>().color = color;
  return o;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 position, Vector2 size, int fontSize, Color color) {
  GameObject& o = parent.AddChild(name);
  PlaceRect(o, anchor, position, size);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}

GameObject& ButtonBox(GameObject& parent, const std::string& name, const std::string& caption,
                      Vector2 anchor, Vector2 position, Vector2 size, Color color,
                      Component* target, const std::string& op) {
  GameObject& o = Box(parent, name, anchor, position, size, color);
  auto& b = o.AddComponent<Button>();
  b.targetGraphic = o.GetComponent<Image>();
  if (target) b.onClick.AddPersistentListener(target, op);
  Label(o, "Text", caption, {0.5f, 0.5f}, {0, 0}, size, 18, Color::white());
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
  Text& far = Label(screen, "FarDistanceIndicator", "TOO FAR", {0.5f, 0.5f}, {0, -60}, {220, 36},
                    22, Color(1.0f, 0.75f, 0.2f, 1.0f));
  sight.farDistanceIndicator = &far.gameObject();
  (void)scene;
  return sight;
}

// [SECTION] launchers

GameObject& BuildLauncher(GameObject& launchers, const std::string& missile, Color color) {
  const LauncherDesign d;
  GameObject& l = launchers.AddChild(missile + "Launcher");
  GameObject& sounds = l.AddChild("Sounds");
  GameObject& searching = Sound(sounds, "SerchingTargetSound", ClipLibrary::kLockSearch, 0.3f);
  // The tones sit under the battle: loud enough to aim by, never over a near engine.
  auto& searchingVolume = searching.AddComponent<VolumeDistanceControl>();
  searchingVolume.maxVolume = 0.45f;
  searchingVolume.minVolume = 0.15f;
  GameObject& found = Sound(sounds, "TargetFoundedSound", ClipLibrary::kLocked, 0.3f);
  auto& foundVolume = found.AddComponent<VolumeDistanceControl>();
  foundVolume.maxVolume = 0.35f;
  foundVolume.minVolume = 0.12f;
  found.AddComponent<SoundPitchControl>();

  auto tube = MeshFactory::Cylinder(d.tubeRadius, d.tubeLength, 12);
  Quaternion along = Quaternion::Euler(90, 0, 0);  // the cylinder runs along +Y; lay it along +Z
  GameObject& single = l.AddChild(missile);
  MeshObject(single, "Tube", tube, color, d.position + Vector3(0, 0, d.tubeLength * 0.5f), along);
  MeshObject(single, "Grip", MeshFactory::Box({0.04f, 0.14f, 0.08f}), Color(0.15f, 0.15f, 0.15f),
             d.position + Vector3(0, -0.09f, 0.5f));
  GameObject& pair = l.AddChild(missile + "Double");
  MeshObject(pair, "TubeLow", tube, color, d.position + Vector3(0, 0, d.tubeLength * 0.5f), along);
  MeshObject(pair, "TubeHigh", tube, color, d.position + Vector3(0, 0.12f, d.tubeLength * 0.5f),
             along);
  MeshObject(pair, "Grip", MeshFactory::Box({0.04f, 0.14f, 0.08f}), Color(0.15f, 0.15f, 0.15f),
             d.position + Vector3(0, -0.09f, 0.5f));
  pair.SetActive(false);
  return l;
}

// [SECTION] missile templates

// The burst's sound: heard where it happens, once sound has had time to cross the distance.
void BuildBurst(GameObject& burst) {
  GameObject& o = burst.AddChild("BurstSound");
  auto& source = o.AddComponent<AudioSource>();
  source.clip = ClipLibrary::Get(ClipLibrary::kExplosion);
  source.volume = 1.0f;
  source.spatialBlend = 1.0f;
  source.minDistance = 250.0f;
  source.maxDistance = 8000.0f;
  o.AddComponent<SoundAtDistance>().audioSource = &source;
  burst.SetActive(false);  // switched on by the burst
}

template <class M>
GameObject& BuildMissileTemplate(GameObject& missiles, const std::string& name,
                                 GameObject* inProgress) {
  const MissileDesign d;
  GameObject& m = missiles.AddChild(name);
  GameObject& aim =
      MeshObject(m, "AimPoint", MeshFactory::Sphere(1.5f, 8, 6), Color(1, 0, 0, 0.6f));
  aim.SetActive(false);
  GameObject& body = m.AddChild(name);
  MeshObject(body, "Body", MeshFactory::Fuselage(d.length, d.radius, 0.25f, 0.1f, 0.9f, 8), d.body,
             Vector3(0, 0, -d.length * 0.5f));
  body.SetActive(false);  // the template shows nothing; a launch shows the copy's body

  ParticleSystem& flame = Effect(m, "RocketFire", ParticleKind::Flame);
  flame.transform().localRotation = Quaternion::Euler(0, 180, 0);  // the flame trails behind
  flame.transform().localPosition = Vector3(0, 0, -d.length);
  ParticleSystem& trail = Effect(m, "RocketTail", ParticleKind::Trail);
  trail.transform().localPosition = Vector3(0, 0, -d.length);
  trail.emissionRateOverDistance = 0.4f;
  ParticleSystem& burst = Effect(m, "WFX_ExplosiveSmoke", ParticleKind::Explosion);
  BuildBurst(burst.gameObject());
  Sound(m, "LaunchSound", ClipLibrary::kMissileLaunch, 0.7f);

  auto& control = m.AddComponent<M>();
  control.enemyTargetsParent = inProgress;
  control.rocketDamage = 100.0f;
  return m;
}

// [SECTION] screen widgets

// One missile symbol: the ready picture, and the reload bar sliding in a masked window.
GameObject& BuildMissileSymbol(GameObject& parent, const std::string& name, Vector2 position) {
  GameObject& o = parent.AddChild(name);
  PlaceRect(o, {1, 0}, position, {140, 26});
  auto& control = o.AddComponent<RocketLoadingIndicatorControl>();
  GameObject& loading = o.AddChild("RocketLoadingIndicator");
  PlaceRect(loading, {0.5f, 0.5f}, {0, 0}, {140, 26});
  Box(loading, "Background", {0.5f, 0.5f}, {0, 0}, {140, 26}, Color(0, 0, 0, 0.45f));
  GameObject& window =
      Box(loading, "Window", {0.5f, 0.5f}, {0, 0}, {140, 26}, Color(1, 1, 1, 0.05f));
  window.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& picture =
      Box(window, "Bar", {0.5f, 0.5f}, {0, 0}, {140, 26}, Color(0.95f, 0.65f, 0.15f, 0.9f));
  control.rocketImageMask = window.GetComponent<Image>();
  control.rocketImage = picture.GetComponent<Image>();
  Box(o, "RocketIndicator", {0.5f, 0.5f}, {0, 0}, {140, 26}, Color(0.3f, 0.9f, 0.3f, 0.9f));
  return o;
}

GameObject& BuildSystemIndicator(GameObject& parent, const std::string& name, Vector2 position) {
  GameObject& o = parent.AddChild(name);
  PlaceRect(o, {0, 0}, position, {120, 20});
  auto& control = o.AddComponent<AntiAirIndicatorsControl>();
  control.normalState =
      &Box(o, "Normal", {0.5f, 0.5f}, {0, 0}, {120, 20}, Color(0.3f, 0.9f, 0.3f, 0.9f));
  control.aimingState =
      &Box(o, "Aiming", {0.5f, 0.5f}, {0, 0}, {120, 20}, Color(1.0f, 0.3f, 0.2f, 0.9f));
  GameObject& reloading =
      Box(o, "Reloading", {0.5f, 0.5f}, {0, 0}, {120, 20}, Color(0, 0, 0, 0.45f));
  GameObject& window =
      Box(reloading, "Window", {0.5f, 0.5f}, {0, 0}, {120, 20}, Color(1, 1, 1, 0.05f));
  window.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& bar =
      Box(window, "Bar", {0.5f, 0.5f}, {0, 0}, {120, 20}, Color(0.95f, 0.65f, 0.15f, 0.9f));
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
  GameObject* enemyTargets = scene.Find("EnemyTargets");
  GameObject* inProgress = enemyTargets ? enemyTargets->FindChild("InProgress") : nullptr;
  if (!inProgress) Log::Warning("EnemyTargets/InProgress not built before the player's weapons.");

  GameObject* camera = player.FindChild("Main Camera");
  if (!camera) camera = &player.AddChild("Main Camera");
  if (!camera->GetComponent<Camera>())
    camera->AddComponent<Camera>().farClipPlane = WorldDesign::cameraFarClip;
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

  GameObject* parts = screenArea.FindChild("MainScreenParts");
  GameObject& screen = parts ? *parts : screenArea;
  TargetIndicator& sight = BuildSight(scene, *camera, screen, inProgress);

  // Launchers ride on the camera so the tube follows the view.
  const LauncherDesign launcherDesign;
  GameObject& launchers = camera->AddChild("MissileLaunchers");
  auto& select = launchers.AddComponent<SelectLauncherControl>();
  select.mainCameraGO = camera;
  BuildLauncher(launchers, "Igla", launcherDesign.igla).SetActive(true);
  BuildLauncher(launchers, "Stinger", launcherDesign.stinger).SetActive(false);
  GameObject& down = launchers.AddChild("lunchPointDown");
  down.transform().localPosition = launcherDesign.lunchPointDown;
  GameObject& up = launchers.AddChild("lunchPointUp");
  up.transform().localPosition = launcherDesign.lunchPointUp;
  // The controller's first store hand-over picks the saved launcher; start on the Igla's tones.
  if (GameObject* tones = launchers.FindChild("IglaLauncher/Sounds")) {
    sight.AimingSound = tones->FindChild("SerchingTargetSound");
    sight.AimedSound = tones->FindChild("TargetFoundedSound");
  }

  if (!missiles.GetComponent<SelectAndLaunchRocket>())
    missiles.AddComponent<SelectAndLaunchRocket>();
  if (!missiles.FindChild("InProgress")) missiles.AddChild("InProgress");
  BuildMissileTemplate<IglaControl>(missiles, "Igla", inProgress);
  BuildMissileTemplate<StingerControl>(missiles, "Stinger", inProgress);

  // Readiness widgets, bottom right (missiles) and bottom left (systems).
  GameObject& loading = screen.AddChild("LoadingIndicator");
  PlaceRect(loading, {1, 0}, {-100, 60}, {160, 80});
  auto& pair = loading.AddComponent<RocketReloadingIndicatorsControl>();
  pair.RocketLoadingIndicatorDownGO =
      &BuildMissileSymbol(loading, "RocketLoadingIndicatorDown", {-80, 20});
  pair.RocketLoadingIndicatorUpGO =
      &BuildMissileSymbol(loading, "RocketLoadingIndicatorUp", {-80, 52});
  pair.RocketLoadingIndicatorUpGO->SetActive(false);
  GameObject& antiHeliIndicator = BuildSystemIndicator(screen, "AntiHeliIndicator", {90, 150});
  GameObject& antiPlaneIndicator = BuildSystemIndicator(screen, "AntiPlaneIndicator", {90, 120});
  GameObject& radarIndicator = BuildSystemIndicator(screen, "RadarIndicator", {90, 90});

  // Buttons: they call ButtonsActions by name, as the scene's click events do.
  auto& buttons = screenArea.GetComponent<ButtonsActions>()
                      ? *screenArea.GetComponent<ButtonsActions>()
                      : screenArea.AddComponent<ButtonsActions>();
  buttons.ScreenParts = &screen;
  const Color fireColor(0.75f, 0.15f, 0.1f, 0.85f), systemColor(0.2f, 0.3f, 0.45f, 0.85f);
  ButtonBox(screen, "FireButton", "FIRE", {1, 0}, {-110, 150}, {150, 150}, fireColor, &buttons,
            "Fire");
  GameObject& antiHeli = ButtonBox(screen, "AntiHeliBUT", "HAWK", {0, 0}, {220, 150}, {100, 28},
                                   systemColor, &buttons, "StartAntiHeliTurret");
  GameObject& antiPlane = ButtonBox(screen, "AntiPlaneBUT", "S-300", {0, 0}, {220, 120}, {100, 28},
                                    systemColor, &buttons, "StartAntiPlaneTurret");
  GameObject& radar = ButtonBox(screen, "RadarBUT", "RADAR", {0, 0}, {220, 90}, {100, 28},
                                systemColor, &buttons, "StartRadar");
  ButtonBox(screen, "PauseButton", "II", {1, 1}, {-40, -40}, {56, 56}, systemColor, &buttons,
            "Pause");
  ButtonBox(screen, "StoreButton", "STORE", {1, 1}, {-130, -40}, {100, 56}, systemColor, &buttons,
            "Store");

  GameObject& pause =
      Box(screenArea, "PausePanel", {0.5f, 0.5f}, {0, 0}, {420, 360}, Color(0, 0, 0, 0.7f));
  Label(pause, "Title", "PAUSE", {0.5f, 1}, {0, -40}, {300, 50}, 32, Color::white());
  ButtonBox(pause, "BackButton", "BACK TO GAME", {0.5f, 1}, {0, -110}, {300, 50}, systemColor,
            &buttons, "BackToGame");
  ButtonBox(pause, "RestartButton", "RESTART", {0.5f, 1}, {0, -170}, {300, 50}, systemColor,
            &buttons, "RestartCurrentScene");
  ButtonBox(pause, "MenuButton", "MAIN MENU", {0.5f, 1}, {0, -230}, {300, 50}, systemColor,
            &buttons, "GameMenu");
  ButtonBox(pause, "QuitButton", "QUIT", {0.5f, 1}, {0, -290}, {300, 50}, systemColor, &buttons,
            "ExitGame");
  pause.SetActive(false);
  buttons.PausePanel = &pause;
  if (GameObject* store = scene.Find("StorePanel")) buttons.StorePanel = store;
  if (GameObject* loader = scene.Find("SceneLoading")) buttons.SceneLoading = loader;
  if (GameObject* audio = scene.Find("AudioControl")) buttons.AudioControlObj = audio;

  GameObject* master = scene.Find("GameMaster");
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
  if (GameObject* turrets = scene.Find("TurretsSystem")) actions->TurretsSystemGO = turrets;
  actions->AntiHeliBUTGO = &antiHeli;
  actions->AntiHeliIndicatorGO = &antiHeliIndicator;
  actions->AntiPlaneBUTGO = &antiPlane;
  actions->AntiPlaneIndicatorGO = &antiPlaneIndicator;
  actions->radarBUTGO = &radar;
  actions->radarIndicatorGO = &radarIndicator;
}

}  // namespace cg
