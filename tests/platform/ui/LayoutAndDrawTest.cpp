// LayoutAndDrawTest.cpp -- rect transforms under a scaled canvas, and the quads drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Font.h"
#include "platform/ui/HeightFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTest.h"

namespace cg {
namespace {

// Checks where RectTransforms land on the screen and which quads BuildUiDrawList makes of them.
// The layout tests read ScreenRect, which is measured from the bottom-left corner with the canvas
// scale applied, and write Screen::State() directly to stand for other screen sizes. The draw
// tests build a small widget tree and check the resulting flat list by index, so the order in
// which widgets are added matters. No frame is stepped: rects and quads follow from the field
// values at the time of the call.
class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndSizeResolveAgainstTheParent) {
  GameObject& panel = Widget(*canvasObject, "Panel", 100, 50, 400, 300);
  GameObject& child = panel.AddChild("Child");
  auto& rt = child.AddComponent<RectTransform>();
  // Top-right corner, pivot at its own top-right, 10 units in from both edges.
  rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(1, 1);
  // The panel spans (100, 50) to (500, 350). Ten units in from its top-right corner is (490, 340),
  // and taking off the 50x20 size gives the bottom-left corner (440, 320).
  rt.anchoredPosition = Vector2(-10, -10);
  rt.sizeDelta = Vector2(50, 20);
  EXPECT_EQ(rt.ScreenRect(), Rect(440, 320, 50, 20));
  // Stretched horizontally with 20 units of margin each side.
  rt.anchorMin = Vector2(0, 0);
  rt.anchorMax = Vector2(1, 0);
  rt.pivot = Vector2(0.5f, 0);
  rt.anchoredPosition = Vector2(0, 0);
  // Between anchors that lie apart, sizeDelta is added to the anchored span: 400 - 40 = 360. The
  // pivot sits at the panel's middle, x = 300, so the left edge is 300 - 180 = 120. The y anchors
  // coincide, so 30 is simply the height.
  rt.sizeDelta = Vector2(-40, 30);
  EXPECT_EQ(rt.ScreenRect(), Rect(120, 50, 360, 30));
  // rect() is relative to the pivot, hence -180, half the width to the left of it.
  EXPECT_EQ(rt.rect(), Rect(-180, 0, 360, 30));
  // The width asked for is the final one. With the anchors stretched over 400 units, that means a
  // sizeDelta.x of 100 - 400 = -300.
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt.rect().width, 100);
  // The object's own scale shrinks it about its pivot.
  panel.transform().localScale = Vector3(0.5f, 0.5f, 1);
  // The panel's pivot is its bottom-left corner, so (100, 50) stays put and only the size halves.
  EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), Rect(100, 50, 200, 150));
}

TEST_F(LayoutTest, CanvasScalesLayoutsToTheScreen) {
  GameObject& box = Widget(*canvasObject, "Box", 100, 100, 200, 100);
  Screen::State().width = 2560;
  Screen::State().height = 1440;
  // Both ratios agree here: 2560/1280 = 1440/720 = 2.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(box.GetComponent<RectTransform>()->ScreenRect(), Rect(200, 200, 400, 200));
  // A phone in landscape: wider than the reference; matching width and height halfway.
  Screen::State().width = 2400;
  Screen::State().height = 1080;
  // The two ratios are averaged as logarithms, which gives their geometric mean: 1.875 and 1.5
  // make about 1.677.
  float expected = std::exp2(0.5f * std::log2(2400.0f / 1280) + 0.5f * std::log2(1080.0f / 720));
  EXPECT_NEAR(canvas->scaleFactor(), expected, 1e-4f);
  // The canvas is no longer 1280 units wide but about 1431, so that its width times the scale
  // still fills the screen.
  EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), 2400, 0.01f);
  // Without scaling one canvas unit is one pixel, whatever the screen size.
  canvas->scaleWithScreenSize = false;
  EXPECT_EQ(box.GetComponent<RectTransform>()->ScreenRect(), Rect(100, 100, 200, 100));
  // Clicks follow the scaled rects.
  canvas->scaleWithScreenSize = true;
  Screen::State().width = 2560;
  Screen::State().height = 1440;
  box.AddComponent<Image>();
  int clicks = 0;
  box.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  // At scale 2 the box covers (200, 200) to (600, 400). This point lies only in the unscaled rect,
  // while (590, 390) lies only in the scaled one.
  EXPECT_FALSE(ui::Click(*scene, Vector2(150, 150)));
  EXPECT_TRUE(ui::Click(*scene, Vector2(590, 390)));
  EXPECT_EQ(clicks, 1);
}

// Expand keeps the whole reference on any screen; a portrait screen takes the portrait
// reference, and the orientation layout moves the widgets that have a portrait place there,
// hidden ones too, and back when the screen turns again.
TEST_F(LayoutTest, AnUprightScreenTakesThePortraitReferenceAndPlaces) {
  canvas->screenMatchMode = CanvasScaleMode::Expand;
  canvas->portraitReferenceResolution = {720, 1280};
  Screen::State().width = 800;
  Screen::State().height = 600;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.625f);  // 1280 units across, 960 high
  EXPECT_FALSE(canvas->portrait());
  Screen::State().width = 1080;
  Screen::State().height = 2400;
  EXPECT_TRUE(canvas->portrait());
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);  // 720 units across, 1600 high

  GameObject& box = Widget(*canvasObject, "Box", 16, 16, 200, 100);
  const RectPlace upright = RectPlace({0.5f, 1.0f}, {0, -20}, {300, 80}).Scaled(0.5f);
  box.AddComponent<PortraitPlace>().portrait = upright;
  GameObject& hidden = Widget(*canvasObject, "Hidden", 0, 0, 10, 10);
  hidden.AddComponent<PortraitPlace>().portrait = upright;
  hidden.SetActive(false);
  auto& layout = canvasObject->AddComponent<OrientationLayout>();
  Step();  // Start applies the present orientation
  EXPECT_EQ(RectPlace::Of(*box.GetComponent<RectTransform>()), upright);
  EXPECT_EQ(RectPlace::Of(*hidden.GetComponent<RectTransform>()), upright);
  // 300 x 80 units at half scale, hanging 20 units below the top centre.
  EXPECT_EQ(box.GetComponent<RectTransform>()->ScreenRect(), Rect(427.5f, 2310, 225, 60));

  Screen::State().width = 2400;
  Screen::State().height = 1080;
  Step();
  const RectPlace landscape = RectPlace({0, 0}, {16, 16}, {200, 100});
  EXPECT_EQ(RectPlace::Of(*box.GetComponent<RectTransform>()), landscape);
  EXPECT_EQ(RectPlace::Of(*hidden.GetComponent<RectTransform>()),
            RectPlace({0, 0}, {0, 0}, {10, 10}));
  (void)layout;
}

// A box that grows with its label's lines, upwards from its bottom edge.
TEST_F(LayoutTest, AHeightFitterGrowsTheBoxWithTheLines) {
  GameObject& box = Widget(*canvasObject, "Box", 100, 100, 300, 40);
  GameObject& label = box.AddChild("Text");
  label.AddComponent<RectTransform>().Stretch();
  Text& text = label.AddComponent<Text>();
  text.fontSize = 20;
  text.text = "One line";
  auto& fit = box.AddComponent<HeightFitter>();
  fit.padding = 10;
  Step();
  const float line = Font::Default().LineHeight(20);
  EXPECT_NEAR(box.GetComponent<RectTransform>()->height(), line + 20, 0.01f);
  text.text = "Three lines\nof text\nin a box";
  Step();
  EXPECT_NEAR(box.GetComponent<RectTransform>()->height(), 3 * line + 20, 0.01f);
  EXPECT_FLOAT_EQ(box.GetComponent<RectTransform>()->ScreenRect().y, 100.0f);  // grew upwards
}

class DrawListTest : public UiFixture {};

// The open list of a dropdown in its own colours and type size.
TEST_F(DrawListTest, ADropdownsListTakesItsLook) {
  ASSERT_TRUE(Font::Default().rasterizes()) << "built without platform/ui/ui.cmake";
  GameObject& go = Widget(*canvasObject, "Choice", 100, 300, 200, 40);
  go.AddComponent<Image>();
  auto& d = go.AddComponent<Dropdown>();
  d.AddOptions({"Low", "High"});
  d.listColor = Color(0.1f, 0.2f, 0.1f, 1);
  d.listChosenColor = Color(0.4f, 0.3f, 0.1f, 1);
  d.listTextColor = Color(0.9f, 0.9f, 0.8f, 1);
  d.listFontSize = 26;
  d.Show();
  std::vector<UiQuad> quads = BuildUiDrawList(*scene);
  auto count = [&](Color c, UiTexture texture) {
    return std::count_if(quads.begin(), quads.end(),
                         [&](const UiQuad& q) { return q.color == c && q.texture == texture; });
  };
  EXPECT_EQ(count(d.listChosenColor, UiTexture::None), 1);
  EXPECT_EQ(count(d.listColor, UiTexture::None), 1);
  // "Low" and "High": seven glyphs, as tall as 26-unit type.
  EXPECT_EQ(count(d.listTextColor, UiTexture::FontAtlas), 7);
  for (const UiQuad& q : quads) {
    if (q.color == d.listTextColor && q.texture == UiTexture::FontAtlas) {
      EXPECT_GT(q.rect.height, 12.0f);
    }
  }
}

TEST_F(DrawListTest, QuadsComeInHierarchyOrderWithTintsFillsAndMasks) {
  GameObject& panel = Widget(*canvasObject, "Panel", 0, 0, 400, 400);
  panel.AddComponent<Image>().color = Color(0, 0, 1, 0.5f);
  GameObject& button = Widget(panel, "Button", 10, 10, 100, 50);
  Image& face = button.AddComponent<Image>();
  face.sprite = "button";
  Button& b = button.AddComponent<Button>();
  b.interactable = false;
  GameObject& bar = Widget(panel, "Bar", 0, 100, 200, 20);
  Image& fill = bar.AddComponent<Image>();
  fill.type = Image::ImageType::Filled;
  fill.fillAmount = 0.25f;
  // A window that shows only part of a wide picture.
  GameObject& window = Widget(panel, "Window", 0, 200, 50, 50);
  window.AddComponent<Mask>();
  // The picture runs from x = -25 to 75 on the screen and the mask leaves 0 to 50 of it visible.
  Widget(window, "Picture", -25, 0, 100, 50).AddComponent<Image>();

  std::vector<UiQuad> quads = BuildUiDrawList(*scene);
  ASSERT_EQ(quads.size(), 4u);  // the mask draws nothing of its own
  EXPECT_EQ(quads[0].rect, Rect(0, 0, 400, 400));
  EXPECT_EQ(quads[0].color, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(quads[1].texture, UiTexture::Sprite);
  EXPECT_EQ(quads[1].sprite, "button");
  EXPECT_EQ(quads[1].color, b.disabledColor);  // white times the disabled tint
  // Corners run counter-clockwise from the bottom-left, so 3 is the top-left and 1 the
  // bottom-right. v grows downwards, with 0 at the top of the image.
  EXPECT_EQ(quads[1].uvs[3], Vector2(0, 0));   // top-left of the image
  EXPECT_EQ(quads[1].uvs[1], Vector2(1, 1));   // bottom-right
  // A quarter of the 200 width is 50. The texture range is cut by the same quarter, so the image
  // is cropped and not squeezed.
  EXPECT_EQ(quads[2].rect, Rect(0, 100, 50, 20));
  EXPECT_FLOAT_EQ(quads[2].uvs[1].x, 0.25f);
  EXPECT_TRUE(quads[3].clipped);
  // The clip is the mask's own rect, carried by the quad it applies to.
  EXPECT_EQ(quads[3].clip, Rect(0, 200, 50, 50));
  EXPECT_FALSE(quads[0].clipped);
}

TEST_F(DrawListTest, TextGlyphsUseTheAtlasAndToggleCheckShowsOnlyWhenOn) {
  ASSERT_TRUE(Font::Default().rasterizes()) << "built without platform/ui/ui.cmake";
  GameObject& label = Widget(*canvasObject, "Label", 0, 0, 300, 40);
  Text& t = label.AddComponent<Text>();
  t.text = "A<color=#FF0000>B</color>";
  t.fontSize = 30;
  GameObject& toggleObject = Widget(*canvasObject, "Toggle", 0, 100, 30, 30);
  toggleObject.AddComponent<Image>();
  Toggle& toggle = toggleObject.AddComponent<Toggle>();
  GameObject& check = Widget(toggleObject, "Check", 5, 5, 20, 20);
  toggle.graphic = &check.AddComponent<Image>();

  std::vector<UiQuad> quads = BuildUiDrawList(*scene);
  auto glyphs = std::count_if(quads.begin(), quads.end(),
                              [](const UiQuad& q) { return q.texture == UiTexture::FontAtlas; });
  EXPECT_EQ(glyphs, 2);
  for (const UiQuad& q : quads) {
    if (q.texture != UiTexture::FontAtlas) continue;
    for (Vector2 uv : q.uvs) {
      EXPECT_GE(uv.x, 0.0f);
      EXPECT_LE(uv.x, 1.0f);
      EXPECT_GE(uv.y, 0.0f);
      EXPECT_LE(uv.y, 1.0f);
    }
  }
  EXPECT_EQ(quads[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(quads.size(), 3u);  // two glyphs and the toggle's background
  toggle.SetIsOn(true);
  EXPECT_EQ(BuildUiDrawList(*scene).size(), 4u);
  toggleObject.SetActive(false);
  EXPECT_EQ(BuildUiDrawList(*scene).size(), 2u);

  // A drop shadow: the glyphs again, offset, drawn first so that they lie under the text.
  t.shadowColor = Color(0, 0, 0, 0.5f);
  t.shadowOffset = {4, -3};
  quads = BuildUiDrawList(*scene);
  ASSERT_EQ(quads.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(quads[i].color, t.shadowColor);
    EXPECT_FLOAT_EQ(quads[i].rect.x, quads[i + 2].rect.x + 4);
    EXPECT_FLOAT_EQ(quads[i].rect.y, quads[i + 2].rect.y - 3);
  }
  EXPECT_EQ(quads[3].color, Color(1, 0, 0, 1));
}

TEST_F(DrawListTest, RotatedImageTurnsAboutItsPivot) {
  GameObject& go = Widget(*canvasObject, "Spinner", 100, 100, 40, 20);
  // Widget sets a bottom-left pivot. With the pivot in the centre, the position below places the
  // centre, and the unrotated rect runs from (80, 90) to (120, 110).
  go.GetComponent<RectTransform>()->pivot = Vector2(0.5f, 0.5f);
  go.GetComponent<RectTransform>()->anchoredPosition = Vector2(100, 100);
  go.AddComponent<Image>();
  go.transform().SetLocalEulerAngles(Vector3(0, 0, 90));
  std::vector<UiQuad> quads = BuildUiDrawList(*scene);
  ASSERT_EQ(quads.size(), 1u);
  // The bottom-left corner (80, 90) turns a quarter counter-clockwise about (100, 100).
  EXPECT_NEAR(quads[0].corners[0].x, 110, 1e-3f);
  // The corner's offset from the pivot, (-20, -10), becomes (10, -20) after the turn, which gives
  // (110, 80).
  EXPECT_NEAR(quads[0].corners[0].y, 80, 1e-3f);
}

}  // namespace
}  // namespace cg
