// AudioStartPlaybackController.cpp -- segment playback timed in game time.
#include "presentation/AudioStartPlaybackController.h"

#include "platform/core/GameObject.h"

namespace cg {

// Plays a clip from a start offset and runs a routine that waits out the segment, then stops the
// source or, when repeating, plays it again. FixedUpdate also restarts a repeating segment that is
// found not running.
CG_REFLECT(AudioStartPlaybackController, CG_FIELD(audioSource), CG_FIELD(PlayRepeat),
           CG_FIELD(isPlaing), CG_FIELD(startMilliseconds), CG_FIELD(endMilliseconds),
           CG_OP(PlayAudioSource), CG_OP(StopAudioSource))

void AudioStartPlaybackController::Start() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void AudioStartPlaybackController::PlayAudioSource() {
  // Callers may play before this behaviour's first frame.
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioSource) return;
  const float length = audioSource->clip ? audioSource->clip->length() : 0.0f;
  audioSource->time = startMilliseconds / 1000.0f;
  audioSource->Play();
  isPlaing = true;
  // Drops the earlier wait, which would otherwise end the new segment too soon.
  StopRoutine(waitAudioSourceEnd);
  // A 10 s clip with 2000 ms cut from the start and 1000 ms from the end waits 10 - 1 - 2 = 7 s.
  waitAudioSourceEnd = StartRoutine(
      WaitAudioSourceEnd(length - endMilliseconds / 1000.0f - startMilliseconds / 1000.0f));
}

Routine AudioStartPlaybackController::WaitAudioSourceEnd(float durationSeconds) {
  co_await WaitForSeconds{durationSeconds};
  StopAudioSource();
}

void AudioStartPlaybackController::StopAudioSource() {
  // While PlayRepeat is set a stop restarts the segment, so clear it first to end playback.
  if (PlayRepeat) {
    PlayAudioSource();
    return;
  }
  if (audioSource) audioSource->Stop();
  isPlaing = false;
}

void AudioStartPlaybackController::FixedUpdate() {
  if (!audioSource) return;
  if (PlayRepeat && (!audioSource->isPlaying() || !isPlaing)) PlayAudioSource();
}

}  // namespace cg
