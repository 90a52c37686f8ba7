// ClipLibrary.h -- the game's sounds, synthesized once at first use (no recorded files).
//
// Every clip is mono at kSampleRate and the same on every run (fixed seeds). Names:
//   "HelicopterRotor"  2 s loop, five-blade thump and slap over a low drone
//   "JetEngine"        3 s loop, filtered roar with a turbine whine
//   "MissileLaunch"    3 s, ejection pop, motor crack and a fading rocket whoosh
//   "Explosion"        4 s, a missile burst: sharp crack, boom and a rolling rumble
//   "Crash"            3.5 s, an aircraft hitting the ground: thud, rumble and debris
//   "LockSearch"       1 s loop, the seeker's searching tone (short beeps)
//   "Locked"           0.5 s loop, the steady lock tone
//   "RadarSweep"       2 s loop, a sweep ping with a fading echo
//   "ElectricMotor"    1.5 s loop, a battery head turning (motor hum and gear whine)
//   "UIClick"          0.05 s, a button click
//   "Alarm"            1 s loop, a two-tone warning
//   "NoLock"           0.26 s, two low buzzes: the sight has nothing locked
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace cg {

class ClipLibrary {
 public:
  static constexpr int kSampleRate = 44100;

  static constexpr std::string_view kHelicopterRotor = "HelicopterRotor";
  static constexpr std::string_view kJetEngine = "JetEngine";
  static constexpr std::string_view kMissileLaunch = "MissileLaunch";
  static constexpr std::string_view kExplosion = "Explosion";
  static constexpr std::string_view kCrash = "Crash";
  static constexpr std::string_view kLockSearch = "LockSearch";
  static constexpr std::string_view kLocked = "Locked";
  static constexpr std::string_view kRadarSweep = "RadarSweep";
  static constexpr std::string_view kElectricMotor = "ElectricMotor";
  static constexpr std::string_view kUIClick = "UIClick";
  static constexpr std::string_view kAlarm = "Alarm";
  static constexpr std::string_view kNoLock = "NoLock";

  // The clip of that name, or nullptr (and a warning) for an unknown name. Thread-safe; the
  // first call synthesizes them all.
  static AudioClipPtr Get(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace cg
