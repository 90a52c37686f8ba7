// StartMenuOnlineWidgets.cpp -- buttons and input fields of the online panels.
#include "scenes/StartMenuOnlineWidgets.h"
#include "names/SceneNames.h"

namespace cg::online_widgets {

Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size) {
  return MenuButton(parent, name, caption, anchor, position, size, 18);
}

InputField& TextInput(GameObject& parent, const std::string& name, const std::string& hint,
                      Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& g = Placed(parent, name, anchor, position, size);
  Fill(g, Look::field);
  auto& field = g.AddComponent<InputField>();
  // Room to type a name that is too long, so the form can say so.
  field.characterLimit = 24;
  GameObject& shown = Stretched(g, names::kText);
  RectOf(shown).SetOffsetMin({8, 0});
  field.textComponent = &Label(shown, "", 18, Look::text, TextAnchor::MiddleLeft);
  GameObject& placeholder = Stretched(g, "Placeholder");
  RectOf(placeholder).SetOffsetMin({8, 0});
  field.placeholder = &Label(placeholder, hint, 18, Look::dim, TextAnchor::MiddleLeft);
  return field;
}

}  // namespace cg::online_widgets
