// AudioControl.cpp -- scene-wide pause and resume of sound.
#include "presentation/AudioControl.h"

#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace cg {

// Lists the scene's audio sources, pauses those that are playing and keeps them in a second list,
// which the resume walks. Each pause rebuilds both lists.
CG_REFLECT(AudioControl, CG_FIELD(allAudioSources), CG_FIELD(pausedAudioSources),
           CG_OP(PauseAllAudio), CG_OP(ResumePausedAudio))

void AudioControl::PauseAllAudio() {
  allAudioSources.clear();
  for (AudioSource* source : scene().FindObjectsOfType<AudioSource>(true))
    allAudioSources.emplace_back(source);
  // Sized as if all were playing: with 5 sources and 2 playing, slots 0 and 1 are filled and the
  // rest stay empty.
  pausedAudioSources.assign(allAudioSources.size(), Ref<AudioSource>());
  std::size_t packed = 0;
  for (const Ref<AudioSource>& source : allAudioSources) {
    if (!source->isPlaying()) continue;
    source->Pause();
    pausedAudioSources[packed++] = source;
  }
}

void AudioControl::ResumePausedAudio() {
  for (const Ref<AudioSource>& source : pausedAudioSources)
    if (source) source->UnPause();
}

}  // namespace cg
