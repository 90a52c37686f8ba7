// SceneWidgets.cpp -- rect, label, panel and button builders.
#include "scenes/SceneWidgets.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace cg::widgets {

RectTransform& Rect(GameObject& g) {
  if (auto* r = g.GetComponent<RectTransform>()) return *r;
  return g.AddComponent<RectTransform>();
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
  GameObject& g = parent.AddChild(name);
  Rect(g).Stretch();
  return g;
}

GameObject& Placed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size) {
  GameObject& g = parent.AddChild(name);
  Rect(g).Place(anchor, position, size);
  return g;
}

Text& Label(GameObject& g, const std::string& text, int size, Color color, TextAnchor alignment) {
  auto& t = g.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = alignment;
  t.raycastTarget = false;
  return t;
}

Image& Fill(GameObject& g, Color color) {
  auto& image = g.AddComponent<Image>();
  image.color = color;
  return image;
}

GameObject& CanvasRoot(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject& root = scene.CreateObject(name);
  Rect(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {1280.0f, 720.0f};
  canvas.sortingOrder = sortingOrder;
  return root;
}

Button& MenuButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
  GameObject& g = Placed(parent, name, anchor, position, size);
  Image& face = Fill(g, Palette::button);
  auto& button = g.AddComponent<Button>();
  button.targetGraphic = &face;
  // Disabled reads as a greyed plate, not a see-through one.
  button.disabledColor = Color(0.55f, 0.55f, 0.55f, 0.92f);
  // A brass strip on the left edge, as on a military panel's switch plate.
  Fill(Placed(g, "Accent", {0.0f, 0.5f}, {4.0f, 0.0f}, {8.0f, size.y}), Palette::buttonAccent)
      .raycastTarget = false;
  GameObject& text = Stretched(g, "Text");
  Label(text, caption, fontSize, Palette::text, TextAnchor::MiddleCenter);
  return button;
}

}  // namespace cg::widgets
