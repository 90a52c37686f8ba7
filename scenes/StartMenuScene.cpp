// StartMenuScene.cpp -- "StartMenu": the title screen over the capital's skyline at dusk, with
// aircraft crossing the sky; new battle, continue, settings and quit; the money display; the
// settings window; the loading screen; and empty places for the online part.
//
// [SECTION] backdrop   the camera, sky, ground, skyline and the passing aircraft
// [SECTION] screen     title, buttons, money, online slots
// [SECTION] settings   the settings window
// [SECTION] wiring     behaviours and their references
#include "scenes/StartMenuScene.h"

#include <array>
#include <string>
#include <vector>

#include "battle/GameExit.h"
#include "menus/GraphicWindowControl.h"
#include "menus/LoadingManager.h"
#include "menus/MenuFlyby.h"
#include "menus/SettingsButtsControl.h"
#include "menus/StartMenuButControk.h"
#include "menus/StartSceneControl.h"
#include "persistence/GameSettingsObjects.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/scene/SceneRegistry.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioControl.h"
#include "progress/MoneyVisualisation.h"
#include "scenes/SceneLoadingScreen.h"
#include "scenes/SceneWidgets.h"
#include "scenes/Scenes.h"

namespace cg {

using namespace widgets;

namespace {

// The list is a function-local static, built on first use, so a step can be added from another
// source file without depending on the order in which globals are initialised.
std::vector<std::function<void(Scene&)>>& ExtraSteps() {
  static std::vector<std::function<void(Scene&)>> steps;
  return steps;
}

// [SECTION] backdrop

// Dusk: the sun just behind the skyline turns the towers into silhouettes against an orange sky.
struct BackdropDesign {
  static constexpr Vector3 cameraPosition{0.0f, 32.0f, 0.0f};
  static constexpr float cameraPitch = -11.0f;  // degrees, nose up: the skyline in the lower half
  static constexpr float fieldOfView = 52.0f;
  static constexpr Color zenith{0.09f, 0.13f, 0.30f};
  static constexpr Color horizon{0.98f, 0.56f, 0.28f};
  static constexpr Color fog{0.62f, 0.42f, 0.36f};
  static constexpr Color building{0.20f, 0.20f, 0.25f};
  static constexpr Color window{1.0f, 0.82f, 0.45f};
  static constexpr Color gilded{0.95f, 0.72f, 0.25f};
  static constexpr Color star{0.95f, 0.12f, 0.10f};
};

// Same layout every run: a little hash instead of the game's random generator.
float Hash01(int i, int salt) {
  // The casts to unsigned make overflow wrap instead of being undefined. Equal inputs give equal
  // results, and a different salt gives another number for the same index. The result runs from 0
  // to 0.9999 and never reaches 1; index 0 with salt 0 gives exactly 0.
  unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h % 10000u) / 10000.0f;
}

// Turns on the part's own colour, so pieces of different colours can share one combined mesh whose
// renderer is given no colour.
MeshPart Piece(std::shared_ptr<const Mesh> mesh, Vector3 at, Color color,
               Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one()) {
  MeshPart p;
  p.mesh = std::move(mesh);
  p.position = at;
  p.rotation = rotation;
  p.scale = scale;
  p.useColor = true;
  p.color = color;
  return p;
}

// A stepped high-rise with a spire and a red star, the capital's best-known outline.
void HighRise(std::vector<MeshPart>& parts, Vector3 base, float scale) {
  const Color c = BackdropDesign::building;
  // `y` is the top of what has been stacked so far, and each box is centred half its height above
  // it. At scale 1 on the ground the tiers end at 90, 150, 195 and 225; the spire is placed at 225
  // and the star's centre at 282.
  float y = base.y;
  const std::array<Vector3, 4> tiers = {{{60, 90, 50}, {42, 60, 36}, {28, 45, 24}, {16, 30, 14}}};
  for (Vector3 tier : tiers) {
    tier = tier * scale;
    parts.push_back(Piece(MeshFactory::Box(tier), {base.x, y + tier.y * 0.5f, base.z}, c));
    y += tier.y;
  }
  parts.push_back(Piece(MeshFactory::Cone(6.0f * scale, 55.0f * scale, 10), {base.x, y, base.z},
                        BackdropDesign::gilded));
  parts.push_back(Piece(MeshFactory::Sphere(3.5f * scale, 10, 8),
                        {base.x, y + 57.0f * scale, base.z}, BackdropDesign::star));
}

// A cathedral with onion domes.
void Cathedral(std::vector<MeshPart>& parts, Vector3 base) {
  const Color c = BackdropDesign::building;
  parts.push_back(Piece(MeshFactory::Box({70, 40, 50}), {base.x, base.y + 20, base.z}, c));
  const std::array<Vector3, 5> domes = {
      {{0, 40, 0}, {-24, 40, -14}, {24, 40, -14}, {-24, 40, 14}, {24, 40, 14}}};
  // The first entry is the large central dome, the other four the small corner ones. Their offset
  // of 40 is the height of the body, so the drums stand on its roof. With the base at 0 the
  // central drum runs from 40 to 78, the dome's centre is at 83.4 and, stretched by 1.3, its top
  // is at 95.1; the tip is placed at 93.3, slightly inside it.
  for (std::size_t i = 0; i < domes.size(); ++i) {
    const float h = i == 0 ? 38.0f : 22.0f, r = i == 0 ? 9.0f : 6.5f;
    Vector3 at = base + domes[i];
    parts.push_back(Piece(MeshFactory::Cylinder(r * 0.7f, h, 12), at + Vector3(0, h * 0.5f, 0), c));
    parts.push_back(Piece(MeshFactory::Sphere(r, 12, 10), at + Vector3(0, h + r * 0.6f, 0),
                          BackdropDesign::gilded, Quaternion::identity(), {1, 1.3f, 1}));
    parts.push_back(Piece(MeshFactory::Cone(r * 0.35f, r * 1.6f, 8),
                          at + Vector3(0, h + r * 1.7f, 0), BackdropDesign::gilded));
  }
}

void BuildSkyline(Scene& scene) {
  std::vector<MeshPart> blocks, windows;
  // Three rows of blocks, lower in front so the towers behind show over them.
  for (int row = 0; row < 3; ++row) {
    // The rows stand at depths 640, 900 and 1160.
    const float z = 640.0f + row * 260.0f;
    for (int i = 0; i < 34; ++i) {
      // A number for each block that no other block shares, because a row has fewer than 100
      // blocks: row 1, block 5 is 105. The salts 1 to 5 then draw its offset, width, depth, height
      // and shade independently, so changing one salt leaves the other properties alone.
      const int k = row * 100 + i;
      const float x = -1250.0f + i * 75.0f + Hash01(k, 1) * 30.0f;
      const float w = 36.0f + Hash01(k, 2) * 34.0f, d = 30.0f + Hash01(k, 3) * 20.0f;
      // Front-row heights run from 22 to just under 67, back-row heights from 58 to just under
      // 163. Both the minimum and the spread grow with the row, so a few back blocks may still be
      // lower than front ones.
      const float h = 22.0f + row * 18.0f + Hash01(k, 4) * (45.0f + row * 30.0f);
      const float shade = 0.85f + 0.3f * Hash01(k, 5);
      Color c(BackdropDesign::building.r * shade, BackdropDesign::building.g * shade,
              BackdropDesign::building.b * shade);
      blocks.push_back(Piece(MeshFactory::Box({w, h, d}), {x, h * 0.5f, z}, c));
      // A few lit windows on the face towards the camera.
      for (int f = 0; f < 6; ++f) {
        // Each block has six candidate windows, and those that draw below 0.45 stay dark, which
        // leaves a little over half lit if the hash spreads evenly. Multiplying by 7 keeps the
        // keys of neighbouring blocks apart, since `f` stays below 7.
        if (Hash01(k * 7 + f, 6) < 0.45f) continue;
        // The centre stays within 0.4 of the width on either side of the middle. Even on the
        // narrowest block, 36 wide, that leaves 3.6 to the edge, more than the window's half width
        // of 1.5.
        const float wx = x - w * 0.4f + Hash01(k * 7 + f, 7) * w * 0.8f;
        const float wy = 6.0f + Hash01(k * 7 + f, 8) * (h - 10.0f);
        // The pane is 0.4 deep and centred 0.3 in front of the wall, so it stands from 0.1 to 0.5
        // clear of it. Flush with the wall, the two surfaces would flicker against each other.
        windows.push_back(Piece(MeshFactory::Box({3.0f, 2.4f, 0.4f}), {wx, wy, z - d * 0.5f - 0.3f},
                                BackdropDesign::window));
      }
    }
  }
  HighRise(blocks, {-330.0f, 0.0f, 980.0f}, 1.25f);
  HighRise(blocks, {420.0f, 0.0f, 1200.0f}, 1.0f);
  Cathedral(blocks, {60.0f, 0.0f, 700.0f});
  // A television tower far behind, its lamp blinking red in the original; lit steadily here.
  blocks.push_back(Piece(MeshFactory::Cylinder(7.0f, 420.0f, 12), {860.0f, 210.0f, 1600.0f},
                         BackdropDesign::building));
  blocks.push_back(Piece(MeshFactory::Sphere(14.0f, 12, 10), {860.0f, 330.0f, 1600.0f},
                         BackdropDesign::building));
  // The lamp goes in with the windows because that mesh is emissive; among the blocks it would be
  // shaded like a wall. The mast ends at 420, and the lamp, of radius 3 and centred at 424, sits
  // just above it.
  windows.push_back(
      Piece(MeshFactory::Sphere(3.0f, 8, 6), {860.0f, 424.0f, 1600.0f}, BackdropDesign::star));

  // The whole skyline becomes two meshes instead of hundreds of objects. There are two because
  // glowing is set per renderer: the walls take the scene's light, the windows and the lamp do not
  // need it.
  GameObject& skyline = scene.CreateObject("Skyline");
  auto& r = skyline.AddComponent<MeshRenderer>();
  r.mesh = MeshFactory::Combine(blocks);
  GameObject& lit = skyline.AddChild("Windows");
  auto& w = lit.AddComponent<MeshRenderer>();
  w.mesh = MeshFactory::Combine(windows);
  w.emissive = true;
}

// Wing and tail positions are fractions of the length, so one shape serves jets and transport
// alike. Negative z is towards the tail: at length 40 the main wing sits at -2 and the tailplane
// at -16.8.
std::shared_ptr<const Mesh> JetMesh(float length) {
  const Color c(0.30f, 0.32f, 0.36f);
  std::vector<MeshPart> p;
  p.push_back(Piece(MeshFactory::Fuselage(length, length * 0.055f, 0.25f, 0.2f, 0.5f), {}, c));
  p.push_back(
      Piece(MeshFactory::Wing(length * 0.9f, length * 0.3f, length * 0.08f, 0.3f, length * 0.22f),
            {0, 0, -length * 0.05f}, c));
  p.push_back(
      Piece(MeshFactory::Wing(length * 0.38f, length * 0.14f, length * 0.05f, 0.2f, length * 0.1f),
            {0, 0, -length * 0.42f}, c));
  p.push_back(Piece(MeshFactory::Plate(0.2f, length * 0.16f, length * 0.18f),
                    {0, length * 0.09f, -length * 0.4f}, c, Quaternion::Euler(0, 0, 90.0f)));
  return MeshFactory::Combine(p);
}

struct FlybyDesign {
  const char* name;
  float length;  // of the aircraft
  Vector3 from, to;
  float speed, rest, phase;
};
// Two fast jets high up, a heavy transport lower and slower; at any moment one is in view.
constexpr std::array<FlybyDesign, 3> kFlybys = {{
    {"JetA", 40.0f, {-1100, 250, 520}, {1100, 300, 470}, 210.0f, 3.0f, 5.0f},
    {"JetB", 34.0f, {1400, 330, 900}, {-1400, 360, 850}, 250.0f, 5.0f, 1.0f},
    {"Transport", 70.0f, {-1600, 260, 1300}, {1600, 280, 1350}, 110.0f, 2.0f, 12.0f},
}};

// Has to run before WireMenu, which looks up "Main Camera" by name and uses the result without a
// null check.
void BuildBackdrop(Scene& scene) {
  AddGameSettingsObjects(scene);
  GameObject& eye = scene.CreateObject("Main Camera");
  eye.transform().localPosition = BackdropDesign::cameraPosition;
  eye.transform().localRotation = Quaternion::Euler(BackdropDesign::cameraPitch, 0.0f, 0.0f);
  auto& camera = eye.AddComponent<Camera>();
  camera.isMainCamera = true;
  camera.fieldOfView = BackdropDesign::fieldOfView;
  camera.farClipPlane = 7000.0f;

  GameObject& sun = scene.CreateObject("Directional Light");
  // Low, from behind the skyline: the faces towards the player stay in shade.
  sun.transform().localRotation = Quaternion::Euler(12.0f, 200.0f, 0.0f);
  auto& light = sun.AddComponent<Light>();
  light.color = Color(1.0f, 0.72f, 0.50f);
  light.intensity = 0.9f;
  light.ambientColor = Color(0.32f, 0.30f, 0.42f);

  auto& sky = scene.CreateObject("Sky").AddComponent<Sky>();
  sky.zenithColor = BackdropDesign::zenith;
  sky.horizonColor = BackdropDesign::horizon;
  sky.groundColor = Color(0.12f, 0.11f, 0.13f);
  sky.cloudColor = Color(1.0f, 0.72f, 0.62f);
  sky.cloudCover = 0.35f;
  sky.fogColor = BackdropDesign::fog;
  // Fog begins just before the first row at 640, so each row further back is hazier. It ends at
  // 5200, well short of the far clip distance of 7000, so the ground fades out before it is cut
  // off.
  sky.fogStartDistance = 600.0f;
  sky.fogEndDistance = 5200.0f;

  GameObject& ground = scene.CreateObject("Ground");
  auto& plain = ground.AddComponent<MeshRenderer>();
  plain.mesh = MeshFactory::Plate(9000.0f, 9000.0f, 1.0f);
  plain.color = Color(0.20f, 0.17f, 0.18f);
  // The plate is 1 thick, so lowering its centre by 0.5 puts its upper face at height 0, where the
  // buildings stand. In depth it reaches from -1500, behind the camera, to 7500.
  ground.transform().localPosition = {0.0f, -0.5f, 3000.0f};

  BuildSkyline(scene);

  GameObject& air = scene.CreateObject("Flybys");
  // The length sizes the trail as well as the mesh. For the transport, 70 long, the trail starts
  // 35 behind the centre with particles of size 8.4.
  for (const FlybyDesign& d : kFlybys) {
    GameObject& plane = air.AddChild(d.name);
    auto& mesh = plane.AddComponent<MeshRenderer>();
    mesh.mesh = JetMesh(d.length);
    auto& flight = plane.AddComponent<MenuFlyby>();
    flight.from = d.from;
    flight.to = d.to;
    flight.speed = d.speed;
    flight.restSeconds = d.rest;
    flight.phase = d.phase;
    flight.Update();  // in place for the very first frame
    GameObject& trail = plane.AddChild("Contrail");
    trail.transform().localPosition = {0.0f, 0.0f, -d.length * 0.5f};
    auto& ps = trail.AddComponent<ParticleSystem>();
    // The defaults come first, because applied later they could overwrite the values set below.
    ps.ApplyKindDefaults(ParticleKind::Trail);
    // Emission by distance flown gives slow and fast aircraft equally dense trails, about one
    // particle every 1.7 units.
    ps.emissionRateOverDistance = 0.6f;
    ps.startSize = d.length * 0.12f;
    ps.startLifetime = 5.0f;
    ps.startColor = Color(1.0f, 0.92f, 0.86f, 0.55f);
    ps.endColor = Color(1.0f, 0.85f, 0.80f, 0.0f);
  }
}

// [SECTION] screen

GameObject& TextBlock(GameObject& parent, const std::string& name, const std::string& text,
                      int size, Color color, Vector2 anchor, Vector2 position, Vector2 box,
                      TextAnchor align = TextAnchor::MiddleCenter) {
  GameObject& g = Placed(parent, name, anchor, position, box);
  Label(g, text, size, color, align);
  return g;
}

void BuildTitle(GameObject& screen) {
  // The name in large letters with a drop shadow, the way it stands on the box.
  // Boxes hang from their top edge (the pivot is the anchor).
  TextBlock(screen, "TitleShadow", "CAPITAL GUARD", 86, Palette::shadow, {0.5f, 1.0f}, {5, -30},
            {1200, 130});
  // Created after its shadow so that it is drawn over it. The shadow lies 5 to the right and 6
  // lower.
  TextBlock(screen, "Title", "CAPITAL GUARD", 86, Palette::text, {0.5f, 1.0f}, {0, -24},
            {1200, 130});
  // Decoration takes no clicks, so it cannot block a control beneath it.
  Fill(Placed(screen, "TitleRule", {0.5f, 1.0f}, {0, -156}, {560, 4}), Palette::buttonAccent)
      .raycastTarget = false;
  TextBlock(screen, "Subtitle", "AIR DEFENCE OF THE CAPITAL", 26, Palette::gold, {0.5f, 1.0f},
            {0, -166}, {900, 40});
}

struct MenuButtonsDesign {
  static constexpr Vector2 size{380.0f, 74.0f};  // well over a thumb's width at any phone size
  static constexpr float spacing = 86.0f;
  static constexpr float top = 28.0f;  // first button's centre above the screen's middle
  static constexpr int fontSize = 32;
};

void BuildButtons(GameObject& screen) {
  // Inside this container the button centres come out at 178, 92, 6 and -80. The container's own
  // centre is 110 below the middle of the screen, so there they are at 68, -18, -104 and -190. A
  // step of 86 with a height of 74 leaves gaps of 12. WireMenu finds the buttons by these names.
  GameObject& space = Placed(screen, "ButsSpace", {0.5f, 0.5f}, {0, -110}, {420, 380});
  const std::array<std::pair<const char*, const char*>, 4> buttons = {
      {{"NewGameButton", "NEW BATTLE"},
       {"ContinueButton", "CONTINUE"},
       {"SettingsButton", "SETTINGS"},
       {"QuitButton", "QUIT"}}};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    MenuButton(space, buttons[i].first, buttons[i].second, {0.5f, 0.5f},
               {0.0f, MenuButtonsDesign::top + 150.0f - MenuButtonsDesign::spacing * i},
               MenuButtonsDesign::size, MenuButtonsDesign::fontSize);
  // The continue level in brass under the caption, which moves up a little to make room; with
  // no level the label is empty and the caption is still near the middle.
  GameObject* cont = space.FindChild("ContinueButton");
  // "Text" is the caption child that MenuButton created; WireMenu looks it up by the same name.
  widgets::Rect(*cont->FindChild("Text")).anchoredPosition = Vector2(0.0f, 9.0f);
  TextBlock(*cont, "ContinueLevl", "", 19, Palette::gold, {0.5f, 0.0f}, {0, 3}, {300, 24});
}

void BuildMoney(GameObject& screen) {
  GameObject& money = Placed(screen, "Money", {1.0f, 1.0f}, {-20, -20}, {220, 80});
  Fill(money, Palette::panel).raycastTarget = false;
  TextBlock(money, "Caption", "FUNDS", 16, Color(0.7f, 0.75f, 0.7f), {0.0f, 1.0f}, {16, -8},
            {120, 22}, TextAnchor::MiddleLeft);
  TextBlock(money, "Money_Count", "0", 34, Palette::gold, {1.0f, 0.5f}, {-14, -6}, {190, 44},
            TextAnchor::MiddleRight);
  TextBlock(money, "Money_Count_Change", "", 18, Color(0.5f, 1.0f, 0.5f), {1.0f, 1.0f}, {-16, -8},
            {140, 22}, TextAnchor::MiddleRight);
  // Added once its labels exist. It is handed no references here, so look at how it finds the
  // labels before renaming them.
  money.AddComponent<MoneyVisualisation>();
}

// The first three slots belong to the screen and disappear with it. The registration slot hangs on
// the canvas and is created after the screen, so it lies above the menu. WireMenu and the online
// step reach slots through StartMenuPaths, so a renamed slot needs its path changed too.
void BuildOnlineSlots(GameObject& canvas, GameObject& screen) {
  Placed(screen, "ProfileCardSlot", {0.0f, 1.0f}, {24, -24}, {320, 120});
  Placed(screen, "LeaderboardSlot", {1.0f, 0.5f}, {-24, -60}, {330, 420});
  Placed(screen, "NewsSlot", {0.0f, 0.0f}, {24, 24}, {380, 140});
  // Its own cover over everything but the loading screen; empty until the online part fills it.
  Stretched(canvas, "RegistrationSlot");
}

// [SECTION] settings

// Rows of the settings window, from its top edge: a caption on the left, its control on the
// right.
struct SettingsDesign {
  static constexpr Vector2 window{620.0f, 462.0f};
  static constexpr float firstRow = -92.0f;
  static constexpr float rowSpacing = 68.0f;
  static constexpr float rowHeight = 56.0f;
};

float SettingsRow(int row) {
  return SettingsDesign::firstRow - SettingsDesign::rowSpacing * static_cast<float>(row);
}

Dropdown& SettingsDropdown(GameObject& window, const std::string& name, const std::string& caption,
                           float y, float width = 260.0f) {
  TextBlock(window, name + "Label", caption, 26, Palette::text, {0.5f, 1.0f}, {-130, y},
            {240, SettingsDesign::rowHeight}, TextAnchor::MiddleLeft);
  GameObject& g =
      Placed(window, name, {0.5f, 1.0f}, {width * 0.5f, y}, {width, SettingsDesign::rowHeight});
  Image& face = Fill(g, Palette::button);
  auto& dropdown = g.AddComponent<Dropdown>();
  dropdown.targetGraphic = &face;
  // The caption centres in the room the arrow at the right leaves it.
  GameObject& label = Stretched(g, "Label");
  widgets::Rect(label).SetOffsetMax({-28.0f, 0.0f});
  dropdown.captionText = &Label(label, "", 26, Palette::text, TextAnchor::MiddleCenter);
  return dropdown;
}

Toggle& SettingsToggle(GameObject& window, const std::string& name, const std::string& caption,
                       Vector2 at, float width) {
  GameObject& toggleObject =
      Placed(window, name, {0.5f, 1.0f}, at, {width, SettingsDesign::rowHeight});
  auto& toggle = toggleObject.AddComponent<Toggle>();
  TextBlock(toggleObject, "Label", caption, 26, Palette::text, {0.0f, 0.5f}, {70, 0},
            {width - 70.0f, SettingsDesign::rowHeight}, TextAnchor::MiddleLeft);
  return toggle;
}

GraphicWindowControl& BuildSettingsWindow(GameObject& canvas, GameObject& screen) {
  GameObject& window =
      Placed(screen, "SettingsMenu", {0.5f, 0.5f}, {0, -80}, SettingsDesign::window);
  Fill(window, Color(0.05f, 0.07f, 0.06f, 0.95f));
  Fill(Placed(window, "TopRule", {0.5f, 1.0f}, {0, 0}, {SettingsDesign::window.x, 6}),
       Palette::buttonAccent)
      .raycastTarget = false;
  TextBlock(window, "Title", "SETTINGS", 42, Palette::text, {0.5f, 1.0f}, {0, -22}, {500, 60});
  Dropdown& quality = SettingsDropdown(window, "GraphicQuality", "Graphics", SettingsRow(0));
  Dropdown& fps = SettingsDropdown(window, "FpsMax", "Frame rate", SettingsRow(1));
  // The volume and, beside it, silence at a touch.
  Dropdown& volume = SettingsDropdown(window, "SoundVolume", "Sound", SettingsRow(2), 150.0f);
  Toggle& mute = SettingsToggle(window, "MuteToggle", "Mute", {238, SettingsRow(2)}, 144.0f);
  Toggle& toggle =
      SettingsToggle(window, "FpsToggle", "Show frame counter", {0, SettingsRow(3)}, 520.0f);

  Button& ok = MenuButton(window, "OkButton", "OK", {0.5f, 0.0f}, {0, 26}, {240, 70}, 32);

  auto& control = canvas.AddComponent<GraphicWindowControl>();
  control.settingsMenu = &window;
  control.graphicQuality = &quality;
  control.fpsMax = &fps;
  control.fpsToggle = &toggle;
  control.soundVolume = &volume;
  control.muteToggle = &mute;
  control.okButton = &ok;
  window.SetActive(false);
  return control;
}

// Siblings are drawn in the order they are created, so the shade has to come before the title, and
// the settings window after the buttons and the money it may cover. The shade's height of 215
// reaches just past the subtitle, which ends at 206.
void BuildScreen(Scene& scene) {
  GameObject& canvas = CanvasRoot(scene, "MenuCanvas", 10);
  GameObject& screen = Stretched(canvas, "MenuScreen");
  // A dark band at the top keeps the title readable over a bright sky.
  Fill(Placed(screen, "TitleShade", {0.5f, 1.0f}, {0, 0}, {1280, 215}), Color(0, 0, 0, 0.30f))
      .raycastTarget = false;
  BuildTitle(screen);
  BuildButtons(screen);
  BuildMoney(screen);
  BuildOnlineSlots(canvas, screen);
  GraphicWindowControl& window = BuildSettingsWindow(canvas, screen);
  window.ButsSpaceGO = screen.FindChild("ButsSpace");
  window.ProfileTableMassageConteiner = screen.FindChild("ProfileCardSlot");
  // The online step looks this label up by its path and passes it on for the version text; if it
  // is not found, the news box makes a label of its own.
  TextBlock(screen, "Version", "v1.0", 16, Color(1, 1, 1, 0.5f), {1.0f, 0.0f}, {-16, 10}, {120, 24},
            TextAnchor::LowerRight);
}

// [SECTION] wiring

void WireMenu(Scene& scene) {
  auto* camera = scene.Find("Main Camera")->GetComponent<Camera>();
  AddSettingsBehaviours(scene, camera);
  GameObject& audio = scene.CreateObject("AudioControl");
  audio.AddComponent<AudioControl>();
  LoadingManager& loader = BuildSceneLoading(scene, false);
  GameObject* screen = scene.Find(StartMenuPaths::screen);
  loader.ScreenButs = screen;
  loader.AudioControlObj = &audio;

  GameObject* space = scene.Find(StartMenuPaths::buttons);
  auto& menu = space->AddComponent<StartMenuButControk>();
  menu.SceneLoading = &loader.gameObject();
  menu.ContinueBut = space->FindChild("ContinueButton")->GetComponent<Button>();
  menu.ContinueButTextComponent = space->FindChild("ContinueButton/Text")->GetComponent<Text>();
  menu.ContinueLevl = space->FindChild("ContinueButton/ContinueLevl")->GetComponent<Text>();
  menu.netControl = &scene.CreateObject(StartMenuPaths::netControl);
  menu.tableControlObj = scene.Find(StartMenuPaths::leaderboard);
  space->FindChild("NewGameButton")
      ->GetComponent<Button>()
      ->onClick.AddPersistentListener(&menu, "StartGame");
  menu.ContinueBut->onClick.AddPersistentListener(&menu, "ContinueGame");
  space->FindChild("QuitButton")
      ->GetComponent<Button>()
      ->onClick.AddPersistentListener(&menu, "GameExit");

  GameObject* settingsButton = space->FindChild("SettingsButton");
  auto& opener = settingsButton->AddComponent<SettingsButtsControl>();
  opener.ButsSpaceGO = space;
  opener.ProfileTableMassageConteiner = scene.Find(StartMenuPaths::profileCard);
  // The window is built hidden, and a search of the scene sees only what is shown.
  opener.settingsMenuGO = screen->FindChild("SettingsMenu");

  auto& refresher =
      scene.CreateObject(StartMenuPaths::sceneControl).AddComponent<StartSceneControl>();
  refresher.startMenuButControk = &menu;
  refresher.moneyVisualisation =
      scene.Find(StartMenuPaths::money)->GetComponent<MoneyVisualisation>();
  // Escape (the back button) quits from the menu; in a battle it pauses instead.
  refresher.gameObject().AddComponent<GameExit>();
}

}  // namespace

// Steps are kept for the life of the process and are not checked for duplicates: a step added
// twice runs twice in each build. That is why RegisterStartMenuOnline guards its call with a
// static.
void AddStartMenuBuildStep(std::function<void(Scene&)> step) {
  ExtraSteps().push_back(std::move(step));
}

void RegisterStartMenuScene() {
  // The extra steps are read when this function is called, not when the scene is registered.
  // RegisterAllScenes relies on that, since it registers the menu before the online part adds its
  // step.
  SceneRegistry::Register("StartMenu", [] {
    SceneRecipe recipe;
    // The order matters: WireMenu needs the camera from the first step and the canvas from the
    // second, and the extra steps need the "NetControl" and "SceneControl" objects that WireMenu
    // creates.
    recipe.steps.push_back(BuildBackdrop);
    recipe.steps.push_back(BuildScreen);
    recipe.steps.push_back(WireMenu);
    for (const auto& step : ExtraSteps())
      recipe.steps.push_back(step);
    return recipe;
  });
}

}  // namespace cg
