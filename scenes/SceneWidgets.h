// SceneWidgets.h -- the scene-building toolkit every scene builder uses: rects, labels, panels,
// sprites and buttons for the UI, and mesh objects for the world.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg {
class AudioSource;
class Scene;
}  // namespace cg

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

// The object's rect, added when it has none.
RectTransform& Rect(GameObject& g);
GameObject& Stretched(GameObject& parent, const std::string& name);
// Anchored and pivoted at one point of the parent, at `position` from it.
GameObject& Placed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size);
// Anchored at one point of the parent; `position` is where the widget's centre sits from it.
GameObject& Centred(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size);
// A label filling `g`; labels take no clicks.
Text& Label(GameObject& g, const std::string& text, int size, Color color, TextAnchor alignment);
// A colour over `g` that takes clicks (a button's face, a blocker).
Image& Fill(GameObject& g, Color color);
// A colour over `g` that lets clicks through to what lies under it.
Image& Panel(GameObject& g, Color color);
// A panel from a sprite, tinted.
Image& Plate(GameObject& g, std::string_view sprite, Color color);
// A placed child filled with a colour (which takes clicks).
GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size, Color color);
// A placed child showing a sprite, tinted (which takes clicks).
GameObject& Sprite(GameObject& parent, const std::string& name, std::string_view sprite,
                   Vector2 anchor, Vector2 position, Vector2 size, Color color);
// The scene's one source of the UI click: a root object of its own, made on first use. A
// button that closes its panel, or the battle screen the loader hides, would cut (or refuse) a
// click played from itself.
inline constexpr const char* kUiClickName = "UiClick";
AudioSource& UiClickSource(Scene& scene);
// Every press of `button` answers with the scene's UI click.
void ClickOnPress(Button& button);
// A child at a local position and rotation drawing a mesh in a colour.
GameObject& MeshObject(GameObject& parent, const std::string& name,
                       std::shared_ptr<const Mesh> mesh, Color color,
                       Vector3 position = Vector3::zero(),
                       Quaternion rotation = Quaternion::identity());
// A root object with a canvas scaled from 1280 x 720.
GameObject& CanvasRoot(Scene& scene, const std::string& name, int sortingOrder);
// A button with a caption child "Text" and a brass edge; large enough for a thumb.
Button& MenuButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size, int fontSize);

}  // namespace cg::widgets
