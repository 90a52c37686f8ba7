// EventSystem.h -- routes clicks and taps to widgets, and keyboard input to the focused field.
//
// Once per frame, right after input is polled, the event system hit-tests the pointer:
// the topmost graphic under it that is a raycast target (drawing order: canvases by sorting
// order, then hierarchy order, later on top; masks clip) takes the hit, and the nearest
// selectable on it or above it handles it. So a panel in front blocks the buttons behind it,
// and a non-interactable button swallows the click instead of passing it through: a greyed-out
// button is still a thing on the screen, not a hole in it. A press and a release over the same
// selectable make a click; the left mouse button and every finger are pointers of their own. Click
// handlers run in the input step, before the frame's Start and Update. The resting mouse's hover
// is tested again only when the pointer moved, a button changed, the tree or the objects' active
// flags or the screen changed, and otherwise every sixth frame.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace cg {

class Scene;
class GameObject;
class Graphic;
class Selectable;
class Dropdown;
class InputField;

struct UiHit {
  Graphic* graphic = nullptr;     // what was hit (nullptr for a row of an open list)
  Selectable* handler = nullptr;  // who gets the click (may be non-interactable)
  Dropdown* openList = nullptr;   // set when the point is on an open dropdown list
  int listItem = -1;              // the row of that list
};

class EventSystem final : public FrameListener {
 public:
  static EventSystem& Instance();

  // Routes the pointer of `world`'s active scene each frame. Installs nothing else.
  void Install(World& world);
  void Uninstall(World& world);
  void OnPollInput(World& world) override;

  // One frame of routing from Input for `scene`.
  void Process(Scene& scene);

  // The topmost hit at a screen point (pixels, origin bottom-left); nullopt over nothing.
  static std::optional<UiHit> Raycast(const Scene& scene, Vector2 screenPoint);

  // Pointer actions; pointerId -1 is the mouse, 0.. fingers. Used by Process and by tests.
  void PointerDown(Scene& scene, Vector2 screenPoint, int pointerId);
  // Returns the selectable clicked (nullptr when the release ends no click).
  Selectable* PointerUp(Scene& scene, Vector2 screenPoint, int pointerId);
  // Down and up at one point; returns the selectable that got the click (nullptr if none, or
  // if it was not interactable).
  Selectable* Click(Scene& scene, Vector2 screenPoint);

  Selectable* selected() const { return selected_.get(); }
  // Moves keyboard focus (OnDeselect on the old one, OnSelect on the new one).
  void SetSelected(Selectable* selectable);
  InputField* focusedInputField() const;
  // Whether a focused field took this frame's keys: its Escape ends the typing, and must not
  // also count as the game's back key.
  bool keysTakenByField() const { return keysTakenByField_; }
  // Whether the mouse (or any finger) was over a raycast target at the last routing.
  bool IsPointerOverGameObject() const { return pointerOverUi_; }

  // Forgets presses, focus and hover (a scene switch does this by itself).
  void Reset();

 private:
  EventSystem() = default;
  const Scene* scene_ = nullptr;
  std::map<int, Ref<Selectable>> pressed_;  // pointer id -> selectable pressed
  std::map<int, Ref<Dropdown>> pressedList_;
  std::map<int, int> pressedItem_;
  Ref<Selectable> selected_;
  Ref<Selectable> hovered_;
  bool pointerOverUi_ = false;
  bool keysTakenByField_ = false;
  // What the mouse's last hover test saw, and what it depended on.
  struct HoverKey {
    Vector2 pointer;
    std::uint64_t tree = 0, active = 0;
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const HoverKey&) const = default;
  };
  HoverKey hoverKey_;
  bool hoverValid_ = false;
  bool hoverOverUi_ = false;
  int framesSinceHover_ = 0;
};

// The event system for `world` (input itself comes from InstallInput): what a game or test
// world needs for clicks, taps and typing to reach widgets.
void InstallUi(World& world);

}  // namespace cg
