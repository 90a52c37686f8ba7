// MainSceneModels.cpp -- aircraft models from procedural meshes, their effects and sounds; the
// terrain and the capital.
//
// [SECTION] helpers  [SECTION] aircraft bodies  [SECTION] templates  [SECTION] world
#include "scenes/MainSceneModels.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/AirCraftSpawnControl.h"
#include "battle/AircraftParts.h"
#include "battle/ExplosionSoundControl.h"
#include "battle/IL76Control.h"
#include "battle/KA52Control.h"
#include "battle/KA52DownRotor.h"
#include "battle/KA52UpRotor.h"
#include "battle/MI8Control.h"
#include "battle/MI8MainRotorControl.h"
#include "battle/MI8SecRotorControl.h"
#include "battle/MIG31Control.h"
#include "battle/ObjectParams.h"
#include "battle/SpeedAndAccelerationCalculator.h"
#include "battle/TU160Control.h"
#include "battle/TrajectoryCreator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"
#include "presentation/SoundControl.h"

namespace cg {

// [SECTION] helpers

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

MeshPart Part(MeshPtr mesh, Vector3 position, Color color,
              Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one()) {
  MeshPart p;
  p.mesh = std::move(mesh);
  p.position = position;
  p.rotation = rotation;
  p.scale = scale;
  p.useColor = true;
  p.color = color;
  return p;
}

// Cylinders run along +Y; this lays one along +Z.
Quaternion AlongZ() {
  return Quaternion::Euler(90.0f, 0.0f, 0.0f);
}

GameObject& MeshChild(GameObject& parent, const std::string& name, MeshPtr mesh, Vector3 position,
                      Color color = Color::white()) {
  GameObject& g = parent.AddChild(name);
  g.transform().localPosition = position;
  auto& r = g.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  return g;
}

GameObject& Effect(GameObject& parent, const std::string& name, ParticleKind kind, Vector3 position,
                   float size, bool active) {
  GameObject& g = parent.AddChild(name);
  g.transform().localPosition = position;
  auto& ps = g.AddComponent<ParticleSystem>();
  ps.ApplyKindDefaults(kind);
  ps.startSize *= size;
  ps.startSpeed *= std::sqrt(size);
  ps.shapeRadius *= size;
  g.SetActive(active);
  return g;
}

// An exhaust flame pointing backwards, emitted in the engine's own space so it stays on the
// nozzle at any speed. Off until the flight lights it.
GameObject& Flame(GameObject& engines, const std::string& name, Vector3 position, float size) {
  GameObject& g = Effect(engines, name, ParticleKind::Flame, position, size, false);
  g.transform().localRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
  g.GetComponent<ParticleSystem>()->simulateInWorldSpace = false;
  auto& glow = MeshChild(g, "Glow", MeshFactory::Cone(0.5f * size, 2.5f * size, 10),
                         Vector3::zero(), Color(1.0f, 0.6f, 0.2f, 0.8f));
  glow.transform().localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
  glow.GetComponent<MeshRenderer>()->emissive = true;
  return g;
}

// The burning wreck: flames rising from the airframe and dark smoke above them.
void WreckFire(GameObject& parts, float size) {
  GameObject& fire =
      Effect(parts, kFireEffectName, ParticleKind::Fire, Vector3::zero(), size, false);
  fire.transform().localRotation = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
  fire.GetComponent<ParticleSystem>()->emissionRate = 45.0f;
  GameObject& smoke =
      Effect(fire, "FireSmoke", ParticleKind::Smoke, Vector3(0, 0, 1.5f * size), size * 1.5f, true);
  smoke.GetComponent<ParticleSystem>()->startColor = Color(0.1f, 0.1f, 0.1f, 0.85f);
}

}  // namespace

// [SECTION] aircraft bodies

namespace {

const Color kOlive(0.34f, 0.40f, 0.26f);
const Color kDarkGreen(0.22f, 0.27f, 0.20f);
const Color kGrey(0.55f, 0.58f, 0.62f);
const Color kDarkGrey(0.18f, 0.19f, 0.21f);
const Color kWhite(0.88f, 0.89f, 0.90f);
const Color kGlass(0.20f, 0.35f, 0.45f);

MeshPtr Mi8Body() {
  std::vector<MeshPart> p;
  p.push_back(Part(MeshFactory::Fuselage(12.0f, 1.35f, 0.22f, 0.25f, 0.55f), {0, 0, 1.5f}, kOlive));
  p.push_back(Part(MeshFactory::Cylinder(0.45f, 9.0f, 10), {0, 0.5f, -7.5f}, kOlive, AlongZ()));
  p.push_back(Part(MeshFactory::Box({1.8f, 1.0f, 5.5f}), {0, 1.45f, 1.0f}, kDarkGreen));
  p.push_back(Part(MeshFactory::Plate(0.15f, 2.2f, 2.4f), {0, 1.5f, -11.5f}, kOlive,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Sphere(0.9f, 10, 8), {0, -0.1f, 7.0f}, kGlass));
  p.push_back(Part(MeshFactory::Box({0.25f, 0.9f, 0.25f}), {1.2f, -1.5f, 2.0f}, kDarkGrey));
  p.push_back(Part(MeshFactory::Box({0.25f, 0.9f, 0.25f}), {-1.2f, -1.5f, 2.0f}, kDarkGrey));
  p.push_back(Part(MeshFactory::Cylinder(0.25f, 0.6f, 8), {0, 2.0f, 0.5f}, kDarkGrey));
  return MeshFactory::Combine(p);
}

MeshPtr Ka52Body() {
  std::vector<MeshPart> p;
  p.push_back(
      Part(MeshFactory::Fuselage(10.0f, 1.05f, 0.3f, 0.35f, 0.35f), {0, 0, 0.5f}, kDarkGrey));
  p.push_back(Part(MeshFactory::Cylinder(0.35f, 5.0f, 10), {0, 0.3f, -5.5f}, kDarkGrey, AlongZ()));
  p.push_back(Part(MeshFactory::Wing(4.6f, 1.2f, 0.8f, 0.15f, 0.2f), {0, -0.2f, 0}, kDarkGreen));
  p.push_back(Part(MeshFactory::Plate(0.12f, 1.6f, 2.0f), {0, 1.1f, -7.8f}, kDarkGrey,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Wing(2.8f, 1.0f, 0.6f, 0.1f, 0.3f), {0, 0.3f, -7.6f}, kDarkGrey));
  p.push_back(Part(MeshFactory::Sphere(0.75f, 10, 8), {0, 0.35f, 3.6f}, kGlass));
  p.push_back(Part(MeshFactory::Cylinder(0.22f, 1.6f, 8), {0, 1.8f, 0}, kDarkGrey));
  return MeshFactory::Combine(p);
}

MeshPtr Mig31Body() {
  std::vector<MeshPart> p;
  p.push_back(Part(MeshFactory::Fuselage(21.0f, 1.2f, 0.25f, 0.15f, 0.8f), {0, 0, 0}, kGrey));
  p.push_back(Part(MeshFactory::Wing(13.4f, 6.0f, 1.8f, 0.3f, 4.2f), {0, -0.1f, -2.5f}, kGrey));
  p.push_back(Part(MeshFactory::Wing(8.6f, 3.0f, 1.2f, 0.2f, 2.0f), {0, 0.1f, -8.5f}, kGrey));
  p.push_back(Part(MeshFactory::Plate(0.15f, 3.4f, 3.0f), {1.4f, 1.8f, -8.0f}, kGrey,
                   Quaternion::Euler(0, 0, 80.0f)));
  p.push_back(Part(MeshFactory::Plate(0.15f, 3.4f, 3.0f), {-1.4f, 1.8f, -8.0f}, kGrey,
                   Quaternion::Euler(0, 0, 100.0f)));
  p.push_back(Part(MeshFactory::Sphere(0.6f, 10, 8), {0, 0.7f, 6.0f}, kGlass,
                   Quaternion::identity(), {1.0f, 0.7f, 2.2f}));
  p.push_back(Part(MeshFactory::Cylinder(0.7f, 1.2f, 10), {0.75f, 0, -10.2f}, kDarkGrey, AlongZ()));
  p.push_back(
      Part(MeshFactory::Cylinder(0.7f, 1.2f, 10), {-0.75f, 0, -10.2f}, kDarkGrey, AlongZ()));
  return MeshFactory::Combine(p);
}

MeshPtr Il76Body() {
  std::vector<MeshPart> p;
  p.push_back(Part(MeshFactory::Fuselage(44.0f, 2.6f, 0.12f, 0.3f, 0.3f), {0, 0, 0}, kGrey));
  p.push_back(Part(MeshFactory::Wing(50.0f, 8.0f, 3.0f, 0.5f, 5.0f), {0, 2.2f, 1.0f}, kGrey));
  p.push_back(Part(MeshFactory::Plate(0.3f, 8.0f, 7.0f), {0, 5.5f, -19.0f}, kGrey,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Wing(17.0f, 4.0f, 2.0f, 0.3f, 1.5f), {0, 9.0f, -20.5f}, kGrey));
  for (float x : {-15.0f, -8.5f, 8.5f, 15.0f})
    p.push_back(Part(MeshFactory::Cylinder(0.9f, 5.0f, 10), {x, 0.9f, 1.5f}, kDarkGrey, AlongZ()));
  p.push_back(Part(MeshFactory::Sphere(1.5f, 10, 8), {0, -0.6f, 20.5f}, kGlass));
  return MeshFactory::Combine(p);
}

MeshPtr Tu160Body() {
  std::vector<MeshPart> p;
  p.push_back(Part(MeshFactory::Fuselage(52.0f, 2.4f, 0.2f, 0.25f, 0.3f), {0, 0, 0}, kWhite));
  p.push_back(Part(MeshFactory::Wing(50.0f, 16.0f, 3.0f, 0.5f, 15.0f), {0, 0.2f, -1.0f}, kWhite));
  p.push_back(Part(MeshFactory::Plate(0.3f, 9.0f, 8.0f), {0, 5.2f, -22.0f}, kWhite,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Wing(13.0f, 5.0f, 2.0f, 0.3f, 2.5f), {0, 8.0f, -23.0f}, kWhite));
  for (float x : {-3.2f, 3.2f})
    p.push_back(Part(MeshFactory::Box({2.6f, 1.8f, 10.0f}), {x, -2.0f, -12.0f}, kGrey));
  p.push_back(Part(MeshFactory::Sphere(1.0f, 10, 8), {0, 1.0f, 20.0f}, kGlass,
                   Quaternion::identity(), {1.0f, 0.6f, 2.5f}));
  return MeshFactory::Combine(p);
}

// The models' parts, named as the type behaviours look them up.
void BuildParts(GameObject& parts, const AircraftDesign& d) {
  const float s = d.modelScale;
  parts.transform().localScale = Vector3(s, s, s);
  switch (d.kind) {
    case AircraftKind::Mi8: {
      MeshChild(parts, "Body", Mi8Body(), Vector3::zero());
      GameObject& main = MeshChild(parts, "MainRotor", MeshFactory::RotorBlades(10.5f, 0.55f, 5),
                                   {0, 2.3f, 0.5f}, kDarkGrey);
      main.AddComponent<MI8MainRotorControl>();
      GameObject& tail = parts.AddChild("SecRotor");
      tail.transform().localPosition = {0.0f, 1.6f, -12.4f};
      tail.AddComponent<MI8SecRotorControl>();
      // The tail rotor turns about its own Z: lay its blades across that axis.
      GameObject& blades = MeshChild(tail, "Blades", MeshFactory::RotorBlades(1.9f, 0.3f, 3),
                                     Vector3::zero(), kDarkGrey);
      blades.transform().localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
      WreckFire(parts, 2.5f);
      break;
    }
    case AircraftKind::Ka52: {
      MeshChild(parts, "Body", Ka52Body(), Vector3::zero());
      GameObject& rotors = parts.AddChild("Rotors");
      MeshChild(rotors, "RotUpCenter", MeshFactory::RotorBlades(7.2f, 0.45f, 3), {0, 2.6f, 0},
                kDarkGrey)
          .AddComponent<KA52UpRotor>();
      MeshChild(rotors, "RotDownCenter", MeshFactory::RotorBlades(7.2f, 0.45f, 3), {0, 1.9f, 0},
                kDarkGrey)
          .AddComponent<KA52DownRotor>();
      WreckFire(parts, 2.0f);
      Effect(parts, "HittedSmoke", ParticleKind::Smoke, {0, 1.2f, -1.0f}, 1.2f, false)
          .transform()
          .localRotation = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
      break;
    }
    case AircraftKind::Mig31: {
      MeshChild(parts, "Body", Mig31Body(), Vector3::zero());
      GameObject& engines = parts.AddChild("Engines");
      engines.transform().localPosition = {0, 0, -10.8f};
      Flame(engines, "RocketTail_old", Vector3::zero(), 1.6f);
      WreckFire(parts, 2.5f);
      break;
    }
    case AircraftKind::Il76: {
      MeshChild(parts, "Body", Il76Body(), Vector3::zero());
      GameObject& engines = parts.AddChild("Engines");
      engines.transform().localPosition = {0, 0.9f, -1.2f};
      Flame(engines, "RocketTail_old", {-8.5f, 0, 0}, 1.2f);
      Flame(engines, "RocketTail_old_2", {8.5f, 0, 0}, 1.2f);
      WreckFire(parts, 4.0f);
      break;
    }
    case AircraftKind::Tu160: {
      MeshChild(parts, "Body", Tu160Body(), Vector3::zero());
      GameObject& engines = parts.AddChild("Engines");
      engines.transform().localPosition = {0, -2.0f, -17.2f};
      Flame(engines, "RocketTail_old", {-3.2f, 0, 0}, 1.8f);
      Flame(engines, "RocketTail_old_2", {3.2f, 0, 0}, 1.8f);
      WreckFire(parts, 4.5f);
      break;
    }
  }
}

void AddTypeBehaviour(GameObject& aircraft, AircraftKind kind) {
  switch (kind) {
    case AircraftKind::Mi8:
      aircraft.AddComponent<MI8Control>();
      break;
    case AircraftKind::Ka52:
      aircraft.AddComponent<KA52Control>();
      break;
    case AircraftKind::Mig31:
      aircraft.AddComponent<MIG31Control>();
      break;
    case AircraftKind::Il76:
      aircraft.AddComponent<IL76Control>();
      break;
    case AircraftKind::Tu160:
      aircraft.AddComponent<TU160Control>();
      break;
  }
}

bool IsHelicopter(AircraftKind kind) {
  return kind == AircraftKind::Mi8 || kind == AircraftKind::Ka52;
}

}  // namespace

// [SECTION] templates

GameObject& BuildAircraftTemplate(GameObject& enemyTargets, const AircraftDesign& d,
                                  GameObject& gameMaster, GameObject& inProgress) {
  GameObject& container = enemyTargets.AddChild(d.container);
  container.SetActive(false);
  auto& params = container.AddComponent<ObjectParams>();
  params.ObjectWithSphereName = d.aircraft;
  params.SphereInerpretationSize = d.sphere;
  params.ShowSphere = false;

  const Vector3 entryCentre((d.minX + d.maxX) * 0.5f, (d.minY + d.maxY) * 0.5f, d.entryZ);
  GameObject& aircraft = container.AddChild(d.aircraft);
  // Waiting where its path begins keeps the first velocity samples small.
  aircraft.transform().localPosition = entryCentre;
  aircraft.transform().localRotation = Quaternion::Euler(0.0f, -180.0f, 0.0f);
  aircraft.AddComponent<SpeedAndAccelerationCalculator>();
  AddTypeBehaviour(aircraft, d.kind);

  BuildParts(aircraft.AddChild(d.parts), d);

  GameObject& sphere = MeshChild(aircraft, "Sphere", MeshFactory::Sphere(0.5f, 16, 12),
                                 Vector3::zero(), Color(1.0f, 0.25f, 0.2f, 0.25f));
  sphere.GetComponent<MeshRenderer>()->castShadows = false;
  sphere.SetActive(false);

  GameObject& rotorSound = aircraft.AddChild("RotorSound");
  auto& engine = rotorSound.AddComponent<AudioSource>();
  engine.clip = ClipLibrary::Get(IsHelicopter(d.kind) ? ClipLibrary::kHelicopterRotor
                                                      : ClipLibrary::kJetEngine);
  engine.loop = true;
  engine.playOnAwake = true;
  engine.volume = d.engineVolume;
  engine.spatialBlend = 1.0f;
  // Full volume within a few hundred metres, then falling with distance: of all the engines
  // in the air the nearest threat is the loudest.
  engine.minDistance = 150.0f;
  engine.maxDistance = 6000.0f;
  engine.pitch = d.enginePitch;
  engine.mute = true;  // silent until the flight starts
  rotorSound.AddComponent<SoundControl>();

  GameObject& crashSound = aircraft.AddChild("FallExplosionSound");
  auto& crash = crashSound.AddComponent<AudioSource>();
  crash.clip = ClipLibrary::Get(ClipLibrary::kCrash);
  crash.volume = 0.9f;
  crash.spatialBlend = 1.0f;
  crash.minDistance = 200.0f;
  crash.maxDistance = 8000.0f;
  crashSound.AddComponent<ExplosionSoundControl>();

  auto& path = aircraft.AddComponent<TrajectoryCreator>();
  path.gameMaster = &gameMaster;
  path.AircraftConteiner = &container;
  path.NameAircraftContro = d.typeClass;
  path.LaunchedAircraftsConteiner = &inProgress;
  path.lvlPrice = d.lvlPrice;
  path.lvlPenalty = d.lvlPenalty;
  path.HP = d.hp;
  path.CostInDollars = d.money;
  path.maxNoseVerticalTiltAngle = d.maxNoseVerticalTiltAngle;
  path.maxHeliSpeed = d.maxHeliSpeed;
  path.tiltSpeed = d.tiltSpeed;
  path.speed = static_cast<float>(d.firstLegSpeed);

  GameObject& checkPoints = container.AddChild("CheckPoints");
  auto& spawn = checkPoints.AddComponent<AirCraftSpawnControl>();
  spawn.MinX = d.minX;
  spawn.MaxX = d.maxX;
  spawn.MinY = d.minY;
  spawn.MaxY = d.maxY;
  spawn.Speed = d.firstLegSpeed;
  spawn.SpeedDelta = d.firstLegSpeedDelta;

  GameObject& ch0 = checkPoints.AddChild("CH_0");
  ch0.transform().localPosition = entryCentre;
  GameObject& ch1 = checkPoints.AddChild("CH_0 (1)");
  ch1.transform().localPosition = Vector3(entryCentre.x, entryCentre.y, d.secondZ);
  path.checkPoints = {Ref<GameObject>(&ch0), Ref<GameObject>(&ch1)};
  path.speeds = {static_cast<float>(d.firstLegSpeed)};  // overwritten at each launch
  for (std::size_t i = 0; i < d.route.size(); ++i) {
    GameObject& point = checkPoints.AddChild("CH_" + std::to_string(i + 1));
    point.transform().localPosition = d.route[i];
    path.checkPoints.emplace_back(&point);
    path.speeds.push_back(i < d.legSpeeds.size() ? d.legSpeeds[i] : d.legSpeeds.back());
  }
  return container;
}

// [SECTION] world

GameObject& BuildTerrain(Scene& scene) {
  GameObject& ground = scene.CreateObject("Terrain");
  const float half = WorldDesign::terrainSize * 0.5f;
  ground.transform().localPosition = {-half, 0.0f, -half};
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.size = Vector3(WorldDesign::terrainSize, 100.0f, WorldDesign::terrainSize);
  const int n = WorldDesign::terrainSamples;
  std::vector<float> heights(static_cast<std::size_t>(n) * n);
  const float step = WorldDesign::terrainSize / static_cast<float>(n - 1);
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix)
      heights[static_cast<std::size_t>(iz) * n + ix] =
          DesignedTerrainHeight(-half + ix * step, -half + iz * step);
  terrain.SetHeights(n, n, std::move(heights));
  return ground;
}

GameObject& BuildCapital(Scene& scene) {
  GameObject& capital = scene.CreateObject("Capital");
  const Vector3 c = WorldDesign::capitalCentre;
  capital.transform().localPosition = c;
  std::vector<MeshPart> blocks;
  // A grid of blocks, taller towards the centre, with gaps for streets.
  for (int i = -3; i <= 3; ++i) {
    for (int j = -3; j <= 3; ++j) {
      if ((i + j) % 3 == 0 && i != 0) continue;
      const float r = std::sqrt(static_cast<float>(i * i + j * j));
      const float h =
          18.0f + 60.0f / (1.0f + r) + 7.0f * static_cast<float>((i * 7 + j * 13 + 50) % 5);
      const float shade = 0.55f + 0.05f * static_cast<float>((i * 3 + j * 5 + 50) % 5);
      blocks.push_back(Part(MeshFactory::Box({30.0f, h, 30.0f}), {i * 55.0f, h * 0.5f, j * 55.0f},
                            Color(shade, shade * 0.97f, shade * 0.92f)));
    }
  }
  // The capital's landmark: a stepped tower with a gilded spire.
  blocks.push_back(
      Part(MeshFactory::Box({26.0f, 90.0f, 26.0f}), {0, 45.0f, 0}, Color(0.8f, 0.72f, 0.6f)));
  blocks.push_back(
      Part(MeshFactory::Box({18.0f, 40.0f, 18.0f}), {0, 110.0f, 0}, Color(0.82f, 0.74f, 0.62f)));
  blocks.push_back(
      Part(MeshFactory::Cone(7.0f, 45.0f, 12), {0, 130.0f, 0}, Color(0.9f, 0.75f, 0.25f)));
  blocks.push_back(
      Part(MeshFactory::Sphere(3.0f, 10, 8), {0, 177.0f, 0}, Color(0.95f, 0.1f, 0.1f)));
  auto& r = capital.AddComponent<MeshRenderer>();
  r.mesh = MeshFactory::Combine(blocks);
  return capital;
}

}  // namespace cg
