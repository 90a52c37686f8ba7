// InputBackend.h -- a source of raw input events (SDL, a script, a bot), polled once per frame.
#pragma once

#include <cstdint>
#include <string_view>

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

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Reports everything that happened since the previous poll. `frame` is the number the
  // frame about to run will have (Time::frameCount() during its Update).
  virtual void Poll(InputSink& sink, std::int64_t frame) = 0;
  // An input field gained (true) or lost (false) the keyboard focus: a platform with an
  // on-screen keyboard or an IME starts or stops text entry.
  virtual void SetTextInputActive(bool active) { (void)active; }
};

}  // namespace cg
