// ScriptedInput.h -- input from a script: for tests, the headless runner and the bot.
//
// Each call queues one event for the next polled frame, or, after At(frame), for the frame
// with that number (Time::frameCount() during its Update). Events of a frame apply in the
// order they were queued. Events for a frame that has already passed go into the next poll.
//
//   ScriptedInput in;
//   InstallInput(world, &in);
//   in.PressKey(KeyCode::Space).PressMouse(0);      // both held from the next frame
//   in.At(10).ReleaseMouse(0);                      // released in frame 10
//   in.Next().Tap(Vector2(100, 200));               // finger down next frame, up the one after
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputBackend.h"

namespace cg {

class ScriptedInput final : public InputBackend {
 public:
  // Where the following calls go: the frame numbered `frame`, or the next polled frame.
  ScriptedInput& At(std::int64_t frame);
  ScriptedInput& Next();

  ScriptedInput& PressKey(KeyCode key);
  ScriptedInput& ReleaseKey(KeyCode key);
  // Press in the target frame, release in the frame after it.
  ScriptedInput& TapKey(KeyCode key);

  ScriptedInput& MoveMouse(Vector2 position);
  ScriptedInput& PressMouse(int button);
  ScriptedInput& ReleaseMouse(int button);
  // Move to `position`, press in the target frame and release in the frame after it.
  ScriptedInput& ClickMouse(int button, Vector2 position);
  // Adds `value` to the axis ("Mouse X", "Mouse Y", "Mouse ScrollWheel") in the target frame.
  ScriptedInput& SetAxis(std::string axisName, float value);

  ScriptedInput& BeginTouch(int fingerId, Vector2 position);
  ScriptedInput& MoveTouch(int fingerId, Vector2 position);
  ScriptedInput& EndTouch(int fingerId);
  ScriptedInput& CancelTouch(int fingerId);
  // Finger 0 down at `position` in the target frame, up in the frame after it.
  ScriptedInput& Tap(Vector2 position, int fingerId = 0);

  ScriptedInput& TypeText(std::string utf8);

  // Frames with events still waiting.
  bool empty() const { return next_.empty() && scheduled_.empty(); }
  void Clear();
  bool textInputActive() const { return textInputActive_; }

  void Poll(InputSink& sink, std::int64_t frame) override;
  void SetTextInputActive(bool active) override { textInputActive_ = active; }
  // A scripted device may claim a touch screen (off by default).
  void SetTouchScreen(bool present) { touchScreen_ = present; }
  bool HasTouchScreen() const override { return touchScreen_; }

 private:
  using Event = InputEvent;
  void Queue(Event e, int framesLater = 0);

  std::optional<std::int64_t> target_;
  std::vector<Event> next_;
  std::vector<Event> afterNext_;  // the second half of taps and clicks aimed at "next"
  std::map<std::int64_t, std::vector<Event>> scheduled_;
  std::map<int, Vector2> fingers_;  // last queued position of each finger
  bool textInputActive_ = false;
  bool touchScreen_ = false;
};

}  // namespace cg
