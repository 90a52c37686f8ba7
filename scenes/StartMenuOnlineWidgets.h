// StartMenuOnlineWidgets.h -- what the online panels add to the menu's widgets: their few extra
// colours, a panel that takes clicks, and a text input field.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "scenes/SceneWidgets.h"

namespace cg::online_widgets {

using widgets::Label;
using widgets::MenuButton;
using widgets::Placed;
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
};

// An image; `blocksClicks` makes it catch clicks meant for what lies under it.
Image& Fill(GameObject& g, Color color, bool blocksClicks = false);
// A menu button with an 18-unit caption.
Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size);
InputField& TextInput(GameObject& parent, const std::string& name, const std::string& hint,
                      Vector2 anchor, Vector2 position, Vector2 size);

}  // namespace cg::online_widgets
