// FirstPersonCamera.h -- the first-person look: finger drag, or mouse with Space held.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class FirstPersonCamera : public Behaviour {
  CG_COMPONENT(FirstPersonCamera)
 public:
  bool onPlayerRotating = true;  // off while the briefing runs
  float sensitivity = 1.0f;
  Ref<GameObject> playerBody;       // turned about its own up axis with the horizontal look
  float verticalRotation = 0.0f;    // degrees, kept in [-90, 90]
  float horizontalRotation = 0.0f;  // degrees, unbounded
  // FPSControl on "GameSetttings/FPScontrol" (its currentFPS no longer sets the turn rate) and
  // SettingsControl on "GameSetttings/SettingsControl" (resolutionScale), through
  // LookSettingsLink.
  Ref<Component> fPSControl;
  Ref<Component> settingsControl;

  // Degrees turned per unit of the mouse axes (Space held), and per pixel of a finger's drag.
  // They stand at what the look always gave at 60 frames per second, whatever the frame rate:
  // scaled by the measured rate, a slow machine turned six times less at 10 fps, so the same
  // hand movement aimed differently on every device.
  float MouseDegreesPerUnit() const;
  float TouchDegreesPerPixel() const;

  void Start() override;
  void Update() override;
};

}  // namespace cg
