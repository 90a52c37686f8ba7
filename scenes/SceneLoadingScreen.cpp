// SceneLoadingScreen.cpp -- the loading screen, the settings objects and the missile picture.
#include "scenes/SceneLoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "menus/FPSControl.h"
#include "menus/LoadingManager.h"
#include "menus/SettingsControl.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Mask.h"
#include "scenes/SceneWidgets.h"
#include "weapons/RocketLoadingIndicatorControl.h"

namespace cg {

using namespace widgets;

namespace {

// EnsureMissileSilhouette stores the picture under this name and MissileImage refers to it by the
// same one.
constexpr const char* kMissileSprite = "MissileSilhouette";

// The loading screen's layout, in canvas units of 1280 x 720 (and 720 x 1280 upright, where the
// title shrinks and the tip takes two lines).
struct LoadingDesign {
  // The 1000-unit box would overrun the 720 units of an upright canvas, so the upright one is
  // narrower as well as scaled.
  static constexpr Place title{Spot({0.5f, 0.5f}, {0, 120}, {1000, 110}).Centred(),
                               Spot({0.5f, 0.5f}, {0, 120}, {800, 110}).Centred().Scaled(0.8f)};
  static constexpr Place tip{Spot({0.5f, 0.0f}, {0, 180}, {1100, 36}),
                             Spot({0.5f, 0.0f}, {0, 180}, {660, 60})};
  // 560 x 70 is 8 to 1, the proportion of the 256 x 32 missile picture, so the missile is not
  // distorted. Change the two together.
  static constexpr Vector2 barSize{560.0f, 70.0f};
  static constexpr Vector2 barPosition{0.0f, -40.0f};
  static constexpr Color background{0.03f, 0.05f, 0.07f, 1.0f};
  static constexpr Color barEmpty{0.50f, 0.55f, 0.58f, 0.45f};
  static constexpr Color barFull{1.0f, 0.62f, 0.16f, 1.0f};
};

// One copy of the missile, centred in its parent at the full bar size. Each parent used here has
// that size too, so the outline, the bar and the indicator's missile lie exactly over one another.
GameObject& MissileImage(GameObject& parent, const std::string& name, Color color) {
  GameObject& g = Placed(parent, name, {0.5f, 0.5f}, {0, 0}, LoadingDesign::barSize);
  Image& image = Fill(g, color);
  image.sprite = kMissileSprite;
  image.raycastTarget = false;
  return g;
}

constexpr const char* kSkylineSprite = "SkylineSilhouette";
constexpr const char* kGlowSprite = "HorizonGlow";

// The capital's outline along the bottom of the loading screen, and a dusk glow behind it.
void EnsureSkylinePictures() {
  // The library is asked first, so the picture is drawn once and later scenes reuse it.
  if (!TextureLibrary::Contains(kSkylineSprite)) {
    constexpr int w = 512, h = 64;
    std::vector<float> top(w, 0.0f);  // height of the outline in each column, in pixels
    // The fixed seed gives the same city each time. The arithmetic is unsigned, so its overflow
    // wraps in a defined way.
    unsigned seed = 12345u;
    // One building per pass; the step is at the end of the body, as it depends on the building's
    // width.
    for (int x = 0; x < w;) {
      seed = seed * 1103515245u + 12345u;
      // Widths run from 6 to 19 columns, and the heights below from 8 to 29 pixels.
      const int width = 6 + static_cast<int>((seed >> 8) % 14);
      const float height = 8.0f + static_cast<float>((seed >> 16) % 22);
      // The last building may run past the picture, so it is cut at column 511.
      for (int i = x; i < std::min(w, x + width); ++i)
        top[i] = height;
      // A gap of 0 or 1 column: a skipped column keeps height 0 and shows as a clear slit between
      // buildings.
      x += width + static_cast<int>((seed >> 4) % 2);
    }
    // Two stepped towers with spires, and a mast far off.
    for (auto [centre, height] : {std::pair{150, 54.0f}, std::pair{352, 46.0f}})
      for (int i = -9; i <= 9; ++i) {
        // For the tower of 54, columns up to 2 from the centre are tier 0 and the outermost, 9
        // away, tier 3, with height 54 - 24 = 30. The three middle columns carry the spire at 63,
        // just inside the 64 rows.
        const int tier = std::abs(i) / 3;  // the towers step in by one tier every 3 columns
        const float step = height - 8.0f * static_cast<float>(tier);
        // The maximum keeps a building that is taller than the tower's outer tier: the lower tower
        // ends at 46 - 24 = 22, while buildings reach 29.
        top[centre + i] = std::max(top[centre + i], std::abs(i) <= 1 ? height + 9.0f : step);
      }
    for (int i = 440; i < 443; ++i)
      top[i] = 62.0f;
    // All bytes start at 255, which makes the picture white; only the alpha is written below, and
    // the Image's colour gives the tint.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    // Row 0 is the top, so h - y is the height counted from the bottom, starting at 1. A column of
    // height 8 is opaque in rows 56 to 63, and one of height 0 in none.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] =
            static_cast<float>(h - y) <= top[x] ? 255 : 0;
    TextureLibrary::Set(kSkylineSprite, w, h, std::move(rgba));
  }
  if (!TextureLibrary::Contains(kGlowSprite)) {
    // All columns are alike, so four are enough for a picture that is stretched over the screen's
    // width.
    constexpr int w = 4, h = 64;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float t = static_cast<float>(y) / static_cast<float>(h - 1);  // 0 top .. 1 bottom
        // Squaring holds the glow near the horizon: row 32, about halfway down, gets an alpha of
        // 66 where a straight ramp would give 130.
        rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(255.0f * t * t));
      }
    TextureLibrary::Set(kGlowSprite, w, h, std::move(rgba));
  }
}

}  // namespace

void EnsureMissileSilhouette() {
  if (TextureLibrary::Contains(kMissileSprite)) return;
  // Side view of a shoulder-launched missile pointing right: tail fins, body, canards, nose.
  constexpr int w = 256, h = 32;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  // Compares a point's distance from the centre line, y = 16, with the missile's half thickness at
  // that x. The body, nose and nozzle assign that thickness over ranges that do not overlap; the
  // fins and canards lie over the body and take the maximum, so they must come after it.
  auto coverage = [](float x, float y) {
    const float cy = 16.0f, dy = std::fabs(y - cy);
    float half = 0.0f;
    if (x >= 14.0f && x < 214.0f) half = 5.5f;  // body
    // The nose narrows along a parabola: 5.5 at x = 214, about 4.1 halfway at 233, and towards 0
    // at 252.
    if (x >= 214.0f && x < 252.0f) half = 5.5f * (1.0f - std::pow((x - 214.0f) / 38.0f, 2.0f));
    if (x >= 8.0f && x < 14.0f) half = 4.0f;  // nozzle
    // The tail fins slope from 15 at x = 18 down to the body's 5.5 at x = 50. With the soft pixel,
    // 15 just reaches the picture's edge, 16 from the centre line.
    if (x >= 18.0f && x < 50.0f) half = std::max(half, 9.5f * (1.0f - (x - 18.0f) / 32.0f) + 5.5f);
    if (x >= 186.0f && x < 200.0f) half = std::max(half, 9.5f - (x - 186.0f) * 0.25f);  // canards
    // A one-pixel ramp softens the edge: at the nozzle, where half is 4, a distance of 3.5 gives
    // 1, 4.5 gives 0.5 and 5.5 gives 0.
    return dy <= half ? 1.0f : (dy <= half + 1.0f ? half + 1.0f - dy : 0.0f);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The half pixel samples each pixel at its centre, which keeps the shape symmetrical about y
      // = 16.
      float a = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  TextureLibrary::Set(kMissileSprite, w, h, std::move(rgba));
}

LoadingManager& BuildSceneLoading(Scene& scene, bool shownAtStart) {
  EnsureMissileSilhouette();
  // Above every other canvas of the scene, so the battle's panels never show through.
  GameObject& root = CanvasRoot(scene, names::kSceneLoading, 1000);
  auto& manager = root.AddComponent<LoadingManager>();

  // Everything visible hangs below this one object, while the LoadingManager sits on the root
  // above it.
  GameObject& screen = Stretched(root, names::kLoadingScreen);
  Fill(screen, LoadingDesign::background);
  EnsureSkylinePictures();
  // The glow and the skyline run the screen's width.
  Image& glow = Fill(Placed(screen, "Glow", Spot::Span({0, 0}, {1, 0}, {0, 0}, {0, 260})),
                     Color(0.85f, 0.42f, 0.18f, 0.55f));
  glow.sprite = kGlowSprite;
  glow.raycastTarget = false;
  // Added after the glow so that it stands in front; the glow, 260 units high against 160, shows
  // above the roofs.
  Image& skyline = Fill(Placed(screen, "Skyline", Spot::Span({0, 0}, {1, 0}, {0, 0}, {0, 160})),
                        Color(0.05f, 0.06f, 0.08f, 1.0f));
  skyline.sprite = kSkylineSprite;
  skyline.raycastTarget = false;
  Label(screen, "Title", "CAPITAL GUARD", LoadingDesign::title, TextLook(84, Palette::text));
  Label(Placed(screen, "Subtitle", {0.5f, 0.5f}, {0, 55}, {1000, 40}),
        "<color=#FFB347>AIR DEFENCE OF THE CAPITAL</color>", 24, Palette::text,
        TextAnchor::MiddleCenter);

  GameObject& holder = Placed(screen, "LoadingIndicator", {0.5f, 0.5f}, LoadingDesign::barPosition,
                              LoadingDesign::barSize);
  auto& indicator = holder.AddComponent<RocketLoadingIndicatorControl>();
  GameObject& loading =
      Placed(holder, names::kRocketLoadingIndicator, {0.5f, 0.5f}, {0, 0}, LoadingDesign::barSize);
  // The empty missile the fill runs along. (A child named "Background" would be the
  // indicator's own backdrop, which the loader keeps off.)
  MissileImage(loading, "Outline", LoadingDesign::barEmpty);
  // The window cuts its children to its own rectangle. The outline is its sibling, not its child,
  // so it stays whole while the bar is clipped.
  GameObject& window = Placed(loading, "Window", {0.5f, 0.5f}, {0, 0}, LoadingDesign::barSize);
  Fill(window, Color(1, 1, 1, 1)).raycastTarget = false;
  // The window's Image only gives the mask its shape; without this its white rectangle would cover
  // the outline.
  window.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& bar = MissileImage(window, "Bar", LoadingDesign::barFull);
  indicator.rocketImageMask = window.GetComponent<Image>();
  indicator.rocketImage = bar.GetComponent<Image>();
  // Placed in the holder, beside the outline and window, so the mask does not clip this missile.
  MissileImage(holder, names::kRocketIndicator, LoadingDesign::barFull);

  Text& text = Label(Placed(screen, "LoadingText", {0.5f, 0.5f}, {0, -105}, {600, 44}),
                     "Loading: 0%", 30, Palette::gold, TextAnchor::MiddleCenter);
  Label(screen, "Tip",
        "Hold Space and move the mouse, or drag a finger, to turn the sight onto a target.",
        LoadingDesign::tip, TextLook(20, Color(0.75f, 0.78f, 0.80f, 1.0f)));

  manager.loadingScreenParts = &screen;
  manager.RocketLoadingIndicatorGO = &holder;
  manager.loadingText = &text;
  // Only the screen is switched off, so the root with its LoadingManager stays active while
  // nothing shows.
  screen.SetActive(shownAtStart);
  return manager;
}

// Needs the GameSetttings objects already built. If one is missing it logs and returns before
// adding anything, so neither behaviour is added alone and no counter canvas is left behind.
void AddSettingsBehaviours(Scene& scene, Camera* mainCamera) {
  GameObject* settings = scene.Find(names::kGameSetttings);
  GameObject* control = settings ? settings->FindChild(names::kSettingsControl) : nullptr;
  GameObject* fps = settings ? settings->FindChild(names::kFPScontrol) : nullptr;
  if (!control || !fps) {
    Log::Error("GameSetttings with SettingsControl and FPScontrol not built before the settings.");
    return;
  }
  auto& fpsControl = fps->AddComponent<FPSControl>();
  auto& settingsControl = control->AddComponent<SettingsControl>();
  settingsControl.myCamera = mainCamera;

  // 900 is below the loading screen's 1000, so that screen covers the counter too.
  GameObject& counterCanvas = CanvasRoot(scene, "FrameCounter", 900);
  GameObject& container = Placed(counterCanvas, "FpsContainer", {0.0f, 0.0f}, {8, 6}, {140, 26});
  Label(Stretched(container, "FpsText"), "", 18, Color(0.55f, 1.0f, 0.55f, 1.0f),
        TextAnchor::LowerLeft);
  // The control gets the container, not the text; the text starts empty.
  fpsControl.fpsContainerObj = &container;
}

}  // namespace cg
