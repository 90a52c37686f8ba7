// Input.h -- what the player pressed, moved and typed this frame, read through static queries.
//
// The state changes once per frame, when the world polls its input (the first step of a
// frame); "Down"/"Up" answers are true only during the frame of the change. With no input
// installed everything reads as released, zero and empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace cg {

class World;
class InputBackend;

enum class KeyCode {
  None,
  Space,
  Escape,
  Return,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  Tab,
  Delete,
  Home,
  End,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  KeypadEnter,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count  // not a key: the number of key codes
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // 0 left, 1 right, 2 middle; any other number reads as released.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // "Mouse X", "Mouse Y", "Mouse ScrollWheel": this frame's movement; any other name (and an
  // axis nothing moved) reads 0.
  static float GetAxis(std::string_view axisName);
  // Pixels, origin bottom-left.
  static Vector2 mousePosition();
  // Fingers on the screen this frame, including one that lifted this frame (phase Ended).
  static int touchCount();
  // Touches in the order the fingers went down; an index out of range gives a default Touch.
  static Touch GetTouch(int index);
  // Whether the installed backend's device has a touch screen.
  static bool touchSupported();
  // UTF-8 text typed this frame; "\b" and "\n" are not in it (read Backspace/Return keys).
  static const std::string& inputString();
};

// Makes `backend` the source of input for `world`: it is polled at the start of each of the
// world's frames. The backend is not owned and must outlive its use; nullptr leaves every
// input released. Calling it again replaces the backend; the state starts from released.
void InstallInput(World& world, InputBackend* backend);
// Stops polling `world` (for teardown of a world that outlives its input backend).
void UninstallInput(World& world);

}  // namespace cg
