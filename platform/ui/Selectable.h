// Selectable.h -- the base of widgets a player operates: interactable flag and colour tint.
//
// A pointer that goes down and comes up again over the same selectable clicks it. A hit on a
// child graphic (a button's label) goes to the nearest selectable above it. A selectable
// that is not interactable still takes the hit, so the click is swallowed rather than passed
// to whatever lies behind; a disabled one (enabled false) is skipped and the hit
// goes on to the selectable above it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace cg {

class Selectable : public Behaviour {
 public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  // The graphic tinted by the state; empty: the graphic on this object.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  // Interactable, enabled and on an active object.
  bool IsInteractable() const;
  Graphic* target() const;
  // The tint multiplied into the target graphic's colour when drawn.
  Color CurrentTint() const;
  bool pressed() const { return pressed_; }
  bool hovered() const { return hovered_; }

  // Pointer events, sent by the event system (only while interactable).
  virtual void OnPointerDown() { pressed_ = true; }
  virtual void OnPointerUp() { pressed_ = false; }
  virtual void OnPointerClick() {}
  // Keyboard focus (an input field takes it on click; anything else clicked takes it away).
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  void SetHovered(bool hovered) { hovered_ = hovered; }

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace cg
