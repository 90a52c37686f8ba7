// SceneWidgets.h -- the small widget builders the start, menu and loading-screen builders share.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg::widgets {

// The menus' palette: olive drab panels with brass accents, read well over a sunset sky.
struct Palette {
  static constexpr Color panel{0.06f, 0.09f, 0.07f, 0.88f};
  static constexpr Color button{0.20f, 0.29f, 0.19f, 0.96f};
  static constexpr Color buttonAccent{0.72f, 0.55f, 0.18f, 1.0f};
  static constexpr Color text{0.95f, 0.95f, 0.90f, 1.0f};
  static constexpr Color gold{1.0f, 0.80f, 0.30f, 1.0f};
  static constexpr Color shadow{0.0f, 0.0f, 0.0f, 0.65f};
};

RectTransform& Rect(GameObject& g);
GameObject& Stretched(GameObject& parent, const std::string& name);
GameObject& Placed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size);
// A label filling `g`; labels take no clicks.
Text& Label(GameObject& g, const std::string& text, int size, Color color, TextAnchor alignment);
Image& Fill(GameObject& g, Color color);
// A root object with a canvas scaled from 1280 x 720.
GameObject& CanvasRoot(Scene& scene, const std::string& name, int sortingOrder);
// A button with a caption child "Text" and a brass edge; large enough for a thumb.
Button& MenuButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size, int fontSize);

}  // namespace cg::widgets
