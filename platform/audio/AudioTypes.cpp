// AudioTypes.cpp -- the one list of this folder's component classes.
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

namespace cg {

void RegisterAudioTypes() {
  TypeRegistry::AddAll<AudioListener, AudioSource>();
}

}  // namespace cg
