// MainSceneModels.cpp -- aircraft models from procedural meshes, their effects and sounds.
//
// [SECTION] helpers  [SECTION] aircraft bodies  [SECTION] templates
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
#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/FarPanelBlinking.h"
#include "presentation/KeepVisibleSize.h"
#include "presentation/SoundControl.h"
#include "scenes/MainSceneEffects.h"
#include "scenes/MainSceneMeshes.h"

namespace cg {

// [SECTION] helpers

namespace {

using scene_meshes::AlongZ;
using scene_meshes::MeshChild;
using scene_meshes::MeshPtr;
using scene_meshes::Part;

// Scales the kind's preset instead of setting absolute values. Size and emitter radius grow in
// step with `size`, while speed grows with its square root, so a large effect does not fling its
// particles too far: size 4 gives four times the width but twice the speed.
GameObject& Effect(GameObject& parent, const std::string& name, ParticleKind kind, Vector3 position,
                   float size, bool active) {
  GameObject& g = parent.AddChild(name);
  g.transform().localPosition = position;
  auto& ps = g.AddComponent<ParticleSystem>();
  // The preset has to be in place first, because the three lines below multiply the values it
  // sets.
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
  // Particles leave along the object's own +Z, and the models' noses point to +Z, so half a turn
  // about Y sends the flame out behind.
  g.transform().localRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
  g.GetComponent<ParticleSystem>()->simulateInWorldSpace = false;
  // A solid cone inside the flame, switched on and off with it as its child. At the MiG-31's size
  // of 1.6 it measures 0.8 by 4. The quarter turn below lays it along the flame's +Z, which
  // already points backwards.
  auto& glow = MeshChild(g, "Glow", MeshFactory::Cone(0.5f * size, 2.5f * size, 10),
                         Vector3::zero(), Color(1.0f, 0.6f, 0.2f, 0.8f));
  glow.transform().localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
  glow.GetComponent<MeshRenderer>()->emissive = true;
  return g;
}

// The returned reference is dropped on purpose: the fire arrives switched off, and is found later
// by its name, not through a pointer kept here.
void WreckFire(GameObject& parts, float size) {
  BuildWreckFire(parts, size);
}

}  // namespace

// [SECTION] aircraft bodies

namespace {

// kOlive and kGrey double as the camouflage keys: parts in these colours are repainted on the
// models that go through Paint, while dark green, dark grey, glass and red come through untouched.
// A new shade for a painted model must differ from its key by 0.02 or more, summed over the
// channels, or it will be painted over too.
const Color kOlive(0.34f, 0.40f, 0.26f);
const Color kDarkGreen(0.22f, 0.27f, 0.20f);
const Color kGrey(0.55f, 0.58f, 0.62f);
const Color kDarkGrey(0.18f, 0.19f, 0.21f);
const Color kWhite(0.88f, 0.89f, 0.90f);
const Color kGlass(0.20f, 0.35f, 0.45f);
const Color kRed(0.75f, 0.12f, 0.10f);

// Camouflage: where a vertex carries the `key` colour, blotches of the palette on top and the
// sky-blue belly below, so each type reads by its scheme as well as its shape.
struct Camo {
  // Marks the parts to paint. It is matched against vertex colours, so it has to equal the colour
  // given to those parts in the body builder.
  Color key;
  // Picked by the noise value in Paint: the first for low values, the second for the middle band,
  // the third for high ones.
  Color blotches[3];
  Color belly;
  // A larger value packs the pattern tighter. The wave along z repeats about every 8.8 m at 0.55
  // and about every 27 m at 0.18.
  float scale;  // blotches per metre
};

// Compares by the summed channel differences, with a little slack in place of exact float
// equality. Alpha is ignored. The nearest colour used beside a key is dark green, 0.31 away from
// olive, so the limit of 0.02 cannot confuse them.
bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f;
}

// Recolours the mesh in place and hands the same mesh back. The pattern depends on nothing but
// vertex position, so it comes out the same on each build and runs on across the joints between
// parts. There is one colour per vertex, so blotches cannot be finer than the mesh itself.
MeshPtr Paint(std::shared_ptr<Mesh> m, const Camo& c) {
  // Stops at the shorter of the two arrays, so a mesh without vertex colours passes through
  // unpainted.
  for (std::size_t i = 0; i < m->positions.size() && i < m->colors.size(); ++i) {
    if (!Near(m->colors[i], c.key)) continue;
    // These are model metres, before the parts object applies modelScale, so the blotches grow
    // with the aircraft when that scale changes.
    const Vector3 p = m->positions[i] * c.scale;
    // Three waves of different lengths and directions, the first bent by an inner sine so that its
    // bands do not run straight. The sum stays between -2.6 and 2.6.
    const float n = std::sin(p.x * 1.7f + std::sin(p.z * 0.9f) * 2.0f) +
                    std::sin(p.z * 1.3f + p.y * 2.1f) + 0.6f * std::sin((p.x - p.z) * 2.3f);
    // With the helicopters' scale of 0.55, a vertex at the origin gives n = 0 and the second
    // colour; one at x = 1 gives about 1.38 and the third; one at x = -1 gives about -1.38 and the
    // first.
    const int k = n < -0.5f ? 0 : n < 0.7f ? 1 : 2;
    // A vertex without a normal counts as not facing down and so gets a blotch.
    const float down = i < m->normals.size() ? -m->normals[i].y : 0.0f;
    // 0.35 is a normal pointing about 20 degrees below the horizontal, so the belly colour also
    // climbs the lower flanks instead of covering just the flat underside.
    m->colors[i] = down > 0.35f ? c.belly : c.blotches[k];
  }
  // The colours were written straight into the arrays, so the mesh has to be told, and after the
  // last write.
  m->MarkChanged();
  return m;
}

// Shared by both helicopters; its key is the olive their main airframe parts are built in.
const Camo kHeliCamo{kOlive,
                     {{0.36f, 0.42f, 0.24f}, {0.46f, 0.40f, 0.26f}, {0.24f, 0.29f, 0.19f}},
                     {0.52f, 0.60f, 0.64f},
                     0.55f};
const Camo kFighterCamo{kGrey,
                        {{0.52f, 0.56f, 0.60f}, {0.62f, 0.65f, 0.68f}, {0.42f, 0.46f, 0.52f}},
                        {0.72f, 0.76f, 0.80f},
                        0.35f};
// The same grey key as the fighter's, but at about half the scale, so the blotches are nearly
// twice as large on the much bigger freighter.
const Camo kTransportCamo{kGrey,
                          {{0.50f, 0.53f, 0.50f}, {0.60f, 0.62f, 0.58f}, {0.44f, 0.47f, 0.42f}},
                          {0.70f, 0.74f, 0.78f},
                          0.18f};

// Builds in metres with the nose towards +Z and up along +Y, like the other bodies. The pieces are
// merged into one mesh and can no longer move singly, which is why BuildParts adds the rotors as
// separate objects. Their hub positions there must be kept in line with the shape here.
MeshPtr Mi8Body() {
  std::vector<MeshPart> p;
  // The bulky transport cabin, engines on its roof, a slim boom curving up to the tail rotor.
  p.push_back(Part(MeshFactory::Fuselage(12.0f, 1.45f, 0.22f, 0.25f, 0.55f), {0, 0, 1.5f}, kOlive));
  p.push_back(Part(MeshFactory::Cylinder(0.45f, 9.0f, 10), {0, 0.5f, -7.5f}, kOlive, AlongZ()));
  p.push_back(Part(MeshFactory::Box({1.9f, 1.0f, 5.5f}), {0, 1.5f, 1.0f}, kOlive));
  for (float x : {-0.55f, 0.55f})
    p.push_back(Part(MeshFactory::Cylinder(0.42f, 3.6f, 10), {x, 1.75f, 2.1f}, kOlive, AlongZ()));
  // A plate lies flat as made; the 90 degree turn about Z stands it up as a fin. The other bodies
  // make their fins the same way.
  p.push_back(Part(MeshFactory::Plate(0.15f, 2.4f, 2.6f), {0, 1.6f, -11.6f}, kOlive,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Wing(2.6f, 0.9f, 0.6f, 0.1f, 0.2f), {0, 0.6f, -10.8f}, kOlive));
  p.push_back(Part(MeshFactory::Sphere(0.95f, 10, 8), {0, -0.1f, 7.1f}, kGlass));
  // Fuel tanks along the sides and the wheels.
  for (float x : {-1.55f, 1.55f})
    p.push_back(
        Part(MeshFactory::Cylinder(0.42f, 3.2f, 8), {x, -0.6f, 2.2f}, kDarkGreen, AlongZ()));
  for (float x : {-1.2f, 1.2f})
    p.push_back(Part(MeshFactory::Box({0.25f, 0.9f, 0.25f}), {x, -1.6f, 2.0f}, kDarkGrey));
  p.push_back(Part(MeshFactory::Box({0.3f, 0.8f, 0.3f}), {0, -1.5f, 6.0f}, kDarkGrey));
  // The rotor mast. BuildParts puts the main rotor's hub just above this point, at y 2.3 and z
  // 0.5, so move the two together.
  p.push_back(Part(MeshFactory::Cylinder(0.25f, 0.6f, 8), {0, 2.2f, 0.5f}, kDarkGrey));
  // A red star on each side of the boom.
  for (float x : {-0.47f, 0.47f})
    p.push_back(Part(MeshFactory::Box({0.02f, 0.6f, 0.6f}), {x, 0.55f, -5.0f}, kRed,
                     Quaternion::Euler(45, 0, 0)));
  // Painting comes after merging so that the pattern is worked out in whole-model coordinates;
  // painted singly, each piece would start the pattern afresh at its own origin.
  return Paint(MeshFactory::Combine(p), kHeliCamo);
}

MeshPtr Ka52Body() {
  std::vector<MeshPart> p;
  // Narrow, with a side-by-side cockpit, stub wings carrying pods, and twin fins at the tail.
  p.push_back(Part(MeshFactory::Fuselage(10.5f, 1.0f, 0.3f, 0.35f, 0.35f), {0, 0, 0.5f}, kOlive));
  p.push_back(Part(MeshFactory::Cylinder(0.32f, 5.0f, 10), {0, 0.3f, -5.5f}, kOlive, AlongZ()));
  p.push_back(Part(MeshFactory::Box({1.6f, 0.9f, 3.2f}), {0, 1.0f, 0.4f}, kOlive));
  // Dark green is not the camouflage key, so the stub wings keep one flat colour.
  p.push_back(Part(MeshFactory::Wing(5.0f, 1.2f, 0.8f, 0.15f, 0.2f), {0, -0.2f, 0}, kDarkGreen));
  for (float x : {-2.0f, -1.2f, 1.2f, 2.0f})
    p.push_back(
        Part(MeshFactory::Cylinder(0.22f, 1.8f, 8), {x, -0.55f, 0.2f}, kDarkGrey, AlongZ()));
  p.push_back(Part(MeshFactory::Wing(3.0f, 1.0f, 0.7f, 0.1f, 0.2f), {0, 0.3f, -7.6f}, kOlive));
  // The outer fins stand at the tips of the 3 m tailplane above, so their x is half its span.
  for (float x : {-1.5f, 1.5f})
    p.push_back(Part(MeshFactory::Plate(0.12f, 1.2f, 1.7f), {x, 0.9f, -7.7f}, kOlive,
                     Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Plate(0.12f, 1.4f, 1.6f), {0, 1.0f, -7.9f}, kOlive,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Sphere(0.85f, 10, 8), {0, 0.45f, 3.4f}, kGlass,
                   Quaternion::identity(), {1.2f, 0.8f, 1.4f}));
  // One mast for both rotors, whose hubs BuildParts sets at y 1.9 and 2.9.
  p.push_back(Part(MeshFactory::Cylinder(0.22f, 2.0f, 8), {0, 2.0f, 0}, kDarkGrey));
  p.push_back(Part(MeshFactory::Cone(0.3f, 1.2f, 8), {0, 0, 5.6f}, kDarkGrey, AlongZ()));
  return Paint(MeshFactory::Combine(p), kHeliCamo);
}

MeshPtr Mig31Body() {
  std::vector<MeshPart> p;
  // Long and flat: boxy intakes along the fuselage, two fins splayed outwards, two big nozzles.
  p.push_back(Part(MeshFactory::Fuselage(21.0f, 1.2f, 0.25f, 0.15f, 0.8f), {0, 0, 0}, kGrey));
  for (float x : {-1.35f, 1.35f})
    p.push_back(Part(MeshFactory::Box({1.1f, 1.5f, 9.0f}), {x, -0.1f, -3.0f}, kGrey));
  // The first number is the span. Half of it, 6.7, is the x at which BuildParts places the wingtip
  // lamps, so a change here has to be repeated there.
  p.push_back(Part(MeshFactory::Wing(13.4f, 6.0f, 1.8f, 0.3f, 4.2f), {0, -0.1f, -3.0f}, kGrey));
  p.push_back(Part(MeshFactory::Wing(8.6f, 3.0f, 1.2f, 0.2f, 2.0f), {0, 0.1f, -8.5f}, kGrey));
  // An upright fin is turned by 90 degrees; 78 here and 102 on the other side lean the pair 12
  // degrees off vertical in opposite directions.
  p.push_back(Part(MeshFactory::Plate(0.15f, 3.4f, 3.0f), {1.5f, 1.9f, -8.0f}, kGrey,
                   Quaternion::Euler(0, 0, 78.0f)));
  p.push_back(Part(MeshFactory::Plate(0.15f, 3.4f, 3.0f), {-1.5f, 1.9f, -8.0f}, kGrey,
                   Quaternion::Euler(0, 0, 102.0f)));
  p.push_back(Part(MeshFactory::Sphere(0.6f, 10, 8), {0, 0.75f, 5.6f}, kGlass,
                   Quaternion::identity(), {1.0f, 0.7f, 2.6f}));
  // The two nozzles lie either side of the centre line, while BuildParts lights a single flame
  // between them at x = 0.
  for (float x : {-0.8f, 0.8f})
    p.push_back(Part(MeshFactory::Cylinder(0.75f, 1.4f, 10), {x, 0, -10.2f}, kDarkGrey, AlongZ()));
  for (float x : {-1.6f, 1.6f})
    p.push_back(Part(MeshFactory::Box({0.02f, 0.8f, 0.8f}), {x, 1.9f, -8.6f}, kRed,
                     Quaternion::Euler(45, 0, 0)));
  return Paint(MeshFactory::Combine(p), kFighterCamo);
}

MeshPtr Il76Body() {
  std::vector<MeshPart> p;
  // A fat freighter: wing on the roof, four engines hung below it, a T-tail, gear sponsons.
  p.push_back(Part(MeshFactory::Fuselage(44.0f, 2.6f, 0.12f, 0.3f, 0.3f), {0, 0, 0}, kGrey));
  p.push_back(Part(MeshFactory::Wing(50.0f, 8.0f, 3.0f, 0.5f, 5.0f), {0, 2.4f, 1.0f}, kGrey));
  p.push_back(Part(MeshFactory::Plate(0.35f, 8.0f, 8.0f), {0, 6.0f, -19.0f}, kGrey,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Wing(17.0f, 4.0f, 2.0f, 0.3f, 1.5f), {0, 9.8f, -20.8f}, kGrey));
  // An engine and its pylon at four stations. BuildParts hangs flames behind the inner pair alone,
  // at x of -8.5 and 8.5 and the same height of 0.9.
  for (float x : {-15.0f, -8.5f, 8.5f, 15.0f}) {
    p.push_back(Part(MeshFactory::Cylinder(0.95f, 5.0f, 10), {x, 0.9f, 1.5f}, kDarkGrey, AlongZ()));
    p.push_back(Part(MeshFactory::Box({0.3f, 1.3f, 3.0f}), {x, 1.8f, 1.5f}, kGrey));
  }
  for (float x : {-2.5f, 2.5f})
    p.push_back(Part(MeshFactory::Box({1.2f, 1.6f, 9.0f}), {x, -1.6f, 0.0f}, kGrey));
  p.push_back(Part(MeshFactory::Sphere(1.5f, 10, 8), {0, -0.7f, 20.6f}, kGlass));
  p.push_back(Part(MeshFactory::Box({2.4f, 1.0f, 2.2f}), {0, 1.6f, 19.0f}, kGlass));
  // The fin is 0.35 thick, so its faces lie 0.175 from the centre; at 0.2 the markings sit just
  // proud of them and are not buried. Turning a thin square by 45 degrees gives the diamond that
  // stands for a star.
  for (float x : {-0.2f, 0.2f})
    p.push_back(Part(MeshFactory::Box({0.02f, 1.4f, 1.4f}), {x > 0 ? 0.2f : -0.2f, 6.0f, -18.0f},
                     kRed, Quaternion::Euler(45, 0, 0)));
  return Paint(MeshFactory::Combine(p), kTransportCamo);
}

MeshPtr Tu160Body() {
  std::vector<MeshPart> p;
  // The white swan: a long slim body blending into long swept wings, engines paired beneath.
  p.push_back(Part(MeshFactory::Fuselage(54.0f, 2.4f, 0.22f, 0.25f, 0.3f), {0, 0, 0}, kWhite));
  // The broad, short-span inner section fills the angle between the body and the long outer wing
  // on the next line.
  p.push_back(Part(MeshFactory::Wing(14.0f, 22.0f, 10.0f, 1.2f, 6.0f), {0, 0.0f, 0.0f}, kWhite));
  p.push_back(Part(MeshFactory::Wing(56.0f, 9.0f, 2.5f, 0.45f, 20.0f), {0, 0.3f, -2.0f}, kWhite));
  p.push_back(Part(MeshFactory::Plate(0.35f, 10.0f, 9.0f), {0, 5.6f, -23.0f}, kWhite,
                   Quaternion::Euler(0, 0, 90.0f)));
  p.push_back(Part(MeshFactory::Wing(14.0f, 5.5f, 2.0f, 0.3f, 3.0f), {0, 6.5f, -23.5f}, kWhite));
  // A housing on each side with two nozzles 0.8 either side of its middle, at 2.6 and 4.2 from the
  // centre line. The single flame per side in BuildParts, at 3.2, falls between them.
  for (float x : {-3.4f, 3.4f}) {
    p.push_back(Part(MeshFactory::Box({3.2f, 2.0f, 11.0f}), {x, -2.0f, -12.0f}, kGrey));
    for (float dx : {-0.8f, 0.8f})
      p.push_back(Part(MeshFactory::Cylinder(0.75f, 1.0f, 10), {x + dx, -2.0f, -17.6f}, kDarkGrey,
                       AlongZ()));
  }
  p.push_back(Part(MeshFactory::Sphere(1.0f, 10, 8), {0, 1.1f, 20.5f}, kGlass,
                   Quaternion::identity(), {1.0f, 0.6f, 2.5f}));
  p.push_back(Part(MeshFactory::Cone(0.5f, 3.0f, 8), {0, 0, 27.0f}, kGrey, AlongZ()));
  // Returned without going through Paint, so this type keeps its plain colours.
  return MeshFactory::Combine(p);
}

// Navigation lights (red to port, green to starboard, white at the tail) and a red beacon that
// blinks; they glow unlit and never shrink below a few pixels, so an aircraft shows as its
// lights against a dark sky however far out it is.
struct LampDesign {
  static constexpr float navPixels = 3.0f;     // steady lamps: a point of colour
  static constexpr float beaconPixels = 4.5f;  // the blinking one is the first thing seen
};

// Makes a small glowing sphere. The mesh and KeepVisibleSize get the same radius, and must go on
// doing so, since the component is told the lamp's real size through that number.
GameObject& Lamp(GameObject& parent, const std::string& name, Vector3 at, float radius, Color color,
                 float minPixels) {
  GameObject& lamp = MeshChild(parent, name, MeshFactory::Sphere(radius, 6, 4), at, color);
  auto* r = lamp.GetComponent<MeshRenderer>();
  r->emissive = true;
  // A lamp is a source of light and should not throw a shadow on the airframe it is mounted on.
  r->castShadows = false;
  auto& size = lamp.AddComponent<KeepVisibleSize>();
  size.radius = radius;
  size.minPixels = minPixels;
  return lamp;
}

// Positions are in model metres and `size` is the lamp's radius. `port` is expected at negative x,
// because the starboard lamp is its mirror image: the Il-76's (-25, 2.4, -3.5) gives (25, 2.4,
// -3.5) on the other wing.
void NavLights(GameObject& parts, Vector3 port, Vector3 tail, Vector3 beacon, float size) {
  GameObject& lights = parts.AddChild("NavLights");
  const Vector3 at[3] = {port, Vector3(-port.x, port.y, port.z), tail};
  const char* lampNames[3] = {"Port", "Starboard", "Tail"};
  const Color lamp[3] = {{1.0f, 0.15f, 0.1f}, {0.2f, 1.0f, 0.3f}, {1.0f, 1.0f, 0.95f}};
  // A soft glow round each lamp, so the lights carry at night across the battle's distances.
  const Color glow[3] = {{1.0f, 0.2f, 0.1f, 0.8f}, {0.2f, 1.0f, 0.3f, 0.8f}, {1, 1, 0.9f, 0.6f}};
  for (int i = 0; i < 3; ++i) {
    GameObject& l = Lamp(lights, lampNames[i], at[i], size, lamp[i], LampDesign::navPixels);
    GameObject& g = l.AddChild("Glow");
    auto& ps = g.AddComponent<ParticleSystem>();
    ps.ApplyKindDefaults(ParticleKind::Flame);
    // Simulated in the lamp's own space and, below, with no starting speed, so the glow stays on
    // the lamp and does not trail behind a moving aircraft.
    ps.simulateInWorldSpace = false;
    ps.emissionRate = 14.0f;
    ps.startLifetime = 0.22f;
    ps.startSpeed = 0.0f;
    ps.startSize = size * 6.0f;
    ps.endSizeMultiplier = 1.0f;
    ps.startColor = glow[i];
    // Fades to the same hue at zero alpha, so a glow does not change colour as it dies.
    ps.endColor = Color(glow[i].r, glow[i].g, glow[i].b, 0.0f);
    // At 14 particles a second living 0.22 s about three are alive at once, so the cap of 8 leaves
    // room to spare.
    ps.maxParticles = 8;
  }
  // The blinker sits on a holder with the lamp as its child under the name kFarPanel2; keep that
  // name and nesting. The holder carries the position and the lamp stays at its origin.
  GameObject& b = parts.AddChild("Beacon");
  b.transform().localPosition = beacon;
  auto& blink = b.AddComponent<FarPanelBlinking>();
  blink.flickerFrequency = 1.4f;
  Lamp(b, names::kFarPanel2, Vector3::zero(), size * 1.3f, Color(1.0f, 0.1f, 0.05f),
       LampDesign::beaconPixels);
}

// A spinning rotor's blur: a faint disc that shows the rotor at any blade angle.
void RotorDisc(GameObject& rotor, float radius) {
  // Hangs under the rotor and turns with it. The radius passed in matches the blades', 10.5 or
  // 7.2, so the disc ends at their tips.
  GameObject& disc = MeshChild(rotor, "Blur", MeshFactory::Disc(radius, 28), Vector3::zero(),
                               Color(0.12f, 0.12f, 0.12f, 0.14f));
  disc.GetComponent<MeshRenderer>()->castShadows = false;
}

// The models' parts, named as the type behaviours look them up.
void BuildParts(GameObject& parts, const AircraftDesign& d) {
  // The scale goes on the parts object and not on the aircraft, so the targeting sphere and the
  // sounds, which are its siblings, keep their own size. Offsets below are therefore in unscaled
  // metres.
  const float s = d.modelScale;
  parts.transform().localScale = Vector3(s, s, s);
  // There is no default case: a new kind needs its own case here and in AddTypeBehaviour, or it
  // gets neither model nor behaviour.
  switch (d.kind) {
    case AircraftKind::Mi8: {
      MeshChild(parts, "Body", Mi8Body(), Vector3::zero());
      GameObject& main =
          MeshChild(parts, names::kMainRotor, MeshFactory::RotorBlades(10.5f, 0.55f, 5),
                    {0, 2.3f, 0.5f}, kDarkGrey);
      main.AddComponent<MI8MainRotorControl>();
      RotorDisc(main, 10.5f);
      NavLights(parts, {-1.9f, -0.6f, 2.5f}, {0, 1.2f, -12.6f}, {0, -1.5f, 0.0f}, 0.35f);
      // The tail rotor is an unturned hub with the blades one level down. The hub's axes stay
      // lined up with the airframe for the spin, while the fixed tilt of the blades stays on the
      // child.
      GameObject& tail = parts.AddChild(names::kSecRotor);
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
      // The parent stays at the model's origin, so the two hub heights below are measured like the
      // body's own coordinates.
      GameObject& rotors = parts.AddChild(names::kRotors);
      GameObject& up = MeshChild(rotors, names::kRotUpCenter,
                                 MeshFactory::RotorBlades(7.2f, 0.45f, 3), {0, 2.9f, 0}, kDarkGrey);
      up.AddComponent<KA52UpRotor>();
      RotorDisc(up, 7.2f);
      GameObject& down =
          MeshChild(rotors, names::kRotDownCenter, MeshFactory::RotorBlades(7.2f, 0.45f, 3),
                    {0, 1.9f, 0}, kDarkGrey);
      down.AddComponent<KA52DownRotor>();
      RotorDisc(down, 7.2f);
      NavLights(parts, {-2.5f, -0.2f, 0.0f}, {0, 1.6f, -8.2f}, {0, -1.0f, 0.5f}, 0.3f);
      WreckFire(parts, 2.0f);
      // Besides the wreck fire, this type gets a smoke effect of its own, also built switched off.
      // The turn of -90 degrees about X points its emission from +Z to straight up.
      Effect(parts, names::kHittedSmoke, ParticleKind::Smoke, {0, 1.2f, -1.0f}, 1.2f, false)
          .transform()
          .localRotation = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
      break;
    }
    case AircraftKind::Mig31: {
      MeshChild(parts, "Body", Mig31Body(), Vector3::zero());
      GameObject& engines = parts.AddChild(names::kEngines);
      engines.transform().localPosition = {0, 0, -10.8f};
      Flame(engines, names::kRocketTail_old, Vector3::zero(), 1.6f);
      NavLights(parts, {-6.7f, -0.1f, -6.0f}, {0, 3.4f, -9.4f}, {0, -1.2f, -2.0f}, 0.3f);
      WreckFire(parts, 2.5f);
      break;
    }
    case AircraftKind::Il76: {
      MeshChild(parts, "Body", Il76Body(), Vector3::zero());
      GameObject& engines = parts.AddChild(names::kEngines);
      // Flame offsets are added to this point: (-8.5, 0, 0) ends up at (-8.5, 0.9, -1.2), just
      // behind the inner port engine.
      engines.transform().localPosition = {0, 0.9f, -1.2f};
      Flame(engines, names::kRocketTail_old, {-8.5f, 0, 0}, 1.2f);
      Flame(engines, names::kRocketTail_old_2, {8.5f, 0, 0}, 1.2f);
      NavLights(parts, {-25.0f, 2.4f, -3.5f}, {0, 10.0f, -22.5f}, {0, -2.7f, 0.0f}, 0.6f);
      WreckFire(parts, 4.0f);
      break;
    }
    case AircraftKind::Tu160: {
      MeshChild(parts, "Body", Tu160Body(), Vector3::zero());
      GameObject& engines = parts.AddChild(names::kEngines);
      engines.transform().localPosition = {0, -2.0f, -17.2f};
      Flame(engines, names::kRocketTail_old, {-3.2f, 0, 0}, 1.8f);
      Flame(engines, names::kRocketTail_old_2, {3.2f, 0, 0}, 1.8f);
      NavLights(parts, {-28.0f, 0.3f, -19.5f}, {0, 10.0f, -26.0f}, {0, -2.5f, 4.0f}, 0.6f);
      WreckFire(parts, 4.5f);
      break;
    }
  }
}

// The component added here has to be the class that the design's typeClass names, since the
// template hands that name to TrajectoryCreator separately.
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

// Read from the aircraft table, so the choice of engine sound needs no list of kinds here.
bool IsHelicopter(AircraftKind kind) {
  return AircraftTypeOf(kind).helicopter;
}

}  // namespace

// [SECTION] templates

GameObject& BuildAircraftTemplate(GameObject& enemyTargets, const AircraftDesign& d,
                                  GameObject& gameMaster, GameObject& inProgress) {
  GameObject& container = enemyTargets.AddChild(d.container);
  // Switched off before anything is added, so the whole template is put together inside an
  // inactive object, and it is returned in that state.
  container.SetActive(false);
  auto& params = container.AddComponent<ObjectParams>();
  // Must equal the name of the aircraft child made below; both come from the same design field.
  params.ObjectWithSphereName = d.aircraft;
  params.SphereInerpretationSize = d.sphere;
  params.ShowSphere = false;

  // The middle of the entry bounds: the default x range of -10 to 10 gives 0. The aircraft and its
  // first checkpoint both start here.
  const Vector3 entryCentre((d.minX + d.maxX) * 0.5f, (d.minY + d.maxY) * 0.5f, d.entryZ);
  GameObject& aircraft = container.AddChild(d.aircraft);
  // Waiting where its path begins keeps the first velocity samples small.
  aircraft.transform().localPosition = entryCentre;
  // Models are built nose to +Z, while the entry planes lie out along +Z from the player, so half
  // a turn makes the aircraft face the player.
  aircraft.transform().localRotation = Quaternion::Euler(0.0f, -180.0f, 0.0f);
  aircraft.AddComponent<SpeedAndAccelerationCalculator>();
  AddTypeBehaviour(aircraft, d.kind);

  BuildParts(aircraft.AddChild(d.parts), d);

  // A radius of 0.5 makes the sphere one unit across, so a scale set on it reads directly as its
  // diameter.
  GameObject& sphere = MeshChild(aircraft, names::kSphere, MeshFactory::Sphere(0.5f, 16, 12),
                                 Vector3::zero(), Color(1.0f, 0.25f, 0.2f, 0.25f));
  sphere.GetComponent<MeshRenderer>()->castShadows = false;
  sphere.SetActive(false);

  GameObject& rotorSound = aircraft.AddChild(names::kRotorSound);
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
  engine.dopplerLevel = 0.6f;  // a pass overhead rises and falls in pitch
  // The looping clip is set to play from waking and is merely muted, so lifting the mute is enough
  // to make it heard.
  engine.mute = true;          // silent until the flight starts
  rotorSound.AddComponent<SoundControl>();

  GameObject& crashSound = aircraft.AddChild(names::kFallExplosionSound);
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

  // The checkpoints belong to the container and not to the aircraft; as its children they would
  // move along with it and could not be reached.
  GameObject& checkPoints = container.AddChild(names::kCheckPoints);
  auto& spawn = checkPoints.AddComponent<AirCraftSpawnControl>();
  // These are the same bounds that gave entryCentre, so the positions stored in the template
  // already lie within the range used for the entry.
  spawn.MinX = d.minX;
  spawn.MaxX = d.maxX;
  spawn.MinY = d.minY;
  spawn.MaxY = d.maxY;
  spawn.Speed = d.firstLegSpeed;
  spawn.SpeedDelta = d.firstLegSpeedDelta;

  GameObject& ch0 = checkPoints.AddChild(names::kCH_0);
  ch0.transform().localPosition = entryCentre;
  GameObject& ch1 = checkPoints.AddChild(names::kCH_0_1);
  ch1.transform().localPosition = Vector3(entryCentre.x, entryCentre.y, d.secondZ);
  // List order is flight order. There is one speed fewer than there are points, because speeds[k]
  // covers the leg from point k to point k + 1: a route of three gives five points and four
  // speeds.
  path.checkPoints = {Ref<GameObject>(&ch0), Ref<GameObject>(&ch1)};
  path.speeds = {static_cast<float>(d.firstLegSpeed)};  // overwritten at each launch
  for (std::size_t i = 0; i < d.route.size(); ++i) {
    // Numbering starts at CH_1, since both entry points carry CH_0 names.
    GameObject& point = checkPoints.AddChild("CH_" + std::to_string(i + 1));
    point.transform().localPosition = d.route[i];
    path.checkPoints.emplace_back(&point);
    // When the speeds run out, the last one is repeated: three route points with speeds 60 and 80
    // are flown at 60, 80 and 80. A design with a route therefore needs at least one leg speed, as
    // back() on an empty list is undefined.
    path.speeds.push_back(i < d.legSpeeds.size() ? d.legSpeeds[i] : d.legSpeeds.back());
  }
  return container;
}

}  // namespace cg
