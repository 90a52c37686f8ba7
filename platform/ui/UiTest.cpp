// UiTest.cpp -- player-like clicks and typing through the real hit test.
#include "platform/ui/UiTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace cg::ui {

// Finds an object by path, takes the centre of its screen rect and aims a click there, either
// queued into a scripted input or sent at once to the event system. Both routes pass on a point,
// not the object, so the hit test decides who takes the click. Type and Choose go through Press
// first, so they fail on a widget that a click cannot reach.
Vector2 ScreenCenter(Scene& scene, std::string_view objectPath) {
  GameObject* go = scene.Find(objectPath);
  if (!go || !go->GetComponent<RectTransform>()) return Vector2();
  return RectTransform::ScreenRectOf(*go).center();
}

namespace {
GameObject* OnScreen(Scene& scene, std::string_view objectPath) {
  GameObject* go = scene.Find(objectPath);
  return go && go->activeInHierarchy() && go->GetComponent<RectTransform>() ? go : nullptr;
}
}  // namespace

bool QueueClick(ScriptedInput& input, Scene& scene, std::string_view objectPath) {
  GameObject* go = OnScreen(scene, objectPath);
  if (!go) return false;
  input.ClickMouse(0, RectTransform::ScreenRectOf(*go).center());
  return true;
}

bool QueueTap(ScriptedInput& input, Scene& scene, std::string_view objectPath, int fingerId) {
  GameObject* go = OnScreen(scene, objectPath);
  if (!go) return false;
  input.Tap(RectTransform::ScreenRectOf(*go).center(), fingerId);
  return true;
}

bool Press(Scene& scene, std::string_view objectPath) {
  GameObject* go = scene.Find(objectPath);
  if (!go || !go->activeInHierarchy()) return false;
  Selectable* clicked =
      EventSystem::Instance().Click(scene, RectTransform::ScreenRectOf(*go).center());
  // Another selectable may take the click, such as one drawn on top; that gives a non-null result
  // but still counts as a miss.
  return clicked && &clicked->gameObject() == go;
}

bool Click(Scene& scene, Vector2 screenPoint) {
  return EventSystem::Instance().Click(scene, screenPoint) != nullptr;
}

bool Type(Scene& scene, std::string_view objectPath, std::string_view text) {
  GameObject* go = scene.Find(objectPath);
  auto* field = go ? go->GetComponent<InputField>() : nullptr;
  // The order matters: the click in Press is what gives the field focus, so focus is read after
  // it.
  if (!field || !Press(scene, objectPath) || !field->isFocused()) return false;
  // Through the same path as typed text, so filters and limits apply; Return then ends it.
  std::string current = field->text;
  // SetText takes the whole content, so new text is joined to the old: "ab" in the field and "c"
  // typed passes "abc".
  field->SetCaretPosition(static_cast<int>(current.size()));
  field->SetText(current + std::string(text));
  field->DeactivateInputField();
  return true;
}

bool Choose(Scene& scene, std::string_view objectPath, int index) {
  GameObject* go = scene.Find(objectPath);
  auto* dropdown = go ? go->GetComponent<Dropdown>() : nullptr;
  if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options.size())) return false;
  if (!dropdown->expanded() && !Press(scene, objectPath)) return false;
  // A press can land without the list opening, so the state is read again before a row's rect is
  // used.
  if (!dropdown->expanded()) return false;
  Selectable* clicked =
      EventSystem::Instance().Click(scene, dropdown->ItemScreenRect(index).center());
  // A click on a row is reported as the dropdown itself.
  return clicked == dropdown;
}

}  // namespace cg::ui
