// ClipSynth.h -- the recipes behind ClipLibrary: deterministic procedural sound effects.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

namespace cg {

class ClipSynth {
 public:
  // Each returns a mono clip named `name` at `sampleRate`; `seed` fixes the noise.
  static AudioClipPtr HelicopterRotor(std::string name, int sampleRate, std::uint32_t seed);
  static AudioClipPtr JetEngine(std::string name, int sampleRate, std::uint32_t seed);
  static AudioClipPtr MissileLaunch(std::string name, int sampleRate, std::uint32_t seed);
  static AudioClipPtr Explosion(std::string name, int sampleRate, std::uint32_t seed);
  static AudioClipPtr Crash(std::string name, int sampleRate, std::uint32_t seed);
  static AudioClipPtr LockSearch(std::string name, int sampleRate);
  static AudioClipPtr Locked(std::string name, int sampleRate);
  static AudioClipPtr RadarSweep(std::string name, int sampleRate);
  static AudioClipPtr ElectricMotor(std::string name, int sampleRate, std::uint32_t seed);
  static AudioClipPtr UIClick(std::string name, int sampleRate);
  static AudioClipPtr Alarm(std::string name, int sampleRate);
  static AudioClipPtr NoLock(std::string name, int sampleRate);
  // A pure tone, for tests and placeholders.
  static AudioClipPtr Tone(std::string name, int sampleRate, float seconds, float hz,
                           float amplitude = 0.5f);
  static AudioClipPtr Silence(std::string name, int sampleRate, float seconds);
};

}  // namespace cg
