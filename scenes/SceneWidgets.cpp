// SceneWidgets.cpp -- place, rect, label, panel, sprite, button and mesh object builders.
#include "scenes/SceneWidgets.h"

#include <algorithm>

#include "names/SceneNames.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace cg::widgets {

// Returns the RectTransform already there or adds one, so the builders below can call it
// repeatedly on the same object without adding a second.
RectTransform& Rect(GameObject& g) {
  if (auto* r = g.GetComponent<RectTransform>()) return *r;
  return g.AddComponent<RectTransform>();
}

// Applies the wide spot at once and, when the place differs upright, stores the tall one in a
// PortraitPlace. An existing PortraitPlace is reused, so placing an object again replaces its
// upright spot.
void Put(GameObject& g, const Place& place) {
  place.wide.ApplyTo(Rect(g));
  if (!place.moves) return;
  auto* portrait = g.GetComponent<PortraitPlace>();
  if (!portrait) portrait = &g.AddComponent<PortraitPlace>();
  portrait->portrait = place.tall;
}

GameObject& Placed(GameObject& parent, const std::string& name, const Place& place) {
  GameObject& g = parent.AddChild(name);
  Put(g, place);
  return g;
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

GameObject& Centred(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject& g = Placed(parent, name, anchor, position, size);
  // The pivot is set after Place, so that `position` names the middle of the box whatever the
  // anchor is.
  Rect(g).pivot = {0.5f, 0.5f};
  return g;
}

Text& Label(GameObject& g, const std::string& text, int size, Color color, TextAnchor alignment) {
  auto& t = g.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = alignment;
  // Text lets the pointer through, so a caption does not catch the press meant for the button
  // under it.
  t.raycastTarget = false;
  return t;
}

// Makes a child for the text, whereas the overload above puts the Text on the given object itself.
Text& Label(GameObject& parent, const std::string& name, const std::string& text,
            const Place& place, TextLook look) {
  return Label(Placed(parent, name, place), text, look.size, look.color, look.alignment);
}

// The base of the image builders. It leaves raycastTarget at the Image's default; Panel and Plate,
// built on it, turn it off. Use Fill for a face that has to take presses and the other two for
// decoration.
Image& Fill(GameObject& g, Color color) {
  auto& image = g.AddComponent<Image>();
  image.color = color;
  return image;
}

Image& Panel(GameObject& g, Color color) {
  Image& image = Fill(g, color);
  image.raycastTarget = false;
  return image;
}

Image& Plate(GameObject& g, std::string_view sprite, Color color) {
  Image& image = Panel(g, color);
  // Copied into the Image's own string, so the caller's view need not outlive the call.
  image.sprite = std::string(sprite);
  return image;
}

GameObject& Panel(GameObject& parent, const std::string& name, const Place& place, Color color) {
  GameObject& g = Placed(parent, name, place);
  Panel(g, color);
  return g;
}

GameObject& ScreenBackdrop(GameObject& panel, Color color) {
  // Anchored to the panel, reaching further than any screen's canvas (at least the 1280 x 720
  // or 720 x 1280 reference, a few times wider on the widest screens) in every direction.
  constexpr float kReach = 10000.0f;
  // The anchors follow the panel's corners and the offsets push each side out by kReach: a panel
  // 600 wide gets a backdrop 20600 wide.
  GameObject& backdrop =
      Placed(panel, "Backdrop", Spot::Span({0, 0}, {1, 1}, {-kReach, -kReach}, {kReach, kReach}));
  // Fill rather than Panel, so raycastTarget is not switched off here as it is for decoration.
  Fill(backdrop, color);
  return backdrop;
}

GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size, Color color) {
  GameObject& g = Placed(parent, name, anchor, position, size);
  Fill(g, color);
  return g;
}

GameObject& Sprite(GameObject& parent, const std::string& name, std::string_view sprite,
                   Vector2 anchor, Vector2 position, Vector2 size, Color color) {
  GameObject& g = Box(parent, name, anchor, position, size, color);
  // Box has just added the Image, so the lookup finds one. Unlike Picture, which goes through
  // Plate, this leaves raycastTarget as Fill does.
  g.GetComponent<Image>()->sprite = std::string(sprite);
  return g;
}

GameObject& Picture(GameObject& parent, const std::string& name, std::string_view sprite,
                    const Place& place, Color color) {
  GameObject& g = Placed(parent, name, place);
  Plate(g, sprite, color);
  return g;
}

// The scene's buttons share one click source: the first call creates it under kUiClickName and
// later calls find it by that name.
AudioSource& UiClickSource(Scene& scene) {
  if (GameObject* existing = scene.Find(kUiClickName))
    if (auto* source = existing->GetComponent<AudioSource>()) return *source;
  auto& click = scene.CreateObject(kUiClickName).AddComponent<AudioSource>();
  click.clip = ClipLibrary::Get(ClipLibrary::kUIClick);
  click.volume = 0.45f;  // under the battle's sounds
  return click;
}

void ClickOnPress(Button& button) {
  // The listener is a target and an operation's name, so the source has to stay in the scene as
  // long as the button can be pressed.
  button.onClick.AddPersistentListener(&UiClickSource(button.gameObject().scene()),
                                       CG_OP_NAME(AudioSource, Play));
}

GameObject& MeshObject(GameObject& parent, const std::string& name,
                       std::shared_ptr<const Mesh> mesh, Color color, Vector3 position,
                       Quaternion rotation) {
  GameObject& g = parent.AddChild(name);
  // Position and rotation are relative to the parent, so the object moves with it.
  g.transform().localPosition = position;
  g.transform().localRotation = rotation;
  auto& r = g.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  return g;
}

// The base for a screen-space tree: it carries both reference sizes, so places can be given in
// 1280 x 720 units, or 720 x 1280 upright.
GameObject& CanvasRoot(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject& root = scene.CreateObject(name);
  Rect(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = kLandscapeReference;
  canvas.portraitReferenceResolution = kPortraitReference;
  // Expand keeps the canvas at least as large as the reference on both axes, so a layout that fits
  // the reference is not cut off on other screen shapes.
  canvas.screenMatchMode = CanvasScaleMode::Expand;
  canvas.sortingOrder = sortingOrder;
  root.AddComponent<OrientationLayout>();
  return root;
}

namespace {

// Each channel stops at 1, so 0.95 raised by 0.12 gives 1. The alpha is always 1, which makes the
// edge opaque even on a see-through face.
Color Lighter(Color c, float by) {
  return Color(std::min(1.0f, c.r + by), std::min(1.0f, c.g + by), std::min(1.0f, c.b + by), 1.0f);
}

}  // namespace

// Builds the face and then its parts as children in drawing order: accent, raised edge, inset,
// icon, caption. A later part lies over an earlier one, so moving a block can hide another.
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                   const Place& place, const ButtonLook& look) {
  GameObject& g = Placed(parent, name, place);
  Image& face = Fill(g, look.color);
  if (!look.sprite.empty()) face.sprite = std::string(look.sprite);
  auto& button = g.AddComponent<Button>();
  // The face is the graphic the button tints for its states, so the parts laid on it keep their
  // own colours.
  button.targetGraphic = &face;
  if (look.clicks) ClickOnPress(button);
  // Stretched parts follow the button in either orientation.
  if (look.brassEdge) {
    // A brass strip on the left edge, as on a military panel's switch plate; disabled reads as
    // a greyed plate, not a see-through one.
    button.disabledColor = Color(0.55f, 0.55f, 0.55f, 0.92f);
    GameObject& accent = Placed(g, "Accent", Spot::Span({0, 0}, {0, 1}, {0, 0}, {8, 0}));
    // The strip lets the pointer through, so a press on it still reaches the face.
    Fill(accent, Palette::buttonAccent).raycastTarget = false;
  }
  if (look.raisedEdge) {
    // A lighter top edge reads as a raised, pressable key.
    Panel(g, "Edge", Spot::Span({0, 1}, {1, 1}, {0, -4}, {0, 0}), Lighter(look.color, 0.12f));
  }
  // An inset with alpha 0 means none. The inset leaves 4 units of frame at the sides and bottom
  // and 6 at the top, so the 4-unit raised edge stays visible.
  if (look.inset.a > 0.0f) {
    // A price key: a dark face inside the coloured frame, so a red price reads as well as a
    // white one.
    Panel(g, "Face", Spot::Span({0, 0}, {1, 1}, {4, 4}, {-4, -6}), look.inset);
  }
  const bool both = !look.icon.empty() && !caption.empty();
  // Taken from the wide place alone, so a button with another size upright keeps the icon and
  // caption measures of the wide one. An icon therefore needs a wide place of fixed size.
  const Vector2 size = place.wide.sizeDelta;
  if (!look.icon.empty()) {
    // A square in the face's middle; above the caption when there is one.
    const float side = std::min(size.x, size.y) * (both ? 0.5f : 0.62f);
    // On a 200 x 100 button with a caption the icon is 50 square and raised by 10; alone it is 62
    // square and centred.
    const Spot icon =
        Spot({0.5f, 0.5f}, {0.0f, both ? size.y * 0.1f : 0.0f}, {side, side}).Centred();
    Picture(g, "Icon", look.icon, icon, Color(1, 1, 1, 0.95f));
  }
  // Only a button with an icon and no caption goes without a text child.
  if (!caption.empty() || look.icon.empty()) {
    // Under the icon, or across the whole face; kept empty for a caption written later.
    const float lift = both ? size.y * 0.2f : 0.0f;
    // With an icon, a height of 100 and a font of 20, the caption's strip runs from 20 to 48 units
    // above the bottom edge.
    const Spot text = both ? Spot::Span({0, 0}, {1, 0}, {0, lift}, {0, lift + look.fontSize * 1.4f})
                           : Spot::Span({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(g, names::kText, caption, text, TextLook(look.fontSize, look.textColor));
  }
  return button;
}

// Finds the child MakeButton names kText, to rewrite a caption later. Null for a button with only
// an icon, so callers must test it.
Text* CaptionOf(Button& button) {
  GameObject* text = button.gameObject().FindChild(names::kText);
  return text ? text->GetComponent<Text>() : nullptr;
}

Button& MenuButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
  // A single Spot serves as the place, so no separate upright position is given.
  return MakeButton(parent, name, caption, Spot(anchor, position, size),
                    ButtonLook().Brass().Font(fontSize));
}

}  // namespace cg::widgets
