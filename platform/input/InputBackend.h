// InputBackend.h -- a source of raw input events (SDL, a script, a bot), polled once per frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace cg {

// What a backend reports while it is polled. Events apply in the order they are reported.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void Key(KeyCode key, bool down) = 0;
  virtual void MouseButton(int button, bool down) = 0;
  // Absolute pointer position in pixels, origin bottom-left.
  virtual void MousePosition(Vector2 position) = 0;
  // Adds to this frame's value of an axis ("Mouse X", "Mouse Y", "Mouse ScrollWheel").
  virtual void Axis(std::string_view axisName, float delta) = 0;
  // A finger going down (Began), moving (Moved), lifting (Ended) or lost (Canceled).
  // Position in pixels, origin bottom-left.
  virtual void TouchEvent(int fingerId, TouchPhase phase, Vector2 position) = 0;
  virtual void Text(std::string_view utf8) = 0;
};

// One recorded input event, for backends that collect events before a poll hands them on.
struct InputEvent {
  enum Kind { Key, MouseButton, MouseMove, Axis, TouchEvent, Text } kind = Key;
  KeyCode key = KeyCode::None;
  int number = 0;  // mouse button or finger id
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  float value = 0.0f;
  std::string text;  // axis name or typed text

  static InputEvent KeyChange(KeyCode key, bool down) {
    InputEvent e;
    e.kind = Key;
    e.key = key;
    e.down = down;
    return e;
  }
  static InputEvent ButtonChange(int button, bool down) {
    InputEvent e;
    e.kind = MouseButton;
    e.number = button;
    e.down = down;
    return e;
  }
  static InputEvent PointerMove(Vector2 position) {
    InputEvent e;
    e.kind = MouseMove;
    e.position = position;
    return e;
  }
  static InputEvent AxisDelta(std::string axisName, float delta) {
    InputEvent e;
    e.kind = Axis;
    e.text = std::move(axisName);
    e.value = delta;
    return e;
  }
  static InputEvent Finger(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.kind = TouchEvent;
    e.number = fingerId;
    e.phase = phase;
    e.position = position;
    return e;
  }
  static InputEvent Typed(std::string utf8) {
    InputEvent e;
    e.kind = Text;
    e.text = std::move(utf8);
    return e;
  }
};

// Reports each event to the sink, in order.
void Deliver(InputSink& sink, std::span<const InputEvent> events);

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Reports everything that happened since the previous poll. `frame` is the number the
  // frame about to run will have (Time::frameCount() during its Update).
  virtual void Poll(InputSink& sink, std::int64_t frame) = 0;
  // An input field gained (true) or lost (false) the keyboard focus: a platform with an
  // on-screen keyboard or an IME starts or stops text entry.
  virtual void SetTextInputActive(bool active) { (void)active; }
  // Whether the device has a touch screen, so the game can say "drag" rather than "click".
  virtual bool HasTouchScreen() const { return false; }
};

// Stands between the input system and whichever backend is installed (the window's, a script's,
// the bot's): a replay's recorder passes the backend's events on and keeps them, its player
// reports the recorded ones instead.
class InputTap {
 public:
  virtual ~InputTap() = default;
  // In place of backend->Poll(sink, frame); `backend` may be nullptr.
  virtual void Poll(InputBackend* backend, InputSink& sink, std::int64_t frame) = 0;
  virtual bool HasTouchScreen(const InputBackend* backend) const = 0;
};

}  // namespace cg
