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
  Ref<Component> fPSControl;        // FPSControl on "GameSetttings/FPScontrol": currentFPS
  Ref<Component>
      settingsControl;  // SettingsControl on "GameSetttings/SettingsControl": resolutionScale

  void Start() override;
  void Update() override;

 private:
  float ReadNumber(const Ref<Component>& from, const char* field, float fallback) const;
};

}  // namespace cg
