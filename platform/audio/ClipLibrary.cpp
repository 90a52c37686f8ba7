// ClipLibrary.cpp -- the game's sounds by name, made once.
#include "platform/audio/ClipLibrary.h"

#include <map>

#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace cg {
namespace {

using Library = std::map<std::string, AudioClipPtr, std::less<>>;

// The function-local static is built by the first caller while other threads wait, and is only
// read afterwards, so lookups need no lock. Building it is cheap: these makers return clips that
// hold a synthesizer, and samples are computed when a clip is first mixed.
const Library& Clips() {
  static const Library library = [] {
    const int r = ClipLibrary::kSampleRate;
    Library l;
    // The key is the clip's own name. emplace keeps the first entry, so a second clip with the
    // same name would be dropped silently.
    auto add = [&l](AudioClipPtr clip) { l.emplace(clip->name(), std::move(clip)); };
    add(ClipSynth::HelicopterRotor(std::string(ClipLibrary::kHelicopterRotor), r, 101u));
    add(ClipSynth::JetEngine(std::string(ClipLibrary::kJetEngine), r, 202u));
    add(ClipSynth::MissileLaunch(std::string(ClipLibrary::kMissileLaunch), r, 303u));
    add(ClipSynth::Explosion(std::string(ClipLibrary::kExplosion), r, 404u));
    add(ClipSynth::Crash(std::string(ClipLibrary::kCrash), r, 505u));
    add(ClipSynth::LockSearch(std::string(ClipLibrary::kLockSearch), r));
    add(ClipSynth::Locked(std::string(ClipLibrary::kLocked), r));
    add(ClipSynth::RadarSweep(std::string(ClipLibrary::kRadarSweep), r));
    add(ClipSynth::ElectricMotor(std::string(ClipLibrary::kElectricMotor), r, 606u));
    add(ClipSynth::UIClick(std::string(ClipLibrary::kUIClick), r));
    add(ClipSynth::Alarm(std::string(ClipLibrary::kAlarm), r));
    add(ClipSynth::NoLock(std::string(ClipLibrary::kNoLock), r));
    return l;
  }();
  return library;
}

}  // namespace

AudioClipPtr ClipLibrary::Get(std::string_view name) {
  const Library& l = Clips();
  // std::less<> in the map type lets find take the string_view without building a std::string.
  auto it = l.find(name);
  if (it != l.end()) return it->second;
  Log::Warning("No audio clip named \"" + std::string(name) + "\"");
  return nullptr;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  // Names come out in the map's sorted order, Alarm first and UIClick last, not in the order
  // added.
  for (const auto& [name, clip] : Clips())
    names.push_back(name);
  return names;
}

}  // namespace cg
