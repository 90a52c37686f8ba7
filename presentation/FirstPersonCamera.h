// FirstPersonCamera.h -- the first-person look: finger drag, or mouse with Space held.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "presentation/LookSettings.h"

namespace cg {

class FirstPersonCamera : public Behaviour {
  CG_COMPONENT(FirstPersonCamera)
 public:
  bool onPlayerRotating = true;  // off while the briefing runs
  float sensitivity = 1.0f;
  Ref<GameObject> playerBody;       // turned about its own up axis with the horizontal look
  float verticalRotation = 0.0f;    // degrees, kept in [-90, 90]
  float horizontalRotation = 0.0f;  // degrees, unbounded
  // FPSControl on "GameSetttings/FPScontrol" (currentFPS) and SettingsControl on
  // "GameSetttings/SettingsControl" (resolutionScale).
  Ref<FrameRateMeter> fPSControl;
  Ref<RenderScaleSetting> settingsControl;

  void Start() override;
  void Update() override;
};

}  // namespace cg
