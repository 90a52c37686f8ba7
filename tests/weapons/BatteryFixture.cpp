// BatteryFixture.cpp -- builds the batteries' part of the battle scene for the weapon tests.
#include "tests/weapons/BatteryFixture.h"

#include <cmath>

#include "battle/ObjectParams.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "names/SceneNames.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "weapons/FrameLODSelect.h"
#include "weapons/HAWKAllSystemsControl.h"
#include "weapons/HAWKHorVertRotControl.h"
#include "weapons/HAWKMissileControl.h"
#include "weapons/HAWKNavigationControl.h"
#include "weapons/HAWKSpawnDestroymissilesInCheckpoints.h"
#include "weapons/HAWKSystemControl.h"
#include "weapons/RadarAllSystemsControl.h"
#include "weapons/RadarNavigationControl.h"
#include "weapons/RadarSystemControl.h"
#include "weapons/RotatiomAroundY.h"
#include "weapons/S300AllSystemsControl.h"
#include "weapons/S300MissileControl.h"
#include "weapons/S300NavigationControl.h"
#include "weapons/S300SpawnDestroymissilesInCheckpoints.h"
#include "weapons/S300SystemControl.h"
#include "weapons/SelectAndLaunchRocket.h"
#include "weapons/SetTargetFrame.h"
#include "weapons/TargetFrameContloller.h"

namespace cg_test {

namespace {

// Builds a scene with missile templates, one working HAWK and one S-300 launcher, a radar and the
// target-frame overlay, then lets tests add aircraft and run time. The constructor installs the
// simulated clock, assembles the objects with their controls and keeps pointers to the parts that
// tests drive. Templates, both navigation controls and added aircraft share one InProgress object,
// which is how aircraft and weapons meet. Time should pass through Step or StepSeconds, because
// they move the wall clock and the world together.
template <class M>
void BatteryMissile(GameObject& missiles, const std::string& name, const std::string& body,
                    GameObject* inProgress) {
  GameObject& m = missiles.AddChild(name);
  m.AddChild(names::kAimPoint).SetActive(false);
  m.AddChild(body).SetActive(false);
  m.AddChild(names::kRocketFire).AddComponent<ParticleSystem>();
  m.AddChild(names::kRocketTail).AddComponent<ParticleSystem>();
  m.AddChild(names::kWFX_ExplosiveSmoke).AddComponent<ParticleSystem>();
  m.AddChild(names::kLaunchSound);
  // The control goes on last, when the children it may look up by name already exist. Both
  // templates get the same aircraft container that AddAircraft fills.
  m.AddComponent<M>().enemyTargetsParent = inProgress;
}

// Returns the object's existing RectTransform or adds one, so repeated calls, as for the frame
// below, keep configuring the same rectangle.
RectTransform& RectOf(GameObject& g) {
  if (auto* r = g.GetComponent<RectTransform>()) return *r;
  return g.AddComponent<RectTransform>();
}

}  // namespace

BatteryFixture::BatteryFixture() {
  // The clock is installed before any component is created, so none can read another time source
  // while the scene is built.
  SetWallClock(&clock);
  aircraftLauncher = &enemyTargets->AddComponent<SelectAndLaunchAircraft>();

  GameObject& player = scene->CreateObject(names::kPlayer);
  GameObject& eye = player.AddChild(names::kMainCamera);
  camera = &eye.AddComponent<Camera>();
  camera->isMainCamera = true;
  camera->farClipPlane = 20000.0f;

  GameObject& screen = scene->CreateObject(names::kScreenArea);
  RectOf(screen);
  screen.AddComponent<Canvas>();
  GameObject& parts = screen.AddChild(names::kMainScreenParts);
  RectOf(parts).Stretch();
  frames = &parts.AddChild(names::kTargetFrames);
  RectOf(*frames).Stretch();
  frames->AddComponent<SetTargetFrame>();
  RectOf(frames->AddChild(names::kInProgress)).Stretch();
  GameObject& frameTemplate = frames->AddChild(names::kTargetFrame);
  RectOf(frameTemplate).Stretch();
  frameTemplate.AddComponent<TargetFrameContloller>();
  GameObject& frame = frameTemplate.AddChild(names::kFrame);
  RectOf(frame).Place({0, 0}, {0, 0}, {64, 64});
  RectOf(frame).pivot = {0.5f, 0.5f};
  auto& lod = frame.AddComponent<FrameLODSelect>();
  lod.distanceLOD0 = 1500.0f;
  lod.distanceLOD1 = 4000.0f;
  // The two distances above divide the range between these three pictures, one for each level of
  // detail.
  for (const char* name : {names::kFrameLOD0, names::kFrameLOD1, names::kFrameLOD2}) {
    GameObject& picture = frame.AddChild(name);
    RectOf(picture).Stretch();
    picture.AddComponent<RawImage>();
  }
  RectOf(frame.AddChild(names::kTargetName)).Place({0.5f, 0}, {0, -12}, {160, 22});
  frame.FindChild(names::kTargetName)->AddComponent<Text>();
  // Switched off only once its children are complete: this is the template, not a frame for a
  // particular aircraft.
  frameTemplate.SetActive(false);

  missiles = &scene->CreateObject(names::kMissiles);
  missiles->AddComponent<SelectAndLaunchRocket>();
  missilesInProgress = &missiles->AddChild(names::kInProgress);
  BatteryMissile<HAWKMissileControl>(*missiles, names::kHAWKMissile, names::kHAWKMissile,
                                     inProgress);
  BatteryMissile<S300MissileControl>(*missiles, names::kS300Missile, names::kSA_10, inProgress);

  turrets = &scene->CreateObject(names::kTurretsSystem);
  // HAWK_one at the origin, resting with its rails along +Z, as in the battle scene.
  GameObject& hawkOne = turrets->AddChild(names::kHAWK_one);
  hawkOne.AddComponent<HAWKSystemControl>();
  GameObject& cart = hawkOne.AddChild(names::kCart);
  // This turn carries the cart's local +X to world +Z. The spawn points below turn back by +90, so
  // a missile resting on them faces +Z.
  cart.transform().localRotation = Quaternion::Euler(0, -90, 0);
  hawkNav = &cart.AddComponent<HAWKNavigationControl>();
  hawkNav->enemyTargetsParent = inProgress;
  hawkNav->targetNames = {"MI-8", "KA-52"};
  hawkHead = &cart.AddComponent<HAWKHorVertRotControl>();
  hawkRails = &cart.AddComponent<HAWKSpawnDestroymissilesInCheckpoints>();
  cart.AddChild(names::kRotationSound);
  GameObject& yaw = cart.AddChild(names::kHorisontalRotContainer);
  yaw.transform().localPosition = Vector3(0, 2, 0);
  // Yaw, pitch and rails are nested in that order, so a turn of either container carries the spawn
  // points with it.
  GameObject& pitch = yaw.AddChild(names::kHorisontalRot).AddChild(names::kVerticalRotContainer);
  GameObject& handler = pitch.AddChild(names::kRocketHandler);
  const char* points[] = {names::kSpawnPointLeft, names::kSpawnPointCenter,
                          names::kSpawnPointRight};
  for (int i = 0; i < 3; ++i) {
    GameObject& p = handler.AddChild(points[i]);
    // With the cart's turn, 2.6 along local X lies ahead in world Z and positive local Z lies to
    // the left. At rest the left point is at (-0.55, 2, 2.6), the centre one at (0, 2.55, 2.6) and
    // the right one at (0.55, 2, 2.6).
    p.transform().localPosition = Vector3(2.6f, i == 1 ? 0.55f : 0.0f, 0.55f * float(1 - i));
    p.transform().localRotation = Quaternion::Euler(0, 90, 0);
  }
  // Only a named object without controls or rails, like S300_two below; the tests work with the
  // first launcher of each kind.
  turrets->AddChild(names::kHAWK_two);

  GameObject& s300One = turrets->AddChild(names::kS300_one);
  s300One.transform().localPosition = Vector3(50, 0, 0);
  s300One.AddComponent<S300SystemControl>();
  GameObject& ready = s300One.AddChild(names::kS300_Redy);
  s300Nav = &ready.AddComponent<S300NavigationControl>();
  s300Nav->enemyTargetsParent = inProgress;
  s300Nav->targetNames = {"MIG-31", "IL-76", "TU-160"};
  s300Slots = &ready.AddComponent<S300SpawnDestroymissilesInCheckpoints>();
  GameObject& spawn = ready.AddChild(names::kSpawnPoints);
  GameObject& puffs = ready.AddChild("StartPuffs");
  const char* slots[] = {"One", "Two", "Three", "Four"};
  for (int i = 0; i < 4; ++i) {
    // Spawn point and puff share a suffix, so slot One has SpawnPointOne and StartPuffOne. In
    // world space the slots stand at x 50, 51, 52 and 53, at height 8.
    GameObject& p = spawn.AddChild(std::string("SpawnPoint") + slots[i]);
    p.transform().localPosition = Vector3(float(i), 8, 0);
    puffs.AddChild(std::string("StartPuff") + slots[i]).AddComponent<ParticleSystem>();
  }
  turrets->AddChild(names::kS300_two);

  GameObject& radarTrack = turrets->AddChild(names::kRadarTrack);
  radarTrack.AddComponent<RadarSystemControl>();
  GameObject& antenna = radarTrack.AddChild(names::kAntena);
  auto& spinner = antenna.AddComponent<RotatiomAroundY>();
  radarTrack.AddChild(names::kTrack);
  radarNav = &radarTrack.AddChild(names::kComandCenter).AddComponent<RadarNavigationControl>();
  radarNav->rotatiomAroundY = &spinner;

  // The battery-wide controls join the parent after both launchers and the radar exist beneath it.
  hawk = &turrets->AddComponent<HAWKAllSystemsControl>();
  s300 = &turrets->AddComponent<S300AllSystemsControl>();
  radar = &turrets->AddComponent<RadarAllSystemsControl>();
  // The qualified call runs the base class's step, bypassing the clock advance in Step below, so
  // the scene gets a first frame before a test acts.
  WeaponsFixture::Step(1);
}

BatteryFixture::~BatteryFixture() {
  // The destructor body runs before members are destroyed, so the global clock pointer is cleared
  // while the clock it refers to still exists.
  SetWallClock(nullptr);
}

// Creates the container first, lets AddTarget make the aircraft, then moves it inside. "MI-8" ends
// up in "MI-8_Conteiner". The two display flags are copied from the launcher at this moment, so a
// test that wants other values must set them on the launcher beforehand.
TrajectoryCreator& BatteryFixture::AddAircraft(const std::string& name, Vector3 position,
                                               Vector3 velocity) {
  GameObject& container = inProgress->AddChild(name + "_Conteiner");
  auto& params = container.AddComponent<ObjectParams>();
  params.ObjectWithSphereName = name;
  TrajectoryCreator& path = AddTarget(name, position, velocity);
  path.gameObject().SetParent(&container, true);
  path.canShowTargetingFrame = aircraftLauncher->canTrackMissiles;
  path.showeTrgetInFrame = aircraftLauncher->aimToFrameAllTargets;
  return path;
}

void BatteryFixture::Step(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the world, so components see the new time during the frame. The
    // advance is rounded to whole milliseconds: a dt of 0.02 gives 20 ms, while 1/60 would give 17
    // ms and drift from world time by 20 ms over 60 frames.
    clock.AdvanceMs(static_cast<std::int64_t>(std::lround(dt * 1000.0)));
    world.Step(dt);
  }
}

void BatteryFixture::StepSeconds(double seconds) {
  // Rounding to the nearest frame keeps a quotient such as 48.9999 from losing a frame, as
  // truncation would.
  Step(static_cast<int>(std::lround(seconds / dt)));
}

}  // namespace cg_test
