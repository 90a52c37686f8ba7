// MovementSoundControl.cpp -- starts and stops the loop with up to one check interval of delay.
#include "presentation/MovementSoundControl.h"

#include "platform/core/GameObject.h"

#include <cmath>

#include "platform/core/World.h"
#include "presentation/AudioStartPlaybackController.h"

namespace cg {

// Turns polled motion into start and stop calls on the AudioStartPlaybackController. FixedUpdate
// counts timer down and runs Check once per interval; Check compares the pose with the one stored
// at the previous check and acts only when the moving state changes. Start stores the first pose
// to compare with.
CG_REFLECT(MovementSoundControl, CG_FIELD(previousPosition), CG_FIELD(previousRotation),
           CG_FIELD(previousMovementDenection), CG_FIELD(movementThreshold),
           CG_FIELD(rotationThreshold), CG_FIELD(checkInterval), CG_FIELD(timer),
           CG_FIELD(audioStartPlaybackController))

void MovementSoundControl::Start() {
  previousPosition = transform().position();
  previousRotation = transform().rotation();
  previousMovementDenection = false;
  timer = checkInterval;
  audioStartPlaybackController = GetComponent<AudioStartPlaybackController>();
}

void MovementSoundControl::FixedUpdate() {
  timer -= Time::fixedDeltaTime();
  if (timer > 0.0f) return;
  Check();
  // Any overshoot is dropped, so the real interval is rounded up to whole fixed steps.
  timer = checkInterval;
}

void MovementSoundControl::Check() {
  const Vector3 position = transform().position();
  const Quaternion rotation = transform().rotation();
  const float moved = Vector3::Distance(position, previousPosition);
  // The absolute value is needed because q and -q are the same rotation. The cut-off equals about
  // 0.16 degrees; smaller turns count as 0 whatever rotationThreshold is.
  const float turned = std::fabs(Quaternion::Dot(rotation, previousRotation)) > 0.999999f
                           ? 0.0f
                           : Quaternion::Angle(rotation, previousRotation);
  auto* player = audioStartPlaybackController.get();
  if (moved > movementThreshold || turned > rotationThreshold) {
    if (!previousMovementDenection && player) {
      player->PlayRepeat = true;
      player->PlayAudioSource();
    }
    previousMovementDenection = true;
  } else {
    if (previousMovementDenection && player) {
      player->PlayRepeat = false;
      player->StopAudioSource();
    }
    previousMovementDenection = false;
  }
  // Stored at each check, moving or not, so a drift below the threshold per interval does not add
  // up to movement.
  previousPosition = position;
  previousRotation = rotation;
}

}  // namespace cg
