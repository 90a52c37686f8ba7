// ScriptedInput.cpp -- queued events handed out frame by frame.
#include "platform/input/ScriptedInput.h"

#include <utility>

namespace cg {

// Collects scripted events and releases them as the world polls. The queueing calls build events
// and pass them to Queue, which files them under a frame number or in the relative queues,
// depending on the target last set by At or Next. That target persists until changed. Poll then
// gathers what is due and hands it to the sink through Deliver.
ScriptedInput& ScriptedInput::At(std::int64_t frame) {
  target_ = frame;
  return *this;
}

ScriptedInput& ScriptedInput::Next() {
  target_.reset();
  return *this;
}

// With a target, the offset is added to the frame number: after At(10), TapKey stores the press
// under 10 and the release under 11. Without one, any nonzero offset means the poll after next.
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
  Queue(Event::KeyChange(key, true));
  return *this;
}

ScriptedInput& ScriptedInput::ReleaseKey(KeyCode key) {
  Queue(Event::KeyChange(key, false));
  return *this;
}

ScriptedInput& ScriptedInput::TapKey(KeyCode key) {
  Queue(Event::KeyChange(key, true));
  Queue(Event::KeyChange(key, false), 1);
  return *this;
}

ScriptedInput& ScriptedInput::MoveMouse(Vector2 position) {
  Queue(Event::PointerMove(position));
  return *this;
}

ScriptedInput& ScriptedInput::PressMouse(int button) {
  Queue(Event::ButtonChange(button, true));
  return *this;
}

ScriptedInput& ScriptedInput::ReleaseMouse(int button) {
  Queue(Event::ButtonChange(button, false));
  return *this;
}

ScriptedInput& ScriptedInput::ClickMouse(int button, Vector2 position) {
  // The move is queued ahead of the press so the pointer is already in place when the button goes
  // down.
  MoveMouse(position);
  PressMouse(button);
  Queue(Event::ButtonChange(button, false), 1);
  return *this;
}

ScriptedInput& ScriptedInput::SetAxis(std::string axisName, float value) {
  Queue(Event::AxisDelta(std::move(axisName), value));
  return *this;
}

ScriptedInput& ScriptedInput::BeginTouch(int fingerId, Vector2 position) {
  fingers_[fingerId] = position;
  Queue(Event::Finger(fingerId, TouchPhase::Began, position));
  return *this;
}

ScriptedInput& ScriptedInput::MoveTouch(int fingerId, Vector2 position) {
  fingers_[fingerId] = position;
  Queue(Event::Finger(fingerId, TouchPhase::Moved, position));
  return *this;
}

ScriptedInput& ScriptedInput::EndTouch(int fingerId) {
  // A lift carries no position of its own, so the last one queued for this finger is reused.
  Queue(Event::Finger(fingerId, TouchPhase::Ended, fingers_[fingerId]));
  return *this;
}

ScriptedInput& ScriptedInput::CancelTouch(int fingerId) {
  Queue(Event::Finger(fingerId, TouchPhase::Canceled, fingers_[fingerId]));
  return *this;
}

ScriptedInput& ScriptedInput::Tap(Vector2 position, int fingerId) {
  BeginTouch(fingerId, position);
  Queue(Event::Finger(fingerId, TouchPhase::Ended, position), 1);
  return *this;
}

ScriptedInput& ScriptedInput::TypeText(std::string utf8) {
  Queue(Event::Typed(std::move(utf8)));
  return *this;
}

// Drops waiting events only; the target frame and the remembered finger positions stay.
void ScriptedInput::Clear() {
  next_.clear();
  afterNext_.clear();
  scheduled_.clear();
}

void ScriptedInput::Poll(InputSink& sink, std::int64_t frame) {
  std::vector<Event> events;
  // Frames that have come (or were skipped) go out in frame order, then the "next" queue.
  while (!scheduled_.empty() && scheduled_.begin()->first <= frame) {
    // Extracting the map node removes the entry and gives ownership of its events, so they can be
    // moved out.
    auto node = scheduled_.extract(scheduled_.begin());
    for (Event& e : node.mapped())
      events.push_back(std::move(e));
  }
  for (Event& e : next_)
    events.push_back(std::move(e));
  // Releases held back by one poll move up, so a tap pressed in this poll lifts in the following
  // one.
  next_ = std::move(afterNext_);
  afterNext_.clear();

  Deliver(sink, events);
}

}  // namespace cg
