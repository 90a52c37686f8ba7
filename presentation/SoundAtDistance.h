// SoundAtDistance.h -- plays its object's sound once the object is switched on, after the time
// the sound needs to reach the listener: a far burst is seen first and heard a moment later.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace cg {

class SoundAtDistance : public Behaviour {
  CG_COMPONENT(SoundAtDistance)
 public:
  float speedOfSound = 343.0f;  // units per second
  float maxDelay = 4.0f;        // seconds; the far edge of the battle is not heard later
  Ref<AudioSource> audioSource;

  void Update() override;

 private:
  bool armed_ = false;  // the delay is running
  bool played_ = false;
  float playAt_ = 0.0f;
};

}  // namespace cg
