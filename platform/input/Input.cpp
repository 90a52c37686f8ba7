// Input.cpp -- the static reads, answered from the input system's state for this frame.
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace cg {

// Forwards static queries to the one InputSystem instance and keeps no state here, so callers need
// no world or backend at hand.
bool Input::GetKey(KeyCode key) {
  return InputSystem::Instance().Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return InputSystem::Instance().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return InputSystem::Instance().KeyUp(key);
}
bool Input::GetMouseButton(int button) {
  return InputSystem::Instance().Mouse(button);
}
bool Input::GetMouseButtonDown(int button) {
  return InputSystem::Instance().MouseDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  return InputSystem::Instance().MouseUp(button);
}
float Input::GetAxis(std::string_view axisName) {
  return InputSystem::Instance().AxisValue(axisName);
}
Vector2 Input::mousePosition() {
  return InputSystem::Instance().mousePosition();
}
bool Input::touchSupported() {
  return InputSystem::Instance().touchScreen();
}

int Input::touchCount() {
  return static_cast<int>(InputSystem::Instance().touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = InputSystem::Instance().touches();
  // A default Touch has finger 0 and phase Began, so it looks like a real press; compare the index
  // with touchCount() first.
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[index];
}

// The reference is to the system's own buffer, which the next poll clears; copy the text to keep
// it longer.
const std::string& Input::inputString() {
  return InputSystem::Instance().text();
}

void InstallInput(World& world, InputBackend* backend) {
  InputSystem::Instance().Install(world, backend);
}
void UninstallInput(World& world) {
  InputSystem::Instance().Uninstall(world);
}

}  // namespace cg
