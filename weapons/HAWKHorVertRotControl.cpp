// HAWKHorVertRotControl.cpp -- yaw at the full rate, elevation at half of it while aiming;
// both at the full rate on the way back to rest, after a short pause.
#include "weapons/HAWKHorVertRotControl.h"

#include <cmath>

#include "names/SceneNames.h"
#include "platform/core/World.h"
#include "presentation/AudioStartPlaybackController.h"

namespace cg {

// Turns a launcher head on two axes, in two modes that share the Loc fields. RotateToTarget takes
// one step per call towards an aim point and cancels a return under way, so its caller has to
// repeat it each frame. RotateToStartPosition starts the sound and leaves a request; Update picks
// it up after the pause and steps both axes until they arrive. Both modes go through StepTowards,
// which works from the rotor's present angle and keeps no angle of its own between frames.
void HAWKHorVertRotControl::Init() {
  if (!horisontalRotGO) horisontalRotGO = gameObject().FindChild(names::kHorisontalRotContainer);
  if (!verticalRotGO)
    verticalRotGO = gameObject().FindChild(names::Path(
        names::kHorisontalRotContainer, names::kHorisontalRot, names::kVerticalRotContainer));
  startHorisontalRot = horisontalRotGO;
  startVerticalRot = verticalRotGO;
  if (!audioStartPlaybackController)
    if (GameObject* sound = gameObject().FindChild(names::kRotationSound))
      audioStartPlaybackController = sound->GetComponent<AudioStartPlaybackController>();
}

void HAWKHorVertRotControl::Start() {
  Init();
}

bool HAWKHorVertRotControl::StepTowards(GameObject* rotor, float current, float targetAngle,
                                        float speed, Vector3 axis, float* acc) {
  // Wraps the difference into -180 to 180 so the head turns the short way, whichever range the
  // Euler angle comes in. From 350 to 0 the raw -350 becomes 10; from 0 to -100 it becomes 260 and
  // then -100.
  float diff = targetAngle - current;
  diff -= 360.0f * std::floor(diff / 360.0f);
  diff = Mathf::Clamp(diff, 0.0f, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  // Within a tenth of a degree the axis counts as arrived and adds nothing to the error sum.
  if (std::fabs(diff) <= 0.1f) return false;
  *acc += diff * diff;
  float step = speed * Time::deltaTime();
  step = diff < 0.0f ? -step : step;
  // The last step is cut to the remaining angle, so the rotor does not swing past the target. At
  // 30 degrees/s and a 0.02 s frame the step is 0.6; a remaining 0.4 is turned whole and reported
  // as finished.
  bool moving = std::fabs(diff) > std::fabs(step);
  if (rotor) rotor->transform().Rotate(axis, moving ? step : diff, Space::Self);
  return moving;
}

bool HAWKHorVertRotControl::HorisontalRotateTowardsTarget(float targetAngle, float speed,
                                                          float* acc) {
  GameObject* rotor = horisontalRotGO.get();
  float current = rotor ? rotor->transform().localEulerAngles().y : 0.0f;
  return StepTowards(rotor, current, targetAngle, speed, Vector3::up(), acc);
}

bool HAWKHorVertRotControl::VerticalRotateTowardsTarget(float targetAngle, float minAngle,
                                                        float maxAngle, float speed, float* acc) {
  // The limits apply before the error is measured, so an aim point above the upper limit adds no
  // error once the rails stand at that limit.
  if (targetAngle > maxAngle)
    targetAngle = maxAngle;
  else if (targetAngle < minAngle)
    targetAngle = minAngle;
  GameObject* rotor = verticalRotGO.get();
  float current = rotor ? rotor->transform().localEulerAngles().z : 0.0f;
  return StepTowards(rotor, current, targetAngle, speed, Vector3::forward(), acc);
}

float HAWKHorVertRotControl::RotateToTarget(Vector3 targetPosition, float rotationSpeedOutside) {
  Init();
  const Transform& cart = transform();
  Vector3 d = targetPosition - cart.position();
  float b = Vector3::Angle(d, Vector3::up());
  Vector3 h = Vector3::ProjectOnPlane(d, Vector3::up());
  float yaw = Vector3::SignedAngle(Vector3::forward(), h, Vector3::up());
  verticalTargetAngleMaxLoc = verticalTargetAngleMax;
  verticalTargetAngleMinLoc = verticalTargetAngleMin;
  // Stored for the later return to rest too: Update copies this field, so the head goes back at
  // the last aiming rate.
  rotationSpeed = rotationSpeedOutside;
  rotationSpeedLoc = rotationSpeedOutside;
  // Drops a return still waiting out its pause; otherwise Update would replace the angles set
  // below with the rest position.
  updateParams = false;
  rotationInProgress = false;  // an aim takes the head over from a return to rest
  // The world bearing loses the cart's own yaw, and 90 more because the rails rest along +X: with
  // an unturned cart, a target on +X has bearing 90 and needs 0.
  horisontalTargetAngleLoc = yaw - cart.eulerAngles().y - 90.0f;
  // The angle b is measured from straight up, so 60 gives 30 degrees of elevation.
  verticalTargetAngleLoc = 90.0f - b;
  float acc = 0.0f;
  HorisontalRotateTowardsTarget(horisontalTargetAngleLoc, rotationSpeedOutside, &acc);
  VerticalRotateTowardsTarget(verticalTargetAngleLoc, verticalTargetAngleMinLoc,
                              verticalTargetAngleMaxLoc, rotationSpeedLoc * 0.5f, &acc);
  // Joins both axes' errors as they stood before this call's steps: 3 and 4 degrees give 5.
  return std::sqrt(acc);
}

void HAWKHorVertRotControl::RotateToStartPosition() {
  Init();
  afterMissileLunchWaiter.StartTimer(500);
  if (AudioStartPlaybackController* sound = audioStartPlaybackController.get()) {
    sound->PlayRepeat = true;
    sound->PlayAudioSource();
  }
  horisontalTargetAngle = 0.0f;
  verticalTargetAngle = 0.0f;
  updateParams = true;
}

void HAWKHorVertRotControl::Update() {
  if (Time::timeScale() == 0.0f) return;
  if (!afterMissileLunchWaiter.IsTimeUpAlways()) return;
  if (updateParams) {
    horisontalTargetAngleLoc = horisontalTargetAngle;
    verticalTargetAngleLoc = verticalTargetAngle;
    verticalTargetAngleMaxLoc = verticalTargetAngleMax;
    verticalTargetAngleMinLoc = verticalTargetAngleMin;
    rotationSpeedLoc = rotationSpeed;
    rotationInProgress = true;
    updateParams = false;
  } else if (!rotationInProgress) {
    return;
  }
  float acc = 0.0f;
  bool horizontal = HorisontalRotateTowardsTarget(horisontalTargetAngleLoc, rotationSpeedLoc, &acc);
  bool vertical = VerticalRotateTowardsTarget(verticalTargetAngleLoc, verticalTargetAngleMinLoc,
                                              verticalTargetAngleMaxLoc, rotationSpeedLoc, &acc);
  // Both axes have already been stepped here; calling them inside the || would hold the elevation
  // back until the yaw had finished.
  rotationInProgress = horizontal || vertical;
  if (!rotationInProgress)
    if (AudioStartPlaybackController* sound = audioStartPlaybackController.get()) {
      sound->PlayRepeat = false;
      sound->StopAudioSource();
    }
}

CG_REFLECT(HAWKHorVertRotControl, CG_FIELD(horisontalTargetAngle), CG_FIELD(verticalTargetAngle),
           CG_FIELD(verticalTargetAngleMax), CG_FIELD(verticalTargetAngleMin),
           CG_FIELD(rotationSpeed), CG_FIELD(updateParams), CG_FIELD(horisontalTargetAngleLoc),
           CG_FIELD(verticalTargetAngleLoc), CG_FIELD(verticalTargetAngleMaxLoc),
           CG_FIELD(verticalTargetAngleMinLoc), CG_FIELD(rotationSpeedLoc),
           CG_FIELD(rotationInProgress), CG_FIELD(horisontalRotGO), CG_FIELD(verticalRotGO),
           CG_FIELD(startHorisontalRot), CG_FIELD(startVerticalRot),
           CG_FIELD(audioStartPlaybackController), CG_OP(RotateToTarget),
           CG_OP(RotateToStartPosition))

}  // namespace cg
