// StartMenuOnlineWidgets.h -- what the online panels add to the menu's widgets: their few extra
// colours, a caption size for their buttons, and a text input field.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "scenes/SceneWidgets.h"

namespace cg::online_widgets {

using widgets::Fill;
using widgets::Label;
using widgets::MenuButton;
using widgets::Panel;
using widgets::Place;
using widgets::Placed;
using widgets::Spot;
using widgets::Stretched;
inline RectTransform& RectOf(GameObject& g) {
  return widgets::Rect(g);
}

// The menu's palette, and the colours only the online panels use.
struct Look : widgets::Palette {
  static constexpr Color field{0.04f, 0.05f, 0.04f, 1.0f};
  static constexpr Color dim{0.70f, 0.72f, 0.66f, 1.0f};
  static constexpr Color warning{0.45f, 0.10f, 0.08f, 0.95f};
  static constexpr Color ownRow{0.72f, 0.55f, 0.18f, 0.55f};
  static constexpr Color backdrop{0.0f, 0.0f, 0.0f, 0.6f};
  // A panel over the menu: nothing under it shows through.
  static constexpr Color dialog{0.06f, 0.09f, 0.07f, 0.98f};
};

// A menu button with an 18-unit caption.
Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size);
InputField& TextInput(GameObject& parent, const std::string& name, const std::string& hint,
                      Vector2 anchor, Vector2 position, Vector2 size);

}  // namespace cg::online_widgets
