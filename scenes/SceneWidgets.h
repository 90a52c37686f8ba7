// SceneWidgets.h -- the scene-building toolkit every scene builder uses: places, rects, labels,
// panels, sprites and buttons for the UI, and mesh objects for the world.
//
// Every canvas is laid out twice: for a landscape screen on the 1280 x 720 reference, and for
// a portrait one on 720 x 1280. A canvas shows at least its whole reference on any screen (the
// units a screen has to spare go to the longer side), so a layout that keeps to the reference's
// edges fits everywhere. A widget that sits differently upright names both places (Place).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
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

// The canvases' two reference screens, in canvas units.
inline constexpr Vector2 kLandscapeReference{1280.0f, 720.0f};
inline constexpr Vector2 kPortraitReference{720.0f, 1280.0f};

// A widget's place on its parent (see RectPlace: an anchor, the pivot's offset from it and a
// size, in canvas units).
using Spot = RectPlace;

// Where a widget sits on a landscape screen and, when it moves there, on a portrait one.
struct Place {
  Spot wide;
  Spot tall;
  bool moves = false;
  constexpr Place(Spot both) : wide(both), tall(both) {}  // a Spot is a Place
  constexpr Place(Spot landscape, Spot portrait) : wide(landscape), tall(portrait), moves(true) {}
};

// How a label reads: font size in canvas units, colour, alignment in its rect.
struct TextLook {
  int size = 20;
  Color color = Palette::text;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  constexpr TextLook(int fontSize, Color textColor, TextAnchor align = TextAnchor::MiddleCenter)
      : size(fontSize), color(textColor), alignment(align) {}
};

// How a button looks; the defaults are the menus' plain plate with a white caption.
struct ButtonLook {
  Color color = Palette::button;  // the face, or the tint of its sprite
  std::string_view sprite{};      // the face's picture; none: a plain fill
  std::string_view icon{};        // a picture on the face, above the caption when both show
  int fontSize = 24;
  Color textColor = Palette::text;
  bool brassEdge = false;               // the menus' switch-plate strip down the left edge
  bool raisedEdge = false;              // a lighter top edge: a key to press
  Color inset{0.0f, 0.0f, 0.0f, 0.0f};  // shown when opaque: a dark face inside the frame
  bool clicks = false;                  // answers a press with the scene's UI click

  constexpr ButtonLook() = default;
  constexpr ButtonLook Tint(Color c) const { return With(&ButtonLook::color, c); }
  constexpr ButtonLook Sprite(std::string_view s) const { return With(&ButtonLook::sprite, s); }
  constexpr ButtonLook Icon(std::string_view s) const { return With(&ButtonLook::icon, s); }
  constexpr ButtonLook Font(int size) const { return With(&ButtonLook::fontSize, size); }
  constexpr ButtonLook TextColor(Color c) const { return With(&ButtonLook::textColor, c); }
  constexpr ButtonLook Brass() const { return With(&ButtonLook::brassEdge, true); }
  constexpr ButtonLook Raised() const { return With(&ButtonLook::raisedEdge, true); }
  constexpr ButtonLook Inset(Color c) const { return With(&ButtonLook::inset, c); }
  constexpr ButtonLook Clicks() const { return With(&ButtonLook::clicks, true); }

 private:
  template <class T, class V>
  constexpr ButtonLook With(T ButtonLook::*member, V value) const {
    ButtonLook look = *this;
    look.*member = value;
    return look;
  }
};

// The object's rect, added when it has none.
RectTransform& Rect(GameObject& g);
// Puts `g`'s rect at `place`; a place that moves on a portrait screen is kept for the canvas's
// orientation layout to apply.
void Put(GameObject& g, const Place& place);
GameObject& Placed(GameObject& parent, const std::string& name, const Place& place);
GameObject& Stretched(GameObject& parent, const std::string& name);
// Anchored and pivoted at one point of the parent, at `position` from it.
GameObject& Placed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size);
// Anchored at one point of the parent; `position` is where the widget's centre sits from it.
GameObject& Centred(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size);
// A label filling `g`; labels take no clicks.
Text& Label(GameObject& g, const std::string& text, int size, Color color, TextAnchor alignment);
// A placed child label.
Text& Label(GameObject& parent, const std::string& name, const std::string& text,
            const Place& place, TextLook look);
// A colour over `g` that takes clicks (a button's face, a blocker).
Image& Fill(GameObject& g, Color color);
// A colour over `g` that lets clicks through to what lies under it.
Image& Panel(GameObject& g, Color color);
// A panel from a sprite, tinted.
Image& Plate(GameObject& g, std::string_view sprite, Color color);
// A placed child filled with a colour that lets clicks through.
GameObject& Panel(GameObject& parent, const std::string& name, const Place& place, Color color);
// A first child of `panel` that covers the whole screen behind the panel's content, wherever
// the panel sits: it dims what lies under the panel and takes the clicks meant for it, shown and
// hidden with the panel.
GameObject& ScreenBackdrop(GameObject& panel, Color color);
// A placed child filled with a colour (which takes clicks).
GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size, Color color);
// A placed child showing a sprite, tinted (which takes clicks).
GameObject& Sprite(GameObject& parent, const std::string& name, std::string_view sprite,
                   Vector2 anchor, Vector2 position, Vector2 size, Color color);
// A placed child showing a sprite, tinted, that lets clicks through.
GameObject& Picture(GameObject& parent, const std::string& name, std::string_view sprite,
                    const Place& place, Color color);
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
// A root object with a canvas on the two references, laid out for the screen's orientation.
GameObject& CanvasRoot(Scene& scene, const std::string& name, int sortingOrder);
// A button at `place` with a caption child "Text" (none for an icon without a caption), an
// "Icon" child when the look has one, "Accent", "Edge" and "Face" children as the look asks.
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                   const Place& place, const ButtonLook& look);
// The caption label of a button made above (nullptr when it has none).
Text* CaptionOf(Button& button);
// A menu button: the plain plate with a brass edge; large enough for a thumb.
Button& MenuButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size, int fontSize);

}  // namespace cg::widgets
