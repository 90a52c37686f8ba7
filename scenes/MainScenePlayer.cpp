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
#include "scenes/HudSprites.h"
#include "scenes/MainSceneDesign.h"
#include "scenes/MainSceneEffects.h"
#include "scenes/SceneWidgets.h"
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
  // The loading circle runs just inside the main ring (0.044 against 0.05), so both stay readable
  // at once, while the second ring at 0.006 is a small mark in the middle. BuildSight copies these
  // numbers into the TargetIndicator once, at build time.
  float radius = 0.05f, lineWidth = 0.0022f;
  float radiusSec = 0.006f, lineWidthSec = 0.0012f;
  float radiusLoad = 0.044f, lineWidthLoad = 0.003f;
  Color ring = Color(0.85f, 1.0f, 0.85f, 0.8f);
  Color ringAimed = Color(1.0f, 0.2f, 0.1f, 1.0f);
};

// Where the tube rests relative to the eye: right shoulder, slightly low, pointing ahead.
struct LauncherDesign {
  // This is the rear end of the tube, not its middle: the mesh is centred, so BuildLauncher adds
  // half the tube length. With z 0.35 and length 1.6 the centre lies at 1.15 and the tube reaches
  // from 0.35 to 1.95.
  Vector3 position{0.32f, -0.28f, 0.35f};
  // The two launch points are 0.12 apart in height, the same step BuildLauncher uses to stack the
  // upper tube of a pair. Each lies 0.04 above its tube's axis (-0.24 over -0.28, -0.12 over
  // -0.16), so move them together with the tubes.
  Vector3 lunchPointDown{0.32f, -0.24f, 1.4f};
  Vector3 lunchPointUp{0.32f, -0.12f, 1.4f};
  float tubeLength = 1.6f, tubeRadius = 0.045f;
  Color igla = Color(0.28f, 0.34f, 0.22f);
  Color stinger = Color(0.62f, 0.58f, 0.45f);
};

// Missile bodies are small; the flame and trail make them readable at range.
struct MissileDesign {
  // The length also places the effects: BuildMissileTemplate hangs flame and trail exactly one
  // length behind the missile's origin, so a longer body moves them back with it.
  float length = 1.6f, radius = 0.05f;
  Color body = Color(0.85f, 0.85f, 0.8f);
};

// [SECTION] small builders

using widgets::Box;
using widgets::Label;
using widgets::MeshObject;
using widgets::Placed;
using widgets::Rect;
using widgets::Sprite;

// Adds a child carrying one particle system and loads the defaults of its kind first. Callers tune
// the returned system afterwards, as with the flame's startSize; applying the defaults later would
// be able to undo such settings.
ParticleSystem& Effect(GameObject& parent, const std::string& name, ParticleKind kind) {
  auto& p = parent.AddChild(name).AddComponent<ParticleSystem>();
  p.ApplyKindDefaults(kind);
  p.kind = kind;
  return p;
}

// Builds a child with an audio source and the controller that drives it. The object is returned so
// that callers can add further controls beside the source, as the launcher tones do, or keep a
// pointer to it.
GameObject& Sound(GameObject& parent, const std::string& name, std::string_view clip,
                  float volume) {
  GameObject& o = parent.AddChild(name);
  auto& source = o.AddComponent<AudioSource>();
  source.clip = ClipLibrary::Get(clip);
  source.volume = volume;
  auto& player = o.AddComponent<AudioStartPlaybackController>();
  // The controller keeps a raw pointer to its sibling component, so the source must live at the
  // same address for as long as the controller does.
  player.audioSource = &source;
  return o;
}

// A centred label of the HUD.
Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 position, Vector2 size, int fontSize, Color color) {
  // The five-argument call picks widgets::Label, brought in by the using declaration above, so
  // this overload does not call itself. It only adds the placing and the centred alignment.
  return Label(Placed(parent, name, anchor, position, size), text, fontSize, color,
               TextAnchor::MiddleCenter);
}

// A button in the HUD's look: a tinted plate (round or rounded), an icon and/or a caption.
// Touch targets stay at least 48 px on the 1280x720 reference screen.
GameObject& HudButton(GameObject& parent, const std::string& name, std::string_view plate,
                      std::string_view icon, const std::string& caption, Vector2 anchor,
                      Vector2 position, Vector2 size, Color color, Component* target,
                      const std::string& op, int fontSize = 20) {
  // The plate is both the visible background and the touch area: its Image becomes the button's
  // target graphic, and icon and caption are laid over it as children.
  GameObject& o = Sprite(parent, name, plate, anchor, position, size, color);
  auto& b = o.AddComponent<Button>();
  b.targetGraphic = o.GetComponent<Image>();
  // The handler is bound by its name as a string, so the compiler does not check it; renaming a
  // ButtonsActions method means changing the string here too. A null target gives a button without
  // this listener.
  if (target) b.onClick.AddPersistentListener(target, op);
  widgets::ClickOnPress(b);
  if (!icon.empty()) {
    // The icon is sized from the shorter side and shrinks and rises when a caption needs room
    // below it. FIRE at 176x176 gets an 88 px icon raised by 17.6 px; the uncaptioned 68x68 pause
    // button gets a centred one of about 42 px.
    const float side = std::min(size.x, size.y) * (caption.empty() ? 0.62f : 0.5f);
    const Vector2 at = caption.empty() ? Vector2(0, 0) : Vector2(0, size.y * 0.1f);
    // The icon must not take part in raycasts, or it would catch the touch meant for the plate
    // beneath it.
    Sprite(o, "Icon", icon, {0.5f, 0.5f}, at, {side, side}, Color(1, 1, 1, 0.95f))
        .GetComponent<Image>()
        ->raycastTarget = false;
  }
  if (!caption.empty()) {
    // Without an icon the caption sits in the middle of the plate; with one it is anchored to the
    // bottom edge and lifted by a fifth of the height, 35.2 px for FIRE. The child's name "Text"
    // matters: the pause menu looks it up to shift a caption.
    Label(o, "Text", caption, {0.5f, icon.empty() ? 0.5f : 0.0f},
          {0, icon.empty() ? 0.0f : size.y * 0.2f}, {size.x, fontSize * 1.4f}, fontSize,
          Color::white());
  }
  return o;
}

// [SECTION] sight and look

TargetIndicator& BuildSight(Scene& scene, GameObject& camera, GameObject& screen,
                            GameObject* inProgress) {
  // Puts the sight on the camera and its rings on child objects, so they follow the view, while
  // the distance warning goes to the HUD screen. AimingSound and AimedSound are left unset here,
  // because the launchers that own those tones are built later; BuildMainScenePlayer fills them
  // in.
  const SightDesign d;
  auto& sight = camera.AddComponent<TargetIndicator>();
  auto ring = [&](const std::string& name) -> LineRenderer& {
    auto& line = camera.AddChild(name).AddComponent<LineRenderer>();
    // Emissive lines keep their colour whatever the scene's lighting, so the rings stay visible at
    // night as well.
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
  // This is the EnemyTargets/InProgress node and may be null when the enemies were not built
  // first; the caller logs a warning in that case and carries on.
  sight.enemyParentObject = inProgress;
  Text& far = Label(screen, "FarDistanceIndicator", "TOO FAR", {0.5f, 0.5f}, {0, -60}, {220, 36},
                    22, Color(1.0f, 0.75f, 0.2f, 1.0f));
  sight.farDistanceIndicator = &far.gameObject();
  // FIRE with nothing locked answers at the player's ear, under the battle like the tones.
  sight.NoLockSound = &Sound(camera, "NoLockSound", ClipLibrary::kNoLock, 0.45f);
  (void)scene;
  return sight;
}

// [SECTION] launchers

Color Shade(Color c, float f) {
  // Scales the colour channels and leaves alpha alone. Nothing is clamped, so a factor above 1 can
  // push a channel past 1; the bands use 0.8.
  return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// The launcher in the tube's own frame (along +Z, centred): the tube with its end caps, the
// gripstock with its battery unit, the folding sight and the seeker's cover.
std::shared_ptr<const Mesh> LauncherMesh(const LauncherDesign& d, Color color) {
  // The end caps follow the tube length through half, and the heights of the attached parts follow
  // the radius, but the z positions of bands, grip and sight are fixed numbers. A different
  // tubeLength therefore moves only the caps, and the rest needs adjusting by hand.
  const float r = d.tubeRadius, half = d.tubeLength * 0.5f;
  // Cylinders are turned by 90 degrees about X so that their axis runs along Z, the direction the
  // tube points.
  const Quaternion along = Quaternion::Euler(90, 0, 0);
  const Color dark(0.12f, 0.13f, 0.12f), metal(0.35f, 0.36f, 0.36f);
  std::vector<MeshPart> p;
  // Collects one piece with its own colour for the final Combine. The colours travel with the
  // mesh, which is why BuildLauncher passes white to MeshObject: any other tint would be laid over
  // them.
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
  // Both caps reach slightly past the tube so their end faces do not coincide with its own and
  // flicker. With half at 0.8 the front cap spans 0.735 to 0.805 and the rear one -0.805 to
  // -0.695.
  part(MeshFactory::Cylinder(r * 1.25f, 0.07f, 14), {0, 0, half - 0.03f}, dark, along);
  part(MeshFactory::Cylinder(r * 1.35f, 0.11f, 14), {0, 0, -half + 0.05f}, dark, along);
  // Before its tilt the grip reaches from 0.19 to 0.04 below the axis. The tube's underside is at
  // 0.045, so the two overlap a little and no gap shows.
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

// Builds "<missile>Launcher" with three children: the tones under "Sounds", a single tube, and a
// pair of tubes. The child names are a contract, since BuildMainScenePlayer finds
// "IglaLauncher/Sounds" and the two tones by these exact spellings, odd ones included.
GameObject& BuildLauncher(GameObject& launchers, const std::string& missile, Color color) {
  const LauncherDesign d;
  GameObject& l = launchers.AddChild(missile + "Launcher");
  GameObject& sounds = l.AddChild("Sounds");
  GameObject& searching = Sound(sounds, "SerchingTargetSound", ClipLibrary::kLockSearch, 0.3f);
  // The tones sit under the battle: loud enough to aim by, never over a near engine.
  auto& searchingVolume = searching.AddComponent<VolumeDistanceControl>();
  // The searching tone may grow louder than the lock tone (0.45 against 0.35). Both start at 0.3,
  // which lies inside either range.
  searchingVolume.maxVolume = 0.45f;
  searchingVolume.minVolume = 0.15f;
  GameObject& found = Sound(sounds, "TargetFoundedSound", ClipLibrary::kLocked, 0.3f);
  auto& foundVolume = found.AddComponent<VolumeDistanceControl>();
  foundVolume.maxVolume = 0.35f;
  foundVolume.minVolume = 0.12f;
  // Only the lock tone gets a pitch control; the searching tone varies by volume alone.
  found.AddComponent<SoundPitchControl>();

  // One mesh is shared by the single tube and both tubes of the pair, so a change to LauncherMesh
  // shows in all of them.
  auto tube = LauncherMesh(d, color);
  GameObject& single = l.AddChild(missile);
  MeshObject(single, "Tube", tube, Color::white(), d.position + Vector3(0, 0, d.tubeLength * 0.5f));
  GameObject& pair = l.AddChild(missile + "Double");
  MeshObject(pair, "TubeLow", tube, Color::white(),
             d.position + Vector3(0, 0, d.tubeLength * 0.5f));
  // The step of 0.12 leaves 0.03 between the tube walls, as each has a radius of 0.045. It has to
  // match the height difference of the two launch points.
  MeshObject(pair, "TubeHigh", tube, Color::white(),
             d.position + Vector3(0, 0.12f, d.tubeLength * 0.5f));
  // The launcher starts with the single tube showing, in step with the single missile symbol that
  // BuildMainScenePlayer leaves visible.
  pair.SetActive(false);
  return l;
}

// [SECTION] missile templates

template <class M>
GameObject& BuildMissileTemplate(GameObject& missiles, const std::string& name,
                                 GameObject* inProgress) {
  // M is the control component that flies the missile; everything else is the same for both
  // missiles. The template object stays active and only AimPoint and the body are switched off.
  const MissileDesign d;
  GameObject& m = missiles.AddChild(name);
  GameObject& aim =
      MeshObject(m, "AimPoint", MeshFactory::Sphere(1.5f, 8, 6), Color(1, 0, 0, 0.6f));
  aim.SetActive(false);
  // The body holder has the same name as the template itself, so a search by name can meet either,
  // depending on where it starts.
  GameObject& body = m.AddChild(name);
  MeshObject(body, "Body", MeshFactory::Fuselage(d.length, d.radius, 0.25f, 0.1f, 0.9f, 8), d.body,
             Vector3(0, 0, -d.length * 0.5f));
  body.SetActive(false);  // the template shows nothing; a launch shows the copy's body

  ParticleSystem& flame = Effect(m, "RocketFire", ParticleKind::Flame);
  flame.transform().localRotation = Quaternion::Euler(0, 180, 0);  // the flame trails behind
  flame.transform().localPosition = Vector3(0, 0, -d.length);
  // Set after Effect has loaded the flame defaults, so that this size is the one that stays.
  flame.startSize = 1.1f;
  BuildLaunchFlash(flame.gameObject());
  ParticleSystem& trail = Effect(m, "RocketTail", ParticleKind::Trail);
  trail.transform().localPosition = Vector3(0, 0, -d.length);
  StyleMissileTrail(trail);
  // The burst keeps the missile's origin, unlike flame and trail, which sit one body length behind
  // it.
  ParticleSystem& burst = Effect(m, "WFX_ExplosiveSmoke", ParticleKind::Explosion);
  BuildMissileBurst(burst);
  Sound(m, "LaunchSound", ClipLibrary::kMissileLaunch, 0.7f);

  auto& control = m.AddComponent<M>();
  // The missile gets the same node as the sight, so both work on one set of aircraft. It is null
  // when that node was not built.
  control.enemyTargetsParent = inProgress;
  control.rocketDamage = 100.0f;
  control.destroyRocketAfterEndTime = 9.0f;  // the trail thins out before the missile goes
  return m;
}

// [SECTION] screen widgets

// One missile symbol: the ready missile, or the missile filling up from its tail as the
// launcher reloads (the picture stays put while the masked window slides over it).
GameObject& BuildMissileSymbol(GameObject& parent, const std::string& name, Vector2 position) {
  // Each layer uses this one size and the same centre, so the dark background, the filling picture
  // and the ready symbol cover each other exactly. Change the size here rather than in a single
  // layer.
  const Vector2 size(150, 30);
  GameObject& o = parent.AddChild(name);
  Rect(o).Place({1, 0}, position, size);
  auto& control = o.AddComponent<RocketLoadingIndicatorControl>();
  GameObject& loading = o.AddChild("RocketLoadingIndicator");
  Rect(loading).Place({0.5f, 0.5f}, {0, 0}, size);
  Sprite(loading, "Background", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size, Color(0, 0, 0, 0.45f));
  // The window's Image gives the Mask its shape, and showMaskGraphic keeps it from being drawn
  // itself. The picture is a child of the window because a mask clips only its descendants.
  GameObject& window = Box(loading, "Window", {0.5f, 0.5f}, {0, 0}, size, Color(1, 1, 1, 0.05f));
  window.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& picture = Sprite(window, "Bar", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
                               Color(1.0f, 0.66f, 0.18f, 0.95f));
  // The control needs both parts: when it moves the window, the picture inside moves too and has
  // to be shifted back to appear still.
  control.rocketImageMask = window.GetComponent<Image>();
  control.rocketImage = picture.GetComponent<Image>();
  Sprite(o, "RocketIndicator", hud::kMissile, {0.5f, 0.5f}, {0, 0}, size,
         Color(0.55f, 1.0f, 0.55f, 0.95f));
  return o;
}

// Stacks three looks of one system (normal, aiming, reloading) in the same rectangle and leaves
// all of them switched off. The control holds pointers to the three objects, so it can show a
// state without searching for it.
GameObject& BuildSystemIndicator(GameObject& parent, const std::string& name, Vector2 position) {
  const Vector2 size(110, 22);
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
  // The filling control sits on the reloading object itself, so it is switched on and off together
  // with that look.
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

// Builds the player's side of the battle and wires it together. EnemyTargets, StorePanel,
// SceneLoading, AudioControl, TurretsSystem and GameMaster are looked up by name, so they must
// exist beforehand to be connected. Call it once per scene: camera, look and rocket selector are
// reused when present, but launchers, templates and widgets would be added a second time.
void BuildMainScenePlayer(Scene& scene, GameObject& player, GameObject& missiles,
                          GameObject& screenArea) {
  // Comes before the first sprite is built, because everything below refers to the HUD pictures by
  // their registered names.
  hud::RegisterSprites();
  GameObject* enemyTargets = scene.Find("EnemyTargets");
  GameObject* inProgress = enemyTargets ? enemyTargets->FindChild("InProgress") : nullptr;
  if (!inProgress) Log::Warning("EnemyTargets/InProgress not built before the player's weapons.");

  GameObject* camera = player.FindChild("Main Camera");
  if (!camera) camera = &player.AddChild("Main Camera");
  // A camera that already exists keeps its own far plane and main flag; the values here apply only
  // to one added now.
  if (!camera->GetComponent<Camera>()) {
    auto& added = camera->AddComponent<Camera>();
    added.farClipPlane = WorldDesign::cameraFarClip;
    added.isMainCamera = true;
  }
  // The look turns "Player" (the battle start switches it there); the body stands apart so its
  // yaw is not added twice.
  GameObject& body = scene.CreateObject("PlayerBody");
  // Puts the body's origin at the feet, one eye height below the player. A world position is
  // written into localPosition, which is right only while PlayerBody has no moved parent.
  body.transform().localPosition =
      player.transform().position() - Vector3(0, WorldDesign::playerEyeHeight, 0);
  // The torso is 1.2 high around 0.9, so it spans 0.3 to 1.5 above the feet.
  MeshObject(body, "Torso", MeshFactory::Cylinder(0.22f, 1.2f, 10), Color(0.3f, 0.35f, 0.25f),
             Vector3(0, 0.9f, 0));
  auto* look = player.GetComponent<FirstPersonCamera>();
  if (!look) look = &player.AddComponent<FirstPersonCamera>();
  look->playerBody = &body;

  GameObject* parts = screenArea.FindChild("MainScreenParts");
  // Without MainScreenParts the widgets go straight onto the screen area, and screen and
  // screenArea are then the same object.
  GameObject& screen = parts ? *parts : screenArea;
  TargetIndicator& sight = BuildSight(scene, *camera, screen, inProgress);

  // Launchers ride on the camera so the tube follows the view.
  const LauncherDesign launcherDesign;
  GameObject& launchers = camera->AddChild("MissileLaunchers");
  auto& select = launchers.AddComponent<SelectLauncherControl>();
  select.mainCameraGO = camera;
  // Exactly one launcher is active at the start, and the tones given to the sight below belong to
  // the same one. Change both together.
  BuildLauncher(launchers, "Igla", launcherDesign.igla).SetActive(true);
  BuildLauncher(launchers, "Stinger", launcherDesign.stinger).SetActive(false);
  GameObject& down = launchers.AddChild("lunchPointDown");
  down.transform().localPosition = launcherDesign.lunchPointDown;
  GameObject& up = launchers.AddChild("lunchPointUp");
  up.transform().localPosition = launcherDesign.lunchPointUp;
  // The controller's first store hand-over picks the saved launcher; start on the Igla's tones.
  if (GameObject* tones = launchers.FindChild("IglaLauncher/Sounds")) {
    // These pointers lead to the Igla's tones only; showing the other launcher without replacing
    // them would leave the sight on the wrong launcher's sounds.
    sight.AimingSound = tones->FindChild("SerchingTargetSound");
    sight.AimedSound = tones->FindChild("TargetFoundedSound");
  }

  if (!missiles.GetComponent<SelectAndLaunchRocket>())
    missiles.AddComponent<SelectAndLaunchRocket>();
  // This InProgress belongs to the missiles and is separate from the node of the same name under
  // EnemyTargets, which is the one handed to the templates.
  if (!missiles.FindChild("InProgress")) missiles.AddChild("InProgress");
  BuildMissileTemplate<IglaControl>(missiles, "Igla", inProgress);
  BuildMissileTemplate<StingerControl>(missiles, "Stinger", inProgress);

  // Readiness widgets, bottom right (missiles) and bottom left (systems).
  GameObject& loading = screen.AddChild("LoadingIndicator");
  // The missiles ready to fire sit just above the fire button, where the thumb rests.
  widgets::Rect(loading).Place({1, 0}, {-48, 226}, {170, 90});
  auto& pair = loading.AddComponent<RocketReloadingIndicatorsControl>();
  // The symbols are 30 high, at 10 and 48, so they fill 10 to 40 and 48 to 78 of the 90 px group,
  // with 8 px between them.
  pair.RocketLoadingIndicatorDownGO =
      &BuildMissileSymbol(loading, "RocketLoadingIndicatorDown", {-10, 10});
  pair.RocketLoadingIndicatorUpGO =
      &BuildMissileSymbol(loading, "RocketLoadingIndicatorUp", {-10, 48});
  // Only the lower symbol shows at first, like the single tube on the launcher.
  pair.RocketLoadingIndicatorUpGO->SetActive(false);
  // Each indicator is centred on its button's height and starts 10 px to the right of it. The HAWK
  // button covers y 200 to 252 and x 20 to 156; the 22 px indicator covers y 215 to 237 from x
  // 166.
  GameObject& antiHeliIndicator = BuildSystemIndicator(screen, "AntiHeliIndicator", {166, 215});
  GameObject& antiPlaneIndicator = BuildSystemIndicator(screen, "AntiPlaneIndicator", {166, 155});
  GameObject& radarIndicator = BuildSystemIndicator(screen, "RadarIndicator", {166, 95});

  // Buttons: they call ButtonsActions by name, as the scene's click events do.
  auto& buttons = screenArea.GetComponent<ButtonsActions>()
                      ? *screenArea.GetComponent<ButtonsActions>()
                      : screenArea.AddComponent<ButtonsActions>();
  // ScreenParts is the battle HUD alone. The pause panel hangs on screenArea instead, so hiding
  // the HUD leaves the panel visible as long as MainScreenParts exists.
  buttons.ScreenParts = &screen;
  const Color fireColor(0.86f, 0.16f, 0.10f, 0.62f), systemColor(0.10f, 0.16f, 0.22f, 0.72f),
      panelColor(0.06f, 0.09f, 0.12f, 0.86f), menuColor(0.16f, 0.30f, 0.42f, 0.95f);
  // The fire button: big, round and see-through, under the right thumb.
  HudButton(screen, "FireButton", hud::kRound, hud::kMissileUp, "FIRE", {1, 0}, {-44, 44},
            {176, 176}, fireColor, &buttons, "Fire", 24);
  // The rim is 8 px larger than the button and sits 4 px closer to the corner, so it stands out by
  // 4 px all round (40 to 224 against 44 to 220). It is drawn over the button and must let touches
  // through.
  Sprite(screen, "FireRim", hud::kRing, {1, 0}, {-40, 40}, {184, 184}, Color(1, 0.85f, 0.8f, 0.55f))
      .GetComponent<Image>()
      ->raycastTarget = false;
  GameObject& antiHeli = HudButton(screen, "AntiHeliBUT", hud::kPill, "", "HAWK", {0, 0}, {20, 200},
                                   {136, 52}, systemColor, &buttons, "StartAntiHeliTurret");
  GameObject& antiPlane =
      HudButton(screen, "AntiPlaneBUT", hud::kPill, "", "S-300", {0, 0}, {20, 140}, {136, 52},
                systemColor, &buttons, "StartAntiPlaneTurret");
  GameObject& radar = HudButton(screen, "RadarBUT", hud::kPill, "", "RADAR", {0, 0}, {20, 80},
                                {136, 52}, systemColor, &buttons, "StartRadar");
  HudButton(screen, "PauseButton", hud::kRound, hud::kPause, "", {1, 1}, {-52, -50}, {68, 68},
            systemColor, &buttons, "Pause");
  HudButton(screen, "StoreButton", hud::kRound, hud::kStore, "", {1, 1}, {-134, -50}, {68, 68},
            Color(0.85f, 0.55f, 0.10f, 0.85f), &buttons, "Store");

  // The panel's buttons are 58 high at steps of 68, leaving 10 px between them; the last one ends
  // at 380 of the 400 px. Another button needs a taller panel.
  GameObject& pause =
      Sprite(screenArea, "PausePanel", hud::kPanel, {0.5f, 0.5f}, {0, 0}, {480, 400}, panelColor);
  Label(pause, "Title", "PAUSE", {0.5f, 1}, {0, -46}, {300, 50}, 36, Color(0.95f, 0.85f, 0.4f, 1));
  HudButton(pause, "BackButton", hud::kPill, "", "BACK TO GAME", {0.5f, 1}, {0, -118}, {320, 58},
            Color(0.20f, 0.55f, 0.25f, 0.95f), &buttons, "BackToGame", 22);
  HudButton(pause, "RestartButton", hud::kPill, "", "RESTART", {0.5f, 1}, {0, -186}, {320, 58},
            menuColor, &buttons, "RestartCurrentScene", 22);
  // The reference is kept to rearrange the caption and add the note. The lookup of "Text" below is
  // not checked for null and relies on HudButton creating that child, which it does only for a
  // non-empty caption.
  GameObject& menuButton = HudButton(pause, "MenuButton", hud::kPill, "", "MAIN MENU", {0.5f, 1},
                                     {0, -254}, {320, 58}, menuColor, &buttons, "GameMenu", 22);
  // What leaving keeps, in small letters under the caption, which moves up to make room.
  widgets::Rect(*menuButton.FindChild("Text")).anchoredPosition = Vector2(0.0f, 10.0f);
  Label(menuButton, "LeaveNote", "", {0.5f, 0.0f}, {0, 3}, {300, 19}, 14,
        Color(1.0f, 0.86f, 0.45f, 1.0f))
      .gameObject()
      .AddComponent<LeaveBattleNote>();
  HudButton(pause, "QuitButton", hud::kPill, "", "QUIT", {0.5f, 1}, {0, -322}, {320, 58},
            Color(0.55f, 0.16f, 0.14f, 0.95f), &buttons, "ExitGame", 22);
  // Hidden once it is complete; the pointer handed to ButtonsActions is then the way to show it
  // again.
  pause.SetActive(false);
  buttons.PausePanel = &pause;
  // These three are optional: when an object is absent, the field keeps the value it had.
  if (GameObject* store = scene.Find("StorePanel")) buttons.StorePanel = store;
  if (GameObject* loader = scene.Find("SceneLoading")) buttons.SceneLoading = loader;
  if (GameObject* audio = scene.Find("AudioControl")) buttons.AudioControlObj = audio;

  GameObject* master = scene.Find("GameMaster");
  if (!master) {
    Log::Warning(
        "GameMaster not built before the player's weapons; the battle controller is not wired.");
    // By now the weapons, HUD and buttons are all built, so leaving here skips only the
    // GameActions wiring below.
    return;
  }
  auto* actions = master->GetComponent<GameActions>();
  if (!actions) actions = &master->AddComponent<GameActions>();
  // GameActions receives the very objects built above, so the launch points, buttons and
  // indicators it works with are those on screen. A widget that is rebuilt or replaced later has
  // to be assigned here again.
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
