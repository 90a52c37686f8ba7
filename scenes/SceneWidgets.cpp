// SceneWidgets.cpp -- rect, label, panel, sprite, button and mesh object builders.
#include "scenes/SceneWidgets.h"

#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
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

GameObject& Centred(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject& g = Placed(parent, name, anchor, position, size);
  Rect(g).pivot = {0.5f, 0.5f};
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

Image& Panel(GameObject& g, Color color) {
  Image& image = Fill(g, color);
  image.raycastTarget = false;
  return image;
}

Image& Plate(GameObject& g, std::string_view sprite, Color color) {
  Image& image = Panel(g, color);
  image.sprite = std::string(sprite);
  return image;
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
  g.GetComponent<Image>()->sprite = std::string(sprite);
  return g;
}

AudioSource& UiClickSource(Scene& scene) {
  if (GameObject* existing = scene.Find(kUiClickName))
    if (auto* source = existing->GetComponent<AudioSource>()) return *source;
  auto& click = scene.CreateObject(kUiClickName).AddComponent<AudioSource>();
  click.clip = ClipLibrary::Get(ClipLibrary::kUIClick);
  click.volume = 0.45f;  // under the battle's sounds
  return click;
}

void ClickOnPress(Button& button) {
  button.onClick.AddPersistentListener(&UiClickSource(button.gameObject().scene()),
                                       CG_OP_NAME(AudioSource, Play));
}

GameObject& MeshObject(GameObject& parent, const std::string& name,
                       std::shared_ptr<const Mesh> mesh, Color color, Vector3 position,
                       Quaternion rotation) {
  GameObject& g = parent.AddChild(name);
  g.transform().localPosition = position;
  g.transform().localRotation = rotation;
  auto& r = g.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.color = color;
  return g;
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
  GameObject& text = Stretched(g, names::kText);
  Label(text, caption, fontSize, Palette::text, TextAnchor::MiddleCenter);
  return button;
}

}  // namespace cg::widgets
