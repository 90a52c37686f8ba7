// HAWKHorVertRotControl.h -- turns a HAWK launcher head on its two axes: towards an aim point
// while the battery aims, and back to rest after a cycle.
//
// The head rests with its rails along the cart's +X; the horizontal rotor turns about its own
// up axis, the vertical rotor about its own forward axis (positive raises the rails).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"

namespace cg {

class AudioStartPlaybackController;

class HAWKHorVertRotControl : public Behaviour {
  CG_COMPONENT(HAWKHorVertRotControl)
 public:
  float horisontalTargetAngle = 0.0f;  // degrees, rest position
  float verticalTargetAngle = 0.0f;
  float verticalTargetAngleMax = 30.0f;
  float verticalTargetAngleMin = 0.0f;
  float rotationSpeed = 30.0f;  // degrees/s for the return to rest
  bool updateParams = false;
  float horisontalTargetAngleLoc = 0.0f;
  float verticalTargetAngleLoc = 0.0f;
  float verticalTargetAngleMaxLoc = 30.0f;
  float verticalTargetAngleMinLoc = 0.0f;
  float rotationSpeedLoc = 30.0f;
  bool rotationInProgress = false;
  Ref<GameObject> horisontalRotGO;  // "HorisontalRotContainer"
  Ref<GameObject> verticalRotGO;    // ".../HorisontalRot/VerticalRotContainer"
  Ref<GameObject> startHorisontalRot;
  Ref<GameObject> startVerticalRot;
  Ref<AudioStartPlaybackController> audioStartPlaybackController;  // "RotationSound"
  MyTimerControl afterMissileLunchWaiter;  // 500 ms before the return to rest

  void Start() override;
  void Update() override;

  // Turns one frame's step towards the point; the aiming error before the step, in degrees.
  float RotateToTarget(Vector3 targetPosition, float rotationSpeedOutside);
  void RotateToStartPosition();
  bool HorisontalRotateTowardsTarget(float targetAngle, float speed, float* acc);
  bool VerticalRotateTowardsTarget(float targetAngle, float minAngle, float maxAngle, float speed,
                                   float* acc);

 private:
  void Init();
  bool StepTowards(GameObject* rotor, float current, float targetAngle, float speed, Vector3 axis,
                   float* acc);
};

}  // namespace cg
