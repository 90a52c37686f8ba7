// MovementSoundControl.h -- loops a sound while its object moves or turns, checked at intervals.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class AudioStartPlaybackController;

class MovementSoundControl : public Behaviour {
  CG_COMPONENT(MovementSoundControl)
 public:
  Vector3 previousPosition = Vector3::zero();
  Quaternion previousRotation = Quaternion::identity();
  bool previousMovementDenection = false;  // moving at the last check
  float movementThreshold = 0.001f;        // units
  float rotationThreshold = 0.1f;          // degrees
  float checkInterval = 1.0f;              // s
  float timer = 0.0f;
  Ref<AudioStartPlaybackController> audioStartPlaybackController;

  void Start() override;
  void FixedUpdate() override;

 private:
  void Check();
};

}  // namespace cg
