// NullAudioBackend.cpp -- sound without a device.
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioSource.h"

namespace cg {

// Moves each source along by the frame's real time, or by zero while paused, and counts calls and
// voices.
void NullAudioBackend::Update(std::span<AudioSource* const> sources, double realSeconds) {
  ++updates_;
  lastVoiceCount_ = sources.size();
  for (AudioSource* s : sources)
    s->AdvancePlayback(paused_ ? 0.0 : realSeconds);
}

}  // namespace cg
