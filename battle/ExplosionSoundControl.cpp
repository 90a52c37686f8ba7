// ExplosionSoundControl.cpp -- the crash sound's source.
#include "battle/ExplosionSoundControl.h"

#include "platform/core/GameObject.h"

namespace cg {

// Finds the AudioSource on its own object at start and plays it on request; with none found,
// SoundPlay looks again and otherwise stays silent.
CG_REFLECT(ExplosionSoundControl, CG_FIELD(audioSource), CG_OP(SoundPlay))

void ExplosionSoundControl::Start() {
  audioSource = GetComponent<AudioSource>();
}

void ExplosionSoundControl::SoundPlay() {
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (audioSource) audioSource->Play();
}

}  // namespace cg
