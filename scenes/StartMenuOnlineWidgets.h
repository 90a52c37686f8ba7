// StartMenuOnlineWidgets.h -- the few widget builders the online panels share, in the menu's
// colours.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg::online_widgets {

// Olive panels with brass accents, as the rest of the menu.
struct Look {
  static constexpr Color panel{0.06f, 0.09f, 0.07f, 0.88f};
  static constexpr Color field{0.12f, 0.15f, 0.12f, 1.0f};
  static constexpr Color button{0.20f, 0.29f, 0.19f, 0.96f};
  static constexpr Color text{0.95f, 0.95f, 0.90f, 1.0f};
  static constexpr Color dim{0.70f, 0.72f, 0.66f, 1.0f};
  static constexpr Color gold{1.0f, 0.80f, 0.30f, 1.0f};
  static constexpr Color warning{0.45f, 0.10f, 0.08f, 0.95f};
  static constexpr Color ownRow{0.72f, 0.55f, 0.18f, 0.55f};
  static constexpr Color backdrop{0.0f, 0.0f, 0.0f, 0.6f};
};

RectTransform& RectOf(GameObject& g);
GameObject& Stretched(GameObject& parent, const std::string& name);
GameObject& Placed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size);
Text& Label(GameObject& g, const std::string& text, int size, Color color, TextAnchor alignment);
// An image; `blocksClicks` makes it catch clicks meant for what lies under it.
Image& Fill(GameObject& g, Color color, bool blocksClicks = false);
Button& TextButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size);
InputField& TextInput(GameObject& parent, const std::string& name, const std::string& hint,
                      Vector2 anchor, Vector2 position, Vector2 size);

}  // namespace cg::online_widgets
