// ScriptedInput.cpp -- queued events handed out frame by frame.
#include "platform/input/ScriptedInput.h"

#include <utility>

namespace cg {

ScriptedInput& ScriptedInput::At(std::int64_t frame) {
  target_ = frame;
  return *this;
}

ScriptedInput& ScriptedInput::Next() {
  target_.reset();
  return *this;
}

void ScriptedInput::Queue(Event e, int framesLater) {
  if (target_) {
    scheduled_[*target_ + framesLater].push_back(std::move(e));
  } else if (framesLater == 0) {
    next_.push_back(std::move(e));
  } else {
    afterNext_.push_back(std::move(e));
  }
}

ScriptedInput& ScriptedInput::PressKey(KeyCode key) {
  Event e;
  e.kind = Event::Key;
  e.key = key;
  e.down = true;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::ReleaseKey(KeyCode key) {
  Event e;
  e.kind = Event::Key;
  e.key = key;
  e.down = false;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::TapKey(KeyCode key) {
  Event e;
  e.kind = Event::Key;
  e.key = key;
  e.down = true;
  Queue(e);
  e.down = false;
  Queue(std::move(e), 1);
  return *this;
}

ScriptedInput& ScriptedInput::MoveMouse(Vector2 position) {
  Event e;
  e.kind = Event::MouseMove;
  e.position = position;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::PressMouse(int button) {
  Event e;
  e.kind = Event::MouseButton;
  e.number = button;
  e.down = true;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::ReleaseMouse(int button) {
  Event e;
  e.kind = Event::MouseButton;
  e.number = button;
  e.down = false;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::ClickMouse(int button, Vector2 position) {
  MoveMouse(position);
  PressMouse(button);
  Event e;
  e.kind = Event::MouseButton;
  e.number = button;
  e.down = false;
  Queue(std::move(e), 1);
  return *this;
}

ScriptedInput& ScriptedInput::SetAxis(std::string axisName, float value) {
  Event e;
  e.kind = Event::Axis;
  e.text = std::move(axisName);
  e.value = value;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::BeginTouch(int fingerId, Vector2 position) {
  Event e;
  e.kind = Event::TouchEvent;
  e.number = fingerId;
  e.phase = TouchPhase::Began;
  e.position = position;
  fingers_[fingerId] = position;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::MoveTouch(int fingerId, Vector2 position) {
  Event e;
  e.kind = Event::TouchEvent;
  e.number = fingerId;
  e.phase = TouchPhase::Moved;
  e.position = position;
  fingers_[fingerId] = position;
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::EndTouch(int fingerId) {
  Event e;
  e.kind = Event::TouchEvent;
  e.number = fingerId;
  e.phase = TouchPhase::Ended;
  e.position = fingers_[fingerId];
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::CancelTouch(int fingerId) {
  Event e;
  e.kind = Event::TouchEvent;
  e.number = fingerId;
  e.phase = TouchPhase::Canceled;
  e.position = fingers_[fingerId];
  Queue(std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::Tap(Vector2 position, int fingerId) {
  BeginTouch(fingerId, position);
  Event e;
  e.kind = Event::TouchEvent;
  e.number = fingerId;
  e.phase = TouchPhase::Ended;
  e.position = position;
  Queue(std::move(e), 1);
  return *this;
}

ScriptedInput& ScriptedInput::TypeText(std::string utf8) {
  Event e;
  e.kind = Event::Text;
  e.text = std::move(utf8);
  Queue(std::move(e));
  return *this;
}

void ScriptedInput::Clear() {
  next_.clear();
  afterNext_.clear();
  scheduled_.clear();
}

void ScriptedInput::Poll(InputSink& sink, std::int64_t frame) {
  std::vector<Event> events;
  // Frames that have come (or were skipped) go out in frame order, then the "next" queue.
  while (!scheduled_.empty() && scheduled_.begin()->first <= frame) {
    auto node = scheduled_.extract(scheduled_.begin());
    for (Event& e : node.mapped())
      events.push_back(std::move(e));
  }
  for (Event& e : next_)
    events.push_back(std::move(e));
  next_ = std::move(afterNext_);
  afterNext_.clear();

  Deliver(sink, events);
}

}  // namespace cg
