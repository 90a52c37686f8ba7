// InputSystem.cpp -- turns the backend's events into this frame's held/down/up state.
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace cg {

InputSystem& InputSystem::Instance() {
  static InputSystem instance;
  return instance;
}

void InputSystem::Install(World& world, InputBackend* backend) {
  if (backend_ != backend && textInputActive_ && backend_) backend_->SetTextInputActive(false);
  backend_ = backend;
  Reset();
  if (std::find(worlds_.begin(), worlds_.end(), &world) == worlds_.end()) worlds_.push_back(&world);
  world.AddListener(this);
}

void InputSystem::Uninstall(World& world) {
  world.RemoveListener(this);
  std::erase(worlds_, &world);
  if (polledWorld_ == &world) polledWorld_ = nullptr;
  // The last world gone: forget the backend too, which may not outlive it.
  if (worlds_.empty()) {
    if (textInputActive_ && backend_) backend_->SetTextInputActive(false);
    backend_ = nullptr;
    Reset();
  }
}

void InputSystem::Reset() {
  held_.fill(false);
  down_.fill(false);
  up_.fill(false);
  mouseHeld_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseX_ = mouseY_ = scroll_ = 0.0f;
  mousePosition_ = Vector2();
  touches_.clear();
  pendingEnds_.clear();
  text_.clear();
  polledFrame_ = -1;
  polledWorld_ = nullptr;
  textInputActive_ = false;
}

void InputSystem::EnsurePolled(World& world) {
  std::int64_t frame = world.time().frameCount + 1;
  if (polledWorld_ == &world && polledFrame_ == frame) return;
  polledWorld_ = &world;
  polledFrame_ = frame;
  BeginFrame();
  if (tap_)
    tap_->Poll(backend_, *this, frame);
  else if (backend_)
    backend_->Poll(*this, frame);
}

bool InputSystem::touchScreen() const {
  if (tap_) return tap_->HasTouchScreen(backend_);
  return backend_ && backend_->HasTouchScreen();
}

void InputSystem::SetTextInputActive(bool active) {
  if (active == textInputActive_) return;
  textInputActive_ = active;
  if (backend_) backend_->SetTextInputActive(active);
}

void InputSystem::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseX_ = mouseY_ = scroll_ = 0.0f;
  text_.clear();
  // Fingers that lifted last frame are gone; the rest hold still until they report a move.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
  }
  for (const Touch& end : pendingEnds_)
    TouchEvent(end.fingerId, end.phase, end.position);
  pendingEnds_.clear();
}

float InputSystem::AxisValue(std::string_view name) const {
  if (name == "Mouse X") return mouseX_;
  if (name == "Mouse Y") return mouseY_;
  if (name == "Mouse ScrollWheel") return scroll_;
  return 0.0f;
}

void InputSystem::Key(KeyCode key, bool down) {
  int i = Index(key);
  if (i < 0) return;
  if (down) {
    // A key repeat of a held key is not a new press.
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
  } else {
    if (held_[i]) up_[i] = true;
    held_[i] = false;
  }
}

void InputSystem::MouseButton(int button, bool down) {
  if (button < 0 || button >= 3) return;
  if (down) {
    if (!mouseHeld_[button]) mouseDown_[button] = true;
    mouseHeld_[button] = true;
  } else {
    if (mouseHeld_[button]) mouseUp_[button] = true;
    mouseHeld_[button] = false;
  }
}

void InputSystem::MousePosition(Vector2 position) {
  mousePosition_ = position;
}

void InputSystem::Axis(std::string_view axisName, float delta) {
  if (axisName == "Mouse X")
    mouseX_ += delta;
  else if (axisName == "Mouse Y")
    mouseY_ += delta;
  else if (axisName == "Mouse ScrollWheel")
    scroll_ += delta;
}

void InputSystem::TouchEvent(int fingerId, TouchPhase phase, Vector2 position) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == fingerId; });
  switch (phase) {
    case TouchPhase::Began:
      if (it != touches_.end()) {
        // The platform lost the lift of this finger: treat the new press as a move.
        it->deltaPosition += position - it->position;
        it->position = position;
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        return;
      }
      touches_.push_back(Touch{fingerId, position, Vector2(), TouchPhase::Began});
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (it == touches_.end()) return;
      it->deltaPosition += position - it->position;
      it->position = position;
      // A finger that went down this frame stays Began for the frame.
      if (it->phase == TouchPhase::Stationary && !(it->deltaPosition == Vector2()))
        it->phase = TouchPhase::Moved;
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (it == touches_.end()) return;
      if (it->phase == TouchPhase::Began) {
        // Down and up within one frame: the press shows this frame, the lift the next.
        it->deltaPosition += position - it->position;
        it->position = position;
        pendingEnds_.push_back(Touch{fingerId, position, Vector2(), phase});
        return;
      }
      it->deltaPosition += position - it->position;
      it->position = position;
      it->phase = phase;
      return;
  }
}

void InputSystem::Text(std::string_view utf8) {
  for (char c : utf8) {
    // Backspace and Return arrive as keys; control characters are not text.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
    text_ += c;
  }
}

}  // namespace cg
