// EventSystem.cpp -- hit testing in drawing order and the press/release/click routing.
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiWalker.h"

namespace cg {

namespace {

constexpr int kMousePointer = -1;
// Scripted clicks have an id apart from the mouse and from fingers, which count up from 0, so
// Click does not overwrite a press that a real pointer is holding.
constexpr int kScriptedPointer = -100;
// The hover test's catch-all: a tenth of a second at 60 frames a second.
constexpr int kHoverRefreshFrames = 6;

// The last hit in drawing order is the topmost.
void Hit(const UiNode& n, Vector2 p, GameObject*& hitObject, Graphic*& hitGraphic) {
  if ((n.clipped && !n.clip.Contains(p)) || !n.rect.Contains(p)) return;
  bool anyGraphic = false;
  Selectable* selectable = nullptr;
  for (const auto& c : n.object->components()) {
    switch (UiKindOf(*c)) {
      case UiKind::Image:
      case UiKind::RawImage:
      case UiKind::Text:
      case UiKind::Graphic: {
        auto* g = static_cast<Graphic*>(c.get());
        // This is set even for a graphic that is disabled or no raycast target. Such a graphic
        // takes no hit itself, yet it still rules out the fallback below that lets a selectable
        // take hits on its bare rect.
        anyGraphic = true;
        if (g->enabled && g->raycastTarget) {
          hitObject = n.object;
          hitGraphic = g;
        }
        break;
      }
      case UiKind::Toggle:
      case UiKind::Dropdown:
      case UiKind::InputField:
      case UiKind::Selectable: {
        auto* s = static_cast<Selectable*>(c.get());
        if (s->enabled && !selectable) selectable = s;
        break;
      }
      default:
        break;
    }
  }
  // A selectable with nothing drawn on its object still takes hits on its rect.
  if (!anyGraphic && selectable && n.rectTransform) {
    hitObject = n.object;
    // The graphic is cleared because it may still belong to an object drawn earlier, which this
    // one now covers.
    hitGraphic = nullptr;
  }
}

std::vector<Dropdown*> OpenLists(const Scene& scene) {
  std::vector<Dropdown*> out;
  // Most frames no list is open: the scene's dropdowns say so without a walk.
  bool anyOpen = false;
  scene.ForEachComponentOfType<Dropdown>([&](Dropdown* d) {
    anyOpen = anyOpen || (d->expanded() && d->enabled && d->gameObject().activeInHierarchy());
  });
  if (!anyOpen) return out;
  // The walk gives the lists in the walker's order, which Raycast relies on when it searches them
  // from the back.
  UiWalker::ForEachObject(scene, [&](GameObject& go) {
    for (const auto& c : go.components()) {
      if (UiKindOf(*c) != UiKind::Dropdown) continue;
      auto* d = static_cast<Dropdown*>(c.get());
      if (d->expanded() && d->enabled) out.push_back(d);
    }
  });
  return out;
}

}  // namespace

EventSystem& EventSystem::Instance() {
  static EventSystem instance;
  return instance;
}

void EventSystem::Install(World& world) {
  Reset();
  world.AddListener(this);
}

void EventSystem::Uninstall(World& world) {
  world.RemoveListener(this);
  Reset();
}

void InstallUi(World& world) {
  EventSystem::Instance().Install(world);
}

// References are dropped without telling the widgets: no OnDeselect, OnPointerUp or
// SetHovered(false) is called. With hoverValid_ false, the next Process without touches runs a
// fresh hover test.
void EventSystem::Reset() {
  pressed_.clear();
  pressedList_.clear();
  pressedItem_.clear();
  selected_.reset();
  hovered_.reset();
  pointerOverUi_ = false;
  hoverValid_ = false;
  hoverOverUi_ = false;
  scene_ = nullptr;
  InputSystem::Instance().SetTextInputActive(false);
}

void EventSystem::OnPollInput(World& world) {
  // Polling has to come first, because Process reads the pointer, buttons and touches from Input.
  InputSystem::Instance().EnsurePolled(world);
  if (Scene* s = world.activeScene()) Process(*s);
}

std::optional<UiHit> EventSystem::Raycast(const Scene& scene, Vector2 p) {
  std::vector<Dropdown*> lists = OpenLists(scene);
  // Rows of open lists are tried before any canvas content, last list first, since the lists are
  // drawn above everything else.
  for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
    int item = (*it)->ItemAt(p);
    if (item >= 0) return UiHit{nullptr, *it, *it, item};
  }
  GameObject* hitObject = nullptr;
  Graphic* hitGraphic = nullptr;
  UiWalker::WalkRects(scene, [&](const UiNode& n) { Hit(n, p, hitObject, hitGraphic); });
  if (!hitObject) return std::nullopt;
  UiHit hit;
  hit.graphic = hitGraphic;
  // The climb starts at the hit object and stops at the nearest enabled selectable. A press on a
  // button's label thus reaches the button. If none is found, the hit is still returned with a
  // null handler, which is how a plain panel blocks what lies behind it.
  for (GameObject* g = hitObject; g && !hit.handler; g = g->parent()) {
    for (Selectable* s : g->GetComponents<Selectable>()) {
      if (s->enabled) {
        hit.handler = s;
        break;
      }
    }
  }
  return hit;
}

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* old = selected_.get();
  // Selecting the same widget again does nothing, so a second press on a focused field does not
  // run its deselect and select callbacks.
  if (old == selectable) return;
  // The new selection is stored before either callback runs, so a callback that asks for
  // selected() gets the new widget. The text input state is worked out last, once both have run.
  selected_ = Ref<Selectable>(selectable);
  if (old) old->OnDeselect();
  if (selectable) selectable->OnSelect();
  InputSystem::Instance().SetTextInputActive(focusedInputField() != nullptr);
}

InputField* EventSystem::focusedInputField() const {
  auto* f = dynamic_cast<InputField*>(selected_.get());
  return f && f->isFocused() ? f : nullptr;
}

void EventSystem::PointerDown(Scene& scene, Vector2 p, int pointerId) {
  std::optional<UiHit> hit = Raycast(scene, p);
  std::vector<Dropdown*> lists = OpenLists(scene);
  if (!lists.empty()) {
    if (hit && hit->openList) {
      // A press on a row only records the list and the row; the choice is made in PointerUp.
      pressedList_[pointerId] = Ref<Dropdown>(hit->openList);
      pressedItem_[pointerId] = hit->listItem;
      return;
    }
    // A press outside an open list only closes it.
    for (Dropdown* d : lists)
      d->Hide();
    // With the press forgotten, the matching release finds nothing to click. The early return also
    // leaves the keyboard focus where it was.
    pressed_.erase(pointerId);
    return;
  }
  Selectable* target = hit ? hit->handler : nullptr;
  if (target && target->IsInteractable()) {
    target->OnPointerDown();
    pressed_[pointerId] = Ref<Selectable>(target);
  } else {
    pressed_.erase(pointerId);
  }
  // Keyboard focus follows presses: pressing elsewhere ends an edit.
  SetSelected(target && target->IsInteractable() ? target : nullptr);
}

Selectable* EventSystem::PointerUp(Scene& scene, Vector2 p, int pointerId) {
  // A press on a list row is settled first and never falls through to the ordinary click below.
  // Its entries are removed before any listener can run.
  if (auto it = pressedList_.find(pointerId); it != pressedList_.end()) {
    Dropdown* list = it->second.get();
    int item = pressedItem_[pointerId];
    pressedList_.erase(it);
    pressedItem_.erase(pointerId);
    if (!list) return nullptr;
    std::optional<UiHit> hit = Raycast(scene, p);
    // The release must land on the very row that was pressed. Pressing row 2 and letting go over
    // row 3 chooses nothing and leaves the list open.
    if (hit && hit->openList == list && hit->listItem == item) {
      // The list closes before the value changes, so onValueChanged listeners already see it
      // closed.
      list->Hide();
      list->SetValue(item);
      return list;
    }
    return nullptr;
  }
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return nullptr;
  Selectable* target = it->second.get();
  // The entry is erased before the widget's handlers run, so no iterator is held while they may
  // change the map, for example through Reset.
  pressed_.erase(it);
  if (!target) return nullptr;
  // The widget hears of the release wherever it happens, so its pressed state can end. The click
  // needs more: the same handler under the pointer, and a widget that is still interactable after
  // OnPointerUp.
  target->OnPointerUp();
  std::optional<UiHit> hit = Raycast(scene, p);
  if (!hit || hit->handler != target || !target->IsInteractable()) return nullptr;
  target->OnPointerClick();
  return target;
}

// Both halves run at once, so choosing from a closed dropdown takes two calls: one on the dropdown
// to open the list, one on the row.
Selectable* EventSystem::Click(Scene& scene, Vector2 p) {
  PointerDown(scene, p, kScriptedPointer);
  return PointerUp(scene, p, kScriptedPointer);
}

void EventSystem::Process(Scene& scene) {
  // Presses, focus and hover belong to one scene, so they are dropped before any input reaches
  // another.
  if (scene_ != &scene) {
    Reset();
    scene_ = &scene;
  }
  bool over = false;
  int touches = Input::touchCount();
  for (int i = 0; i < touches; ++i) {
    Touch t = Input::GetTouch(i);
    if (t.phase == TouchPhase::Began)
      PointerDown(scene, t.position, t.fingerId);
    else if (t.phase == TouchPhase::Ended)
      PointerUp(scene, t.position, t.fingerId);
    else if (t.phase == TouchPhase::Canceled) {
      // A cancelled touch releases the widget without a click. Indexing the map adds an empty
      // entry for an unknown finger, which the next line removes again.
      if (Selectable* s = pressed_[t.fingerId].get()) s->OnPointerUp();
      pressed_.erase(t.fingerId);
      pressedList_.erase(t.fingerId);
    }
    if (Raycast(scene, t.position)) over = true;
  }
  Vector2 mouse = Input::mousePosition();
  // Down is handled before up, so a press and release that arrive in the same frame still make a
  // click.
  if (Input::GetMouseButtonDown(0)) PointerDown(scene, mouse, kMousePointer);
  if (Input::GetMouseButtonUp(0)) PointerUp(scene, mouse, kMousePointer);
  if (touches == 0) {
    // The hover is tested again only when something it depends on may have changed: the
    // pointer, a button, the tree or which objects are active, the screen; and every
    // kHoverRefreshFrames frames for what no version shows (a widget moved or disabled under a
    // resting pointer).
    const HoverKey key{mouse, GameObject::treeVersion(), GameObject::activeVersion(),
                       Screen::width(), Screen::height()};
    // The counter comes last in a short-circuit chain, so it advances only on frames where nothing
    // else asks for a test. After a test, five quiet frames reuse the result and the sixth tests
    // again.
    const bool stale = !hoverValid_ || !(key == hoverKey_) || Input::GetMouseButtonDown(0) ||
                       Input::GetMouseButtonUp(0) || ++framesSinceHover_ >= kHoverRefreshFrames;
    if (stale) {
      std::optional<UiHit> hit = Raycast(scene, mouse);
      Selectable* now = hit ? hit->handler : nullptr;
      if (hovered_.get() != now) {
        if (Selectable* old = hovered_.get()) old->SetHovered(false);
        if (now) now->SetHovered(true);
        hovered_ = Ref<Selectable>(now);
      }
      // A hit without a handler counts too: the pointer is over the UI even when only a plain
      // panel lies under it.
      hoverOverUi_ = hit.has_value();
      hoverKey_ = key;
      hoverValid_ = true;
      framesSinceHover_ = 0;
    }
    if (hoverOverUi_) over = true;
  } else {
    // Touch frames skip the hover test, so the stored result is marked invalid and the mouse is
    // tested anew once the touches end.
    hoverValid_ = false;
  }
  pointerOverUi_ = over;

  // Focus is taken from a widget that can no longer be used before the keys are handed out, so it
  // receives none this frame.
  if (Selectable* sel = selected_.get(); sel && !sel->IsInteractable()) SetSelected(nullptr);
  InputField* typing = focusedInputField();
  // The flag is recorded before the field handles its keys, because an Escape may end the typing
  // there and the frame's keys must still count as taken. The text input state is read again
  // afterwards for the same reason.
  keysTakenByField_ = typing != nullptr;
  if (typing) typing->ProcessKeyboard();
  InputSystem::Instance().SetTextInputActive(focusedInputField() != nullptr);
}

}  // namespace cg
