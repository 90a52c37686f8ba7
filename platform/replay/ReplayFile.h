// ReplayFile.h -- a recorded run as data, and its file: versioned, compressed, checked on reading.
//
// A run repeats exactly from its seed, the data folder it started from and what it read from
// outside, frame by frame: the time step, the screen, the sound's global pause, input events,
// wall-clock readings and the answers of network requests. That is all a replay holds.
//
// The file: "CGREPLAY", the format number, the game version that wrote it, the sizes and CRC-32
// of the zlib stream that follows. Reading refuses a foreign, truncated, damaged or newer file,
// and one of another game version, with a reason that names what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputBackend.h"

namespace cg {

// One wall-clock reading as the game got it.
struct ReplayClockRead {
  bool offset = false;     // LocalOffsetMinutes; else NowUtcMs
  std::int64_t value = 0;  // ms since 1970 UTC, or minutes
  bool operator==(const ReplayClockRead&) const = default;
};

// A request the game sent, by the number HttpClient gave it; the path is checked on replay, so
// a run that went its own way is caught (the host may differ: answers never go out again).
struct ReplayRequest {
  std::uint64_t number = 0;
  std::string method;
  std::string path;
  bool operator==(const ReplayRequest&) const = default;
};

// An answer (or a failure) handed to the game.
struct ReplayAnswer {
  std::uint64_t request = 0;
  long status = 0;
  std::string body;
  std::string error;
  bool operator==(const ReplayAnswer&) const = default;
};

// What one frame read from outside. Frame 0 holds what the game read before its first step.
struct ReplayFrame {
  double step = 0.0;  // seconds handed to World::Step
  int screenWidth = 0;
  int screenHeight = 0;
  bool fullScreen = false;
  bool soundPaused = false;  // the window was in the background or lost the focus
  bool touchScreen = false;
  std::vector<ReplayClockRead> clock;
  std::vector<InputEvent> input;
  std::vector<ReplayRequest> requests;
  std::vector<ReplayAnswer> answers;
  // The random generator's next draw at the start of the frame (every few frames): a replay
  // that draws differently has gone its own way.
  std::optional<std::uint64_t> randomCheck;
};

struct ReplayStart {
  std::uint64_t seed = 0;
  std::string scene;  // the first scene
  std::string sky;    // the sky asked for on the command line; empty: the seed's
  // Fingerprints of the keys in force (save, server, Game ID): never the keys themselves.
  std::string keyFingerprints;
  // The data folder's files as the run found them (name, bytes).
  std::vector<std::pair<std::string, std::string>> files;
};

struct Replay {
  std::string gameVersion;  // of the build that recorded it
  ReplayStart start;
  std::vector<ReplayFrame> frames;
};

// The version a replay must match to be played: the app version and the source revision the
// build was made from, so a replay never plays on a build whose designer values differ.
std::string ReplayGameVersion();

// Adds frames one by one as a run goes and gives the whole file at any moment.
class ReplayEncoder {
 public:
  explicit ReplayEncoder(ReplayStart start, std::string gameVersion = ReplayGameVersion());
  void Add(const ReplayFrame& frame);
  // The file of every frame added, and `extra` after them (not kept) when given.
  std::string File(const ReplayFrame* extra = nullptr) const;
  std::size_t frames() const { return frames_; }

  // What the delta coding of a frame refers to: the frame before it.
  struct Previous {
    std::uint64_t stepBits = 0;
    int width = 0, height = 0;
    bool fullScreen = false;
    std::int64_t utcMs = 0;
    std::uint64_t request = 0;
  };

 private:
  std::string gameVersion_;
  std::string head_;  // the start, encoded
  std::string framesBytes_;
  std::size_t frames_ = 0;
  Previous previous_;
};

// A save file name a replay may carry: a plain name of letters, digits, ".", "_" and "-", so
// laying it out can never write outside its folder.
bool IsPlainReplayFileName(const std::string& name);

// The file around an already coded payload (what ReplayEncoder::File compresses and heads).
std::string WrapReplayPayload(std::string_view payload, std::string_view gameVersion);

// The whole file of `replay`.
std::string EncodeReplay(const Replay& replay);
// False, with the reason in *error, for anything but an intact replay; with `requiredVersion`
// given, also for a replay of another game version (checked before anything else is read).
bool DecodeReplay(std::string_view file, Replay* out, std::string* error,
                  std::string_view requiredVersion = {});
// Reads the file at `path` and decodes it, refusing another game version; the reason names the
// file's problem, not the path.
bool ReadReplayFile(const std::string& path, Replay* out, std::string* error);

}  // namespace cg
