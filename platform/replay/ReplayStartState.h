// ReplayStartState.h -- what a run starts from, taken for a recording and laid out for a replay.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replay/ReplayFile.h"

namespace cg {

// The seed, the first scene, the files of the data folder (its saves; not the settings file,
// which may hold keys, nor replays) and fingerprints of the keys in force.
ReplayStart CaptureReplayStart(std::uint64_t seed, std::string firstScene, std::string sky = {});

// Writes the recorded files into `folder` (a copy, never the player's own data folder). False,
// with the reason, when a file cannot be written or a key in force differs from the recording's,
// for the recorded saves then read differently.
bool LayOutReplayStart(const ReplayStart& start, const std::string& folder, std::string* error);

}  // namespace cg
