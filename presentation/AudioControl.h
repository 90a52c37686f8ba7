// AudioControl.h -- pauses every playing sound of the scene and later resumes exactly those.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace cg {

class AudioControl : public Behaviour {
  CG_COMPONENT(AudioControl)
 public:
  std::vector<Ref<AudioSource>> allAudioSources;     // the scene's sources at the last pause
  std::vector<Ref<AudioSource>> pausedAudioSources;  // paused ones, packed from index 0

  void PauseAllAudio();
  void ResumePausedAudio();
};

}  // namespace cg
