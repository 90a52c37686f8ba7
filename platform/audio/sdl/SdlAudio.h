// SdlAudio.h -- the SDL2 audio device backend: a callback mixer for every playing source.
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace cg {

// Opens the default output device (SDL's audio subsystem is initialised if needed). When no
// device can be opened it logs a warning and returns a NullAudioBackend: the game runs on
// without sound. Never returns nullptr.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend();

}  // namespace cg
