// AudioBackend.h -- what a sound output must provide: advance the sources and play them.
//
// The AudioSystem calls it once a frame on the main thread with every started source (playing
// or paused) of the active scene whose object is active. The position model is the sources'
// own (AudioSource::AdvancePlayback), so every backend agrees on where a sound is.
#pragma once

#include <span>
#include <string_view>

namespace cg {

class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;
  // True when sound actually reaches a device.
  virtual bool hasDevice() const { return false; }

  // Advances each source by `realSeconds` (0 while globally paused) and hands the result to
  // the output. Sources missing from the list fall silent.
  virtual void Update(std::span<AudioSource* const> sources, double realSeconds) = 0;

  // Global pause (window in the background, the app suspended): the output falls silent.
  virtual void SetPaused(bool paused) = 0;
  // Overall volume 0..1 applied on top of every source.
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace cg
