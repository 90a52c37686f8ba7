// ScreenshotTest.cpp -- real frames through the window backend: the picture shows the scene and
// the widgets where they belong, at every graphics level, with shadows where they fall.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Sky.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/Picture.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

// Renders small worlds through the real window loop and checks the saved picture by sampling
// pixels at points worked out from the scene. Each test builds a World, hands it to Shoot, and
// only then projects world points with the camera, because the scale from Screen to picture needs
// the loaded picture's size. Widget places interface elements so that their picture coordinates
// can be added up by hand. Colour checks use wide margins, usually above 200 for a channel that is
// on and below 60 for one that is off.
class ScreenshotTest : public WindowTest {
 protected:
  // Runs the world in a window for a few frames and returns the screenshot.
  Picture Shoot(World& world, int w = 320, int h = 240, RenderStats* frame = nullptr) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's picture.
    path_ = (std::filesystem::temp_directory_path() /
             ("cg_shot_" + std::to_string(::getpid()) + ".png"))
                .string();
    AppOptions options;
    options.windowWidth = w;
    options.windowHeight = h;
    options.screenshotPath = path_;
    options.screenshotAfter = 0.0;
    options.frames = 30;
    WindowedResult r = RunWindowedLoop(options, world, [](World& wd) { (void)wd; });
    Picture pic;
    // Shoot returns a value, so it cannot use the ASSERT macros, which need a void function. It
    // records a failure and returns an empty picture, and callers must check for that before
    // sampling.
    if (!r.opened) {
      ADD_FAILURE() << r.error;
      return pic;
    }
    EXPECT_TRUE(r.screenshotWritten);
    EXPECT_GT(r.lastFrame.drawCalls, 0);
    // Written only when the window opened; otherwise the caller's stats keep the values they had.
    if (frame) *frame = r.lastFrame;
    pic = Picture::Load(path_);
    if (pic.empty()) ADD_FAILURE() << "unreadable screenshot";
    std::filesystem::remove(path_);
    return pic;
  }

  GameObject& Widget(GameObject& parent, const std::string& name, float x, float y, float w,
                     float h) {
    GameObject& go = parent.AddChild(name);
    auto& rt = go.AddComponent<RectTransform>();
    // With both anchors and the pivot at the bottom-left corner, x and y are the offset of this
    // widget's lower left corner from its parent's. Nested offsets therefore add up: a button at
    // (10, 10) in a panel at (10, 10) starts at (20, 20).
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
    rt.anchoredPosition = Vector2(x, y);
    rt.sizeDelta = Vector2(w, h);
    return go;
  }

  std::string path_;
};

// Near: a red marker straight ahead and a green one to the left; over them a UI panel with a
// button and a label.
void BuildDemo(Scene& scene) {
  GameObject& camGo = scene.CreateObject("Main Camera");
  Camera& cam = camGo.AddComponent<Camera>();
  cam.clearFlags = CameraClearFlags::Skybox;
  scene.CreateObject("Sun").AddComponent<Light>().transform().SetRotation(
      Quaternion::Euler(50, 30, 0));
  scene.CreateObject("Sky").AddComponent<Sky>();
  auto box = MeshFactory::Box({2, 2, 2});
  GameObject& red = scene.CreateObject("Red");
  red.transform().SetPosition({0, 0, 10});
  auto& rr = red.AddComponent<MeshRenderer>();
  rr.mesh = box;
  rr.color = Color::red();
  // The test wants nearly pure marker colours, so the markers are emissive rather than left to
  // depend on how the sun strikes them.
  rr.emissive = true;
  GameObject& green = scene.CreateObject("Green");
  green.transform().SetPosition({-6, 0, 10});
  auto& gr = green.AddComponent<MeshRenderer>();
  gr.mesh = box;
  gr.color = Color::green();
  gr.emissive = true;
}

TEST_F(ScreenshotTest, SceneAndWidgetsAppearWhereTheyBelong) {
  struct Level {
    int level;
    float resolutionScale;
  } levels[] = {{0, 1.0f}, {3, 1.0f}, {2, 0.5f}};
  for (const Level& lv : levels) {
    SCOPED_TRACE("graphics level " + std::to_string(lv.level));
    QualitySettings::SetQualityLevel(lv.level);
    QualitySettings::SetResolutionScale(lv.resolutionScale);
    World world;
    Scene& scene = world.CreateActiveScene("Demo");
    BuildDemo(scene);
    GameObject& canvasGo = scene.CreateObject("Canvas");
    Canvas& canvas = canvasGo.AddComponent<Canvas>();
    // One canvas unit is then one pixel, which lets the samples below use the widgets' own
    // numbers.
    canvas.scaleWithScreenSize = false;
    GameObject& panel = Widget(canvasGo, "Panel", 10, 10, 140, 60);
    panel.AddComponent<Image>().color = Color(0, 0, 1, 1);
    GameObject& button = Widget(panel, "Button", 10, 10, 50, 40);
    button.AddComponent<Image>().color = Color(1, 1, 0, 1);
    button.AddComponent<Button>();
    GameObject& label = Widget(panel, "Label", 70, 10, 60, 40);
    Text& text = label.AddComponent<Text>();
    text.text = "FIRE";
    text.fontSize = 28;
    text.color = Color::white();

    // A sprite stored top row first: red over green. And a sprite nobody registered.
    std::vector<std::uint8_t> flag;
    // Rows 0 and 1 are red, rows 2 and 3 green, four bytes a pixel. Drawn 60 high from y 150, the
    // flag changes colour at y 180, so the sample at 195 must be red and the one at 165 green. A
    // flipped upload would swap them.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        flag.insert(flag.end(), {static_cast<std::uint8_t>(y < 2 ? 255 : 0),
                                 static_cast<std::uint8_t>(y < 2 ? 0 : 255), 0, 255});
    ASSERT_TRUE(TextureLibrary::Set("TestFlag", 4, 4, flag));
    Widget(canvasGo, "Flag", 250, 150, 40, 60).AddComponent<Image>().sprite = "TestFlag";
    Image& unknown = Widget(canvasGo, "Unknown", 200, 150, 30, 30).AddComponent<Image>();
    // A sprite name with no picture behind it must still draw the rect in the image's plain
    // colour: magenta at (215, 165), the centre of this 30 by 30 widget.
    unknown.sprite = "NoSuchPicture";
    unknown.color = Color(1, 0, 1, 1);

    Picture pic = Shoot(world);
    ASSERT_EQ(pic.width, 320);
    ASSERT_EQ(pic.height, 240);

    Camera* cam = scene.Find("Main Camera")->GetComponent<Camera>();
    Vector3 redAt = cam->WorldToScreenPoint({0, 0, 10});
    Vector3 greenAt = cam->WorldToScreenPoint({-6, 0, 10});
    // WorldToScreenPoint answers in Screen pixels, while At takes picture pixels. The factors
    // convert between them; a Screen 640 wide with a picture 320 wide would give kx 0.5.
    auto kx = pic.width / static_cast<float>(Screen::width()),
         ky = pic.height / static_cast<float>(Screen::height());
    auto r = pic.At(redAt.x * kx, redAt.y * ky);
    auto g = pic.At(greenAt.x * kx, greenAt.y * ky);
    EXPECT_GT(r[0], 200);
    EXPECT_LT(r[1], 60);
    EXPECT_GT(g[1], 200);
    EXPECT_LT(g[0], 60);
    // The sky is above them and is neither red nor green.
    auto sky = pic.At(160, 230);
    EXPECT_GT(sky[2], sky[0]);

    // Widgets: colour at the centre of their rects.
    auto p = pic.At(10 + 135, 10 + 30);  // the panel, right of the label
    EXPECT_LT(p[0], 40);
    EXPECT_GT(p[2], 200);
    // Panel offset, button offset and half the button's size add up to its centre, (45, 40).
    auto b = pic.At(10 + 10 + 25, 10 + 10 + 20);
    EXPECT_GT(b[0], 200);
    EXPECT_GT(b[1], 200);
    EXPECT_LT(b[2], 60);
    auto flagTop = pic.At(270, 195), flagBottom = pic.At(270, 165);
    EXPECT_GT(flagTop[0], 200);
    EXPECT_LT(flagTop[1], 60);
    EXPECT_GT(flagBottom[1], 200);
    EXPECT_LT(flagBottom[0], 60);
    auto u = pic.At(215, 165);
    EXPECT_GT(u[0], 200);
    EXPECT_GT(u[2], 200);
    EXPECT_LT(u[1], 60);
    // The label's glyphs put bright pixels on the blue panel (when the build rasterises glyphs).
    const auto& atlas = Font::Default().atlasPixels();
    if (std::any_of(atlas.begin(), atlas.end(), [](std::uint8_t v) { return v != 0; })) {
      // The loops cover exactly the label's rect, x 80 to 139 and y 20 to 59. Bare panel has
      // almost no red or green, so a pixel high in both belongs to a glyph; more than 20 of the
      // 2400 must be.
      int bright = 0;
      for (int y = 20; y < 60; ++y)
        for (int x = 80; x < 140; ++x) {
          auto c = pic.At(static_cast<float>(x), static_cast<float>(y));
          if (c[0] > 150 && c[1] > 150) ++bright;
        }
      EXPECT_GT(bright, 20);
    }

    // Not blank: many colours in the frame.
    std::set<int> colours;
    // Takes every seventh pixel, about 11,000 of 76,800, and packs red, green and blue into one
    // int so the set counts distinct colours. Alpha is left out.
    for (std::size_t i = 0; i < pic.rgba.size(); i += 4 * 7)
      colours.insert(pic.rgba[i] << 16 | pic.rgba[i + 1] << 8 | pic.rgba[i + 2]);
    EXPECT_GT(colours.size(), 20u);
  }
}

TEST_F(ScreenshotTest, ShadowsFallUnderObjectsOnlyWhenTheLevelHasThem) {
  for (int level : {0, 1, 3}) {
    SCOPED_TRACE("graphics level " + std::to_string(level));
    QualitySettings::SetQualityLevel(level);
    World world;
    Scene& scene = world.CreateActiveScene("Shadows");
    GameObject& camGo = scene.CreateObject("Main Camera");
    Camera& cam = camGo.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::black();
    // From here the line of sight to the origin passes below the block: at the block's near face,
    // z -1, it is at height 1, while the block's underside is at 2. The shadowed ground is
    // therefore visible and the sample does not hit the block itself.
    camGo.transform().SetPosition({0, 10, -10});
    camGo.transform().LookAt({0, 0, 0});
    Light& sun = scene.CreateObject("Sun").AddComponent<Light>();
    sun.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
    sun.color = Color::white();
    sun.intensity = 1.0f;
    // Ambient light is what remains in full shadow. A white surface at 0.3 of 255 would be about
    // 77, well under the limit of 120 used below.
    sun.ambientColor = Color(0.3f, 0.3f, 0.3f, 1);
    // The light asks for full-strength shadows at each level, so a difference between the pictures
    // comes from the quality level.
    sun.shadows = LightShadows::Soft;
    sun.shadowStrength = 1.0f;
    scene.CreateObject("Sky").AddComponent<Sky>().fog = false;
    GameObject& ground = scene.CreateObject("Ground");
    auto& gr = ground.AddComponent<MeshRenderer>();
    gr.mesh = MeshFactory::Plate(40, 40, 0.1f);
    // Half the plate's 0.1 thickness: a plate centred on its origin then has its top at y 0, the
    // height of the sampled points.
    ground.transform().SetPosition({0, -0.05f, 0});
    GameObject& block = scene.CreateObject("Block");
    block.transform().SetPosition({0, 3, 0});
    block.AddComponent<MeshRenderer>().mesh = MeshFactory::Box({2, 2, 2});

    Picture pic = Shoot(world);
    ASSERT_FALSE(pic.rgba.empty());
    // With the sun overhead, the 2 by 2 block shades x and z from -1 to 1. The origin is in the
    // middle of that square and x 5 is well outside it.
    Vector3 under = cam.WorldToScreenPoint({0, 0, 0});
    Vector3 open = cam.WorldToScreenPoint({5, 0, 0});
    auto kx = pic.width / static_cast<float>(Screen::width()),
         ky = pic.height / static_cast<float>(Screen::height());
    // The light and ambient colours are both grey, so the red channel alone serves as brightness.
    int shaded = pic.At(under.x * kx, under.y * ky)[0];
    int lit = pic.At(open.x * kx, open.y * ky)[0];
    EXPECT_GT(lit, 200);
    if (level == 0)
      EXPECT_GT(shaded, 200);  // the lowest level has no shadows
    else
      EXPECT_LT(shaded, 120);
  }
}

TEST_F(ScreenshotTest, LineStripsAndParticlesAreDrawn) {
  World world;
  Scene& scene = world.CreateActiveScene("Effects");
  GameObject& camGo = scene.CreateObject("Main Camera");
  Camera& cam = camGo.AddComponent<Camera>();
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = Color::black();
  scene.CreateObject("Sky").AddComponent<Sky>().fog = false;

  // Local points along x, on an object rolled a quarter turn: the strip stands upright.
  GameObject& holder = scene.CreateObject("Strip");
  holder.transform().SetPosition({0, 0, 10});
  holder.transform().SetRotation(Quaternion::Euler(0, 0, 90));
  LineRenderer& strip = holder.AddComponent<LineRenderer>();
  // The quarter turn carries these ends to (0, -3, 10) and (0, 3, 10), and the width reaches only
  // 0.4 to either side. So (0, 2, 10) must be cyan and (2, 0, 10) empty; if the rotation were
  // ignored, the two results would change places.
  strip.SetPositions(std::vector<Vector3>{{-3, 0, 0}, {3, 0, 0}});
  strip.startWidth = strip.endWidth = 0.8f;
  strip.startColor = strip.endColor = Color(0, 1, 1, 1);

  LineRenderer& overlay = scene.CreateObject("Overlay").AddComponent<LineRenderer>();
  overlay.screenSpaceOverlay = true;
  // Overlay points are in screen pixels, not world units. The line runs along y 20 and is sampled
  // halfway, at x 160.
  overlay.SetPositions(std::vector<Vector3>{{10, 20, 0}, {310, 20, 0}});
  overlay.startWidth = overlay.endWidth = 6.0f;
  overlay.startColor = overlay.endColor = Color(1, 0, 1, 1);

  GameObject& fx = scene.CreateObject("Puff");
  fx.transform().SetPosition({-5, 0, 10});
  ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
  ps.Stop(true);
  // With no steady emission, the single Emit below supplies the only particle. Zero speed keeps it
  // at the object's position, the long lifetime outlasts the run, and equal start and end colours
  // make its age irrelevant to the sample.
  ps.emissionRate = 0;
  ps.startSpeed = 0;
  ps.startSize = 3;
  ps.startLifetime = 100;
  ps.randomness = 0;
  ps.startColor = ps.endColor = Color(1, 0.5f, 0, 1);
  ps.Play();
  ps.Emit(1);

  Picture pic = Shoot(world);
  ASSERT_FALSE(pic.rgba.empty());
  auto kx = pic.width / static_cast<float>(Screen::width()),
       ky = pic.height / static_cast<float>(Screen::height());
  auto at = [&](Vector3 world) {
    Vector3 p = cam.WorldToScreenPoint(world);
    return pic.At(p.x * kx, p.y * ky);
  };
  auto up = at({0, 2, 10}), side = at({2, 0, 10});
  EXPECT_GT(up[1], 200);
  EXPECT_GT(up[2], 200);
  EXPECT_LT(up[0], 60);
  EXPECT_LT(side[1] + side[2], 60);  // nothing drawn beside the upright strip
  auto o = pic.At(160, 20);
  EXPECT_GT(o[0], 200);
  EXPECT_GT(o[2], 200);
  EXPECT_LT(o[1], 60);
  auto p = at({-5, 0, 10});
  EXPECT_GT(p[0], 200);
  // Half green is about 128 of 255; the tolerance accepts 88 to 168.
  EXPECT_NEAR(p[1], 128, 40);
  EXPECT_LT(p[2], 60);
}

// Sprites of the interface come from one atlas and a mask's clip cuts unrotated quads, so a
// screen of widgets draws in one batch and each picture still shows in its own place.
TEST_F(ScreenshotTest, InterfaceSpritesShareOneBatchAndMasksStillClip) {
  World world;
  Scene& scene = world.CreateActiveScene("Widgets");
  GameObject& canvasGo = scene.CreateObject("Canvas");
  canvasGo.AddComponent<Canvas>().scaleWithScreenSize = false;
  // The ASSERT inside a lambda returns from the lambda only, so a failed registration is reported
  // but the test goes on.
  auto solid = [](const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 8 * 8; ++i)
      px.insert(px.end(), {r, g, b, 255});
    ASSERT_TRUE(TextureLibrary::Set(name, 8, 8, std::move(px)));
  };
  solid("TestRed", 255, 0, 0);
  solid("TestGreen", 0, 255, 0);
  solid("TestBlue", 0, 0, 255);
  Widget(canvasGo, "Red", 10, 10, 60, 60).AddComponent<Image>().sprite = "TestRed";
  // A widget without a sprite sits between two with sprites, so plain colours must share the batch
  // too.
  Widget(canvasGo, "Label", 80, 10, 60, 60).AddComponent<Image>().color = Color(1, 1, 0, 1);
  Widget(canvasGo, "Green", 150, 10, 60, 60).AddComponent<Image>().sprite = "TestGreen";
  // A window 60 wide that masks a blue bar twice as wide.
  GameObject& window = Widget(canvasGo, "Window", 10, 120, 60, 60);
  window.AddComponent<Image>().color = Color(0.2f, 0.2f, 0.2f, 1);
  window.AddComponent<Mask>();
  // The window shows x 10 to 70, while the bar runs from x 10 to 130 at y 130 to 170. Both samples
  // at y 150 lie in the bar's rect, but x 40 is inside the window and x 100 is outside it.
  Widget(window, "Bar", 0, 10, 120, 40).AddComponent<Image>().sprite = "TestBlue";
  // Returns to the first picture after others have been used, which must not start a second batch.
  Widget(canvasGo, "Red2", 220, 10, 60, 60).AddComponent<Image>().sprite = "TestRed";

  RenderStats frame;
  Picture pic = Shoot(world, 320, 240, &frame);
  ASSERT_FALSE(pic.rgba.empty());
  EXPECT_EQ(frame.passDrawCalls[static_cast<int>(RenderPass::Overlay)], 1);
  int inPasses = 0;
  for (int draws : frame.passDrawCalls)
    inPasses += draws;
  EXPECT_EQ(inPasses, frame.drawCalls) << "every draw belongs to a pass";
  auto red = pic.At(40, 40), yellow = pic.At(110, 40), green = pic.At(180, 40),
       red2 = pic.At(250, 40), bar = pic.At(40, 150), cut = pic.At(100, 150);
  EXPECT_TRUE(red[0] > 200 && red[1] < 60 && red[2] < 60);
  EXPECT_TRUE(yellow[0] > 200 && yellow[1] > 200 && yellow[2] < 60);
  EXPECT_TRUE(green[1] > 200 && green[0] < 60 && green[2] < 60);
  EXPECT_TRUE(red2[0] > 200 && red2[1] < 60);
  EXPECT_TRUE(bar[2] > 200 && bar[0] < 60);
  EXPECT_LT(cut[2], 60);  // the bar past the window is not drawn
  // The library is reached through static calls and is not part of this World, so the test takes
  // its own pictures out again.
  for (const char* name : {"TestRed", "TestGreen", "TestBlue"})
    TextureLibrary::Remove(name);
}

}  // namespace
}  // namespace cg
