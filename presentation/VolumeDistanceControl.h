// VolumeDistanceControl.h -- a looping sound whose volume falls as a rate rises (aiming tones).
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace cg {

class AudioStartPlaybackController;

class VolumeDistanceControl : public Behaviour {
  CG_COMPONENT(VolumeDistanceControl)
 public:
  Ref<AudioSource> audioSource;
  float maxVolume = 1.0f;
  float minVolume = 0.3f;
  Ref<AudioStartPlaybackController> audioStartPlaybackController;

  void ReduceVolumeBasedOnHeight(bool soundActivate, float rate);
  void Start() override;

 private:
  void FindParts();
};

}  // namespace cg
