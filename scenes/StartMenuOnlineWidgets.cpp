// StartMenuOnlineWidgets.cpp -- labels, fills, buttons and input fields of the online panels.
#include "scenes/StartMenuOnlineWidgets.h"

namespace cg::online_widgets {

RectTransform& RectOf(GameObject& g) {
  if (auto* r = g.GetComponent<RectTransform>()) return *r;
  return g.AddComponent<RectTransform>();
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
  GameObject& g = parent.AddChild(name);
  RectOf(g).Stretch();
  return g;
}

GameObject& Placed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size) {
  GameObject& g = parent.AddChild(name);
  RectOf(g).Place(anchor, position, size);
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

Image& Fill(GameObject& g, Color color, bool blocksClicks) {
  auto& image = g.AddComponent<Image>();
  image.color = color;
  image.raycastTarget = blocksClicks;
  return image;
}

Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& g = Placed(parent, name, anchor, position, size);
  Fill(g, Look::button, true);
  auto& button = g.AddComponent<Button>();
  Label(Stretched(g, "Text"), caption, 18, Look::gold, TextAnchor::MiddleCenter);
  return button;
}

InputField& TextInput(GameObject& parent, const std::string& name, const std::string& hint,
                      Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& g = Placed(parent, name, anchor, position, size);
  Fill(g, Look::field, true);
  auto& field = g.AddComponent<InputField>();
  // Room to type a name that is too long, so the form can say so.
  field.characterLimit = 24;
  GameObject& shown = Stretched(g, "Text");
  RectOf(shown).SetOffsetMin({8, 0});
  field.textComponent = &Label(shown, "", 18, Look::text, TextAnchor::MiddleLeft);
  GameObject& placeholder = Stretched(g, "Placeholder");
  RectOf(placeholder).SetOffsetMin({8, 0});
  field.placeholder = &Label(placeholder, hint, 18, Look::dim, TextAnchor::MiddleLeft);
  return field;
}

}  // namespace cg::online_widgets
