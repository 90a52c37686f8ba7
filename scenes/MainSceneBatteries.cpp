// MainSceneBatteries.cpp -- the batteries and the radar: models, designer values, templates.
//
// Why the batteries stand where they do: the player looks north (+Z) from the post at the
// origin; a battery ahead and to the side is in view whenever the player faces the incoming
// aircraft, so the HAWK's head can be watched turning and firing and the S-300's tubes
// launching upright in their smoke. The second launchers mirror the first ones.
//
// clang-format off
// | battery | targetNames               | why                                                    |
// |---------|---------------------------|--------------------------------------------------------|
// | HAWK    | "MI-8", "KA-52"           | the helicopters: low (130-220) and slow, inside the    |
// |         |                           | HAWK's 400-4000 band for most of their route and under |
// |         |                           | its 30 degree elevation limit there                    |
// | S-300   | "MIG-31", "IL-76",        | the aeroplanes: high (420-1000) and fast; the S-300's  |
// |         | "TU-160"                  | 1000-10000 band takes them from the entry plane on and |
// |         |                           | its vertical start needs no elevation limit            |
// clang-format on
//
// The names are those of the aircraft objects that carry the flight path (the target list's
// entries), taken from the aircraft designs and sorted by the helicopter codes the bot also
// reads, so a renamed type cannot fall out of both lists.
#include "scenes/MainSceneBatteries.h"

#include <string>
#include <vector>

#include "battle/AircraftTypes.h"
#include "battle/GameActions.h"
#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/AudioStartPlaybackController.h"
#include "scenes/MainSceneDesign.h"
#include "scenes/SceneWidgets.h"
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

namespace cg {
namespace {

// [SECTION] designer values

struct BatteriesDesign {
  // Ground positions (y is put on the terrain) and headings of the launchers.
  Vector3 hawkOne{-30.0f, 0.0f, 52.0f}, hawkTwo{26.0f, 0.0f, 66.0f};
  Vector3 s300One{-68.0f, 0.0f, 95.0f}, s300Two{76.0f, 0.0f, 104.0f};
  Vector3 radar{14.0f, 0.0f, 125.0f};
  float hawkYaw = -90.0f;  // the head rests with its rails along the cart's +X: north
  float s300Yaw = 0.0f;
  float radarYaw = 200.0f;
  // The HAWK missile: 5 m long; the S-300's: 7 m, both easy to follow against the sky.
  float hawkLength = 5.0f, hawkRadius = 0.18f;
  float s300Length = 7.0f, s300Radius = 0.26f;
  float antennaSpeed = 60.0f;  // degrees per second while the radar highlights
  Color olive = Color(0.33f, 0.37f, 0.24f), darkOlive = Color(0.22f, 0.25f, 0.17f);
  Color missileWhite = Color(0.9f, 0.9f, 0.86f), rubber = Color(0.08f, 0.08f, 0.08f);
  Color sand = Color(0.62f, 0.58f, 0.45f);
};

std::vector<std::string> TargetNames(bool helicopters) {
  std::vector<std::string> names;
  for (const AircraftDesign& d : AircraftDesigns())
    if (IsHelicopterCode(AircraftCodeOf(d.aircraft)) == helicopters) names.emplace_back(d.aircraft);
  return names;
}

// [SECTION] small builders

using widgets::MeshObject;

GameObject& Empty(GameObject& parent, const std::string& name, Vector3 position,
                  Quaternion rotation = Quaternion::identity()) {
  GameObject& o = parent.AddChild(name);
  o.transform().localPosition = position;
  o.transform().localRotation = rotation;
  return o;
}

ParticleSystem& Effect(GameObject& parent, const std::string& name, ParticleKind kind,
                       Vector3 position = Vector3::zero()) {
  GameObject& o = parent.AddChild(name);
  o.transform().localPosition = position;
  auto& p = o.AddComponent<ParticleSystem>();
  p.ApplyKindDefaults(kind);
  p.kind = kind;
  return p;
}

AudioStartPlaybackController& Sound(GameObject& parent, const std::string& name,
                                    std::string_view clip, float volume) {
  GameObject& o = parent.AddChild(name);
  auto& source = o.AddComponent<AudioSource>();
  source.clip = ClipLibrary::Get(clip);
  source.volume = volume;
  source.spatialBlend = 1.0f;
  source.minDistance = 40.0f;
  source.maxDistance = 2000.0f;
  auto& player = o.AddComponent<AudioStartPlaybackController>();
  player.audioSource = &source;
  return player;
}

GameObject& Ground(Scene& scene, GameObject& parent, const std::string& name, Vector3 at,
                   float yaw) {
  (void)scene;
  GameObject& o = parent.AddChild(name);
  o.transform().localPosition = Vector3(at.x, DesignedTerrainHeight(at.x, at.z), at.z);
  o.transform().localRotation = Quaternion::Euler(0.0f, yaw, 0.0f);
  return o;
}

void Wheels(GameObject& body, float halfTrack, std::initializer_list<float> axles, Color color) {
  auto wheel = MeshFactory::Cylinder(0.55f, 0.4f, 14);
  int n = 0;
  for (float x : axles)
    for (float side : {-1.0f, 1.0f})
      MeshObject(body, "Wheel" + std::to_string(n++), wheel, color,
                 Vector3(x, 0.55f, side * halfTrack), Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

// [SECTION] missile templates

// The shoulder missiles' parts, at battery size: marker, body, flame, trail, burst, launch sound.
template <class M>
M& BuildMissileTemplate(GameObject& missiles, const std::string& name, const std::string& body,
                        float length, float radius, GameObject* inProgress) {
  const BatteriesDesign d;
  GameObject& m = missiles.AddChild(name);
  GameObject& aim =
      MeshObject(m, names::kAimPoint, MeshFactory::Sphere(3.0f, 8, 6), Color(1, 0, 0, 0.6f));
  aim.SetActive(false);
  GameObject& b = m.AddChild(body);
  MeshObject(b, "Body", MeshFactory::Fuselage(length, radius, 0.15f, 0.1f, 0.8f, 10),
             d.missileWhite, Vector3(0, 0, -length * 0.5f));
  auto fin = MeshFactory::Box({radius * 5.0f, 0.04f, length * 0.12f});
  MeshObject(b, "FinsH", fin, d.missileWhite, Vector3(0, 0, -length * 0.9f));
  MeshObject(b, "FinsV", fin, d.missileWhite, Vector3(0, 0, -length * 0.9f),
             Quaternion::Euler(0, 0, 90));
  b.SetActive(false);  // the template shows nothing; a launch or a rail shows the copy's body

  ParticleSystem& flame =
      Effect(m, names::kRocketFire, ParticleKind::Flame, Vector3(0, 0, -length));
  flame.transform().localRotation = Quaternion::Euler(0, 180, 0);  // the flame trails behind
  flame.startSize *= 2.5f;
  ParticleSystem& trail =
      Effect(m, names::kRocketTail, ParticleKind::Trail, Vector3(0, 0, -length));
  trail.emissionRateOverDistance = 0.3f;
  trail.startSize *= 2.0f;
  Effect(m, names::kWFX_ExplosiveSmoke, ParticleKind::Explosion).startSize *= 1.5f;
  Sound(m, names::kLaunchSound, ClipLibrary::kMissileLaunch, 1.0f);

  auto& control = m.AddComponent<M>();
  control.enemyTargetsParent = inProgress;
  control.rocketDamage = 100.0f;
  return control;
}

// [SECTION] HAWK

// A trailer with a turntable; the head carries three missiles on rails along its +X.
GameObject& BuildHawk(Scene& scene, GameObject& turrets, const std::string& name, Vector3 at,
                      GameObject* inProgress) {
  const BatteriesDesign d;
  GameObject& launcher = Ground(scene, turrets, name, at, d.hawkYaw);
  launcher.AddComponent<HAWKSystemControl>();
  GameObject& cart = launcher.AddChild(names::kCart);
  auto& nav = cart.AddComponent<HAWKNavigationControl>();
  nav.enemyTargetsParent = inProgress;
  nav.targetNames = TargetNames(true);
  cart.AddComponent<HAWKHorVertRotControl>();
  cart.AddComponent<HAWKSpawnDestroymissilesInCheckpoints>();

  GameObject& trailer = cart.AddChild("Trailer");
  MeshObject(trailer, "Chassis", MeshFactory::Box({5.5f, 0.35f, 2.2f}), d.darkOlive,
             Vector3(0, 1.05f, 0));
  MeshObject(trailer, "Drawbar", MeshFactory::Box({2.2f, 0.15f, 0.2f}), d.darkOlive,
             Vector3(-3.7f, 0.9f, 0));
  MeshObject(trailer, "Pedestal", MeshFactory::Cylinder(0.6f, 1.0f, 16), d.olive,
             Vector3(0, 1.7f, 0));
  Wheels(trailer, 1.05f, {-1.2f, 1.2f}, d.rubber);
  Sound(cart, names::kRotationSound, ClipLibrary::kElectricMotor, 0.5f).PlayRepeat = false;

  GameObject& yawRotor = Empty(cart, names::kHorisontalRotContainer, Vector3(0, 2.2f, 0));
  GameObject& turret = yawRotor.AddChild(names::kHorisontalRot);
  MeshObject(turret, "Turntable", MeshFactory::Cylinder(1.0f, 0.3f, 20), d.olive);
  MeshObject(turret, "CheekLeft", MeshFactory::Box({0.8f, 1.0f, 0.15f}), d.olive,
             Vector3(0, 0.6f, 0.75f));
  MeshObject(turret, "CheekRight", MeshFactory::Box({0.8f, 1.0f, 0.15f}), d.olive,
             Vector3(0, 0.6f, -0.75f));
  GameObject& pitchRotor = Empty(turret, names::kVerticalRotContainer, Vector3(0, 1.0f, 0));
  MeshObject(pitchRotor, "Trunnion", MeshFactory::Cylinder(0.18f, 1.5f, 10), d.darkOlive,
             Vector3::zero(), Quaternion::Euler(90, 0, 0));
  GameObject& handler = pitchRotor.AddChild(names::kRocketHandler);
  // Left, centre and right as seen from behind the rails (facing +X, left is +Z); the
  // centre rail rides on top.
  struct Rail {
    const char* point;
    Vector3 at;
  };
  const Rail rails[] = {{names::kSpawnPointLeft, {2.6f, 0.0f, 0.55f}},
                        {names::kSpawnPointCenter, {2.6f, 0.55f, 0.0f}},
                        {names::kSpawnPointRight, {2.6f, 0.0f, -0.55f}}};
  auto beam = MeshFactory::Box({5.2f, 0.12f, 0.16f});
  for (const Rail& r : rails) {
    MeshObject(handler, std::string(r.point) + "Rail", beam, d.darkOlive,
               Vector3(0.0f, r.at.y - 0.25f, r.at.z));
    Empty(handler, r.point, r.at, Quaternion::Euler(0, 90, 0));  // forward along the rails
  }
  return launcher;
}

// [SECTION] S-300

// A truck with four upright tubes behind its cab; each tube top is a launch point with a puff.
GameObject& BuildS300(Scene& scene, GameObject& turrets, const std::string& name, Vector3 at) {
  const BatteriesDesign d;
  GameObject& launcher = Ground(scene, turrets, name, at, d.s300Yaw);
  launcher.AddComponent<S300SystemControl>();
  GameObject& ready = launcher.AddChild(names::kS300_Redy);
  auto& nav = ready.AddComponent<S300NavigationControl>();
  nav.targetNames = TargetNames(false);
  ready.AddComponent<S300SpawnDestroymissilesInCheckpoints>();

  GameObject& truck = ready.AddChild("Truck");
  MeshObject(truck, "Frame", MeshFactory::Box({11.0f, 0.5f, 2.6f}), d.darkOlive,
             Vector3(0, 1.3f, 0));
  MeshObject(truck, "Cab", MeshFactory::Box({2.4f, 2.0f, 2.6f}), d.olive, Vector3(4.6f, 2.5f, 0));
  MeshObject(truck, "Windscreen", MeshFactory::Box({0.05f, 0.8f, 2.2f}), Color(0.2f, 0.3f, 0.35f),
             Vector3(5.81f, 2.9f, 0));
  Wheels(truck, 1.2f, {-3.8f, -2.2f, 0.4f, 4.2f}, d.rubber);
  MeshObject(truck, "TubeRack", MeshFactory::Box({4.4f, 0.6f, 2.6f}), d.olive,
             Vector3(-1.8f, 1.85f, 0));

  GameObject& points = ready.AddChild(names::kSpawnPoints);
  GameObject& puffs = ready.AddChild("StartPuffs");
  const char* pointNames[] = {names::kSpawnPointOne, names::kSpawnPointTwo, names::kSpawnPointThree,
                              names::kSpawnPointFour};
  const char* puffNames[] = {"StartPuffOne", "StartPuffTwo", "StartPuffThree", "StartPuffFour"};
  const float tubeHeight = 7.5f;
  auto tube = MeshFactory::Cylinder(0.55f, tubeHeight, 18);
  for (int i = 0; i < 4; ++i) {
    Vector3 base(-3.0f + 1.3f * static_cast<float>(i % 2), 2.15f, i < 2 ? 0.62f : -0.62f);
    MeshObject(truck, std::string("Tube") + std::to_string(i + 1), tube, d.sand,
               base + Vector3(0, tubeHeight * 0.5f, 0));
    MeshObject(truck, std::string("Cap") + std::to_string(i + 1),
               MeshFactory::Cylinder(0.6f, 0.15f, 18), d.darkOlive,
               base + Vector3(0, tubeHeight, 0));
    Vector3 top = base + Vector3(0, tubeHeight + 0.3f, 0);
    Empty(points, pointNames[i], top, Quaternion::Euler(-90, 0, 0));  // forward straight up
    ParticleSystem& puff = Effect(puffs, puffNames[i], ParticleKind::Puff, top);
    puff.startSize *= 4.0f;
    puff.gameObject().SetActive(false);
  }
  return launcher;
}

// [SECTION] radar

// A tracked carrier with a command cabin and a dish on a mast that spins while it highlights.
GameObject& BuildRadar(Scene& scene, GameObject& turrets) {
  const BatteriesDesign d;
  GameObject& radar = Ground(scene, turrets, names::kRadarTrack, d.radar, d.radarYaw);
  radar.AddComponent<RadarSystemControl>();

  GameObject& track = radar.AddChild(names::kTrack);
  MeshObject(track, "Hull", MeshFactory::Box({3.2f, 1.4f, 7.0f}), d.olive, Vector3(0, 1.3f, 0));
  MeshObject(track, "TrackLeft", MeshFactory::Box({0.7f, 1.1f, 7.4f}), d.rubber,
             Vector3(-1.8f, 0.55f, 0));
  MeshObject(track, "TrackRight", MeshFactory::Box({0.7f, 1.1f, 7.4f}), d.rubber,
             Vector3(1.8f, 0.55f, 0));

  GameObject& antenna = Empty(radar, names::kAntena, Vector3(0, 2.0f, -1.5f));
  auto& spinner = antenna.AddComponent<RotatiomAroundY>();
  spinner.speed = d.antennaSpeed;
  MeshObject(antenna, "Mast", MeshFactory::Cylinder(0.2f, 3.0f, 10), d.darkOlive,
             Vector3(0, 1.5f, 0));
  MeshObject(antenna, "Dish", MeshFactory::Cone(2.2f, 0.9f, 24), Color(0.8f, 0.82f, 0.78f),
             Vector3(0, 3.6f, 0.3f), Quaternion::Euler(-70, 0, 0));
  MeshObject(antenna, "Feed", MeshFactory::Cylinder(0.06f, 1.6f, 6), d.darkOlive,
             Vector3(0, 3.9f, 1.0f), Quaternion::Euler(20, 0, 0));

  GameObject& centre = radar.AddChild(names::kComandCenter);
  centre.transform().localPosition = Vector3(0, 2.0f, 2.0f);
  MeshObject(centre, "Cabin", MeshFactory::Box({2.6f, 1.6f, 2.4f}), d.darkOlive,
             Vector3(0, 0.8f, 0));
  auto& nav = centre.AddComponent<RadarNavigationControl>();
  nav.rotatiomAroundY = &spinner;
  nav.audioStartPlaybackController = &Sound(centre, "RadarSound", ClipLibrary::kRadarSweep, 0.5f);
  return radar;
}

}  // namespace

void BuildMainSceneBatteries(Scene& scene) {
  GameObject* enemyTargets = scene.Find(names::kEnemyTargets);
  GameObject* inProgress = enemyTargets ? enemyTargets->FindChild(names::kInProgress) : nullptr;
  GameObject* missiles = scene.Find(names::kMissiles);
  if (!inProgress || !missiles) {
    Log::Warning("EnemyTargets/InProgress or Missiles not built before the batteries.");
    return;
  }
  const BatteriesDesign d;
  if (!missiles->GetComponent<SelectAndLaunchRocket>())
    missiles->AddComponent<SelectAndLaunchRocket>();
  if (!missiles->FindChild(names::kInProgress)) missiles->AddChild(names::kInProgress);
  BuildMissileTemplate<HAWKMissileControl>(*missiles, names::kHAWKMissile, names::kHAWKMissile,
                                           d.hawkLength, d.hawkRadius, inProgress);
  BuildMissileTemplate<S300MissileControl>(*missiles, names::kS300Missile, names::kSA_10,
                                           d.s300Length, d.s300Radius, inProgress);

  GameObject& turrets = scene.CreateObject(names::kTurretsSystem);
  BuildHawk(scene, turrets, names::kHAWK_one, d.hawkOne, inProgress);
  BuildHawk(scene, turrets, names::kHAWK_two, d.hawkTwo, inProgress);
  BuildS300(scene, turrets, names::kS300_one, d.s300One)
      .FindChild(names::kS300_Redy)
      ->GetComponent<S300NavigationControl>()
      ->enemyTargetsParent = inProgress;
  BuildS300(scene, turrets, names::kS300_two, d.s300Two)
      .FindChild(names::kS300_Redy)
      ->GetComponent<S300NavigationControl>()
      ->enemyTargetsParent = inProgress;
  BuildRadar(scene, turrets);
  // Added after the launchers, so the fronts find them whichever starts first.
  turrets.AddComponent<HAWKAllSystemsControl>();
  turrets.AddComponent<S300AllSystemsControl>();
  turrets.AddComponent<RadarAllSystemsControl>();

  if (GameObject* master = scene.Find(names::kGameMaster))
    if (auto* actions = master->GetComponent<GameActions>()) actions->TurretsSystemGO = &turrets;
}

}  // namespace cg
