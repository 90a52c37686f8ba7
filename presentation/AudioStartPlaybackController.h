// AudioStartPlaybackController.h -- plays a trimmed segment of its clip, once or in a loop.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace cg {

class AudioStartPlaybackController : public Behaviour {
  CG_COMPONENT(AudioStartPlaybackController)
 public:
  AudioStartPlaybackController() = default;
  // A copy starts idle: the original's wait belongs to the original.
  AudioStartPlaybackController(const AudioStartPlaybackController& o)
      : Behaviour(o),
        PlayRepeat(o.PlayRepeat),
        startMilliseconds(o.startMilliseconds),
        endMilliseconds(o.endMilliseconds) {}

  Ref<AudioSource> audioSource;
  bool PlayRepeat = false;           // loop the segment
  bool isPlaing = false;             // a segment is running
  float startMilliseconds = 0.0f;    // cut from the start of the clip
  float endMilliseconds = 0.0f;      // cut from the end of the clip
  RoutineHandle waitAudioSourceEnd;  // the running end-of-segment wait

  void PlayAudioSource();
  void StopAudioSource();

  void Start() override;
  void FixedUpdate() override;

 private:
  Routine WaitAudioSourceEnd(float durationSeconds);
};

}  // namespace cg
