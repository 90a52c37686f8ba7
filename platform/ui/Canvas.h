// Canvas.h -- a screen-space root of widgets, scaled so a layout fits any screen.
//
// Widgets below a Canvas lay out in canvas units. With scaleWithScreenSize the canvas is
// referenceResolution units big, stretched to the screen: the scale is a blend, in log space,
// of the width ratio and the height ratio (matchWidthOrHeight 0 = width, 1 = height), so a
// layout made for 1280x720 keeps its proportions on a wider or taller screen. In Expand mode the
// smaller of the two ratios wins instead: the whole reference fits on any screen, which gains
// units in the direction it has to spare, so a layout anchored to the edges never runs off it.
// A canvas with a portraitReferenceResolution takes that one on a screen taller than wide (a
// phone held upright), where the widgets move to their portrait places (OrientationLayout).
// Otherwise one unit is one pixel. Root canvases draw in sortingOrder (lower first), canvases
// with equal order in hierarchy order.
//
// A button, as a scene builder makes one (anchors, pivot and position in canvas units):
//   GameObject& ui = scene.CreateObject("Canvas");
//   ui.AddComponent<Canvas>();
//   GameObject& ok = ui.AddChild("OkButton");
//   ok.AddComponent<RectTransform>().Place(Vector2(0.5f, 0), Vector2(0, 40), Vector2(160, 48));
//   ok.AddComponent<Image>().color = Color(0.2f, 0.5f, 0.2f);
//   ok.AddComponent<Button>().onClick.AddListener([] { ... });
//   GameObject& label = ok.AddChild("Text");
//   label.AddComponent<RectTransform>().Stretch();
//   Text& t = label.AddComponent<Text>();
//   t.text = "OK";
//   t.alignment = TextAnchor::MiddleCenter;
// and a test presses it with ui::Press(scene, "Canvas/OkButton").
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cg {

class Scene;

enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas final : public Component {
  CG_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  bool scaleWithScreenSize = true;
  Vector2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  CanvasScaleMode screenMatchMode = CanvasScaleMode::MatchWidthOrHeight;
  // The reference on a screen taller than wide; (0, 0): referenceResolution serves both.
  Vector2 portraitReferenceResolution{0.0f, 0.0f};

  // Pixels per canvas unit on the present screen.
  float scaleFactor() const;
  // True while the portrait reference is in use.
  bool portrait() const;
  // The canvas size in its own units.
  Vector2 size() const;

  // Root canvases (no canvas above them) of active objects, in drawing order.
  static std::vector<Canvas*> RootCanvases(const Scene& scene);
};

}  // namespace cg
