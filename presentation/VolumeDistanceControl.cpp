// VolumeDistanceControl.cpp -- volume 1 - rate within [minVolume, maxVolume] while active.
#include "presentation/VolumeDistanceControl.h"

#include "platform/core/GameObject.h"

#include <algorithm>

#include "presentation/AudioStartPlaybackController.h"

namespace cg {

// Sets the loudness of a repeating sound from a rate, or ends the sound. A request looks up
// missing components first, then either keeps the repeat flag set and writes the volume, or clears
// the flag and stops playback.
CG_REFLECT(VolumeDistanceControl, CG_FIELD(audioSource), CG_FIELD(maxVolume), CG_FIELD(minVolume),
           CG_FIELD(audioStartPlaybackController), CG_OP(ReduceVolumeBasedOnHeight))

void VolumeDistanceControl::FindParts() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioStartPlaybackController)
    audioStartPlaybackController = GetComponent<AudioStartPlaybackController>();
}

void VolumeDistanceControl::Start() {
  FindParts();
}

void VolumeDistanceControl::ReduceVolumeBasedOnHeight(bool soundActivate, float rate) {
  FindParts();
  if (soundActivate) {
    if (audioStartPlaybackController) audioStartPlaybackController->PlayRepeat = true;
    const float volume = 1.0f - std::clamp(rate, 0.0f, 1.0f);
    // The lower bound is the smaller limit because std::clamp needs low <= high. With the
    // defaults, rate 0.9 gives 0.1, which is raised to 0.3.
    if (audioSource)
      audioSource->volume = std::clamp(volume, std::min(minVolume, maxVolume), maxVolume);
  } else if (audioStartPlaybackController) {
    audioStartPlaybackController->PlayRepeat = false;
    audioStartPlaybackController->StopAudioSource();
  }
}

}  // namespace cg
