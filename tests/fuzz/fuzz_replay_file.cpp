// fuzz_replay_file.cpp -- any bytes as a replay file, and any bytes as the payload inside an
// intact file (past the checksum, where the frames are read): the reader must neither crash nor
// ask for memory the input cannot account for, and what it accepts must read back the same
// once written again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The first byte chooses: the bytes as a whole file, or as the payload of an intact one.
  const std::string file =
      (data[0] & 1) ? cg::WrapReplayPayload(bytes, "fuzz") : std::string(bytes);
  cg::Replay replay;
  std::string error;
  if (!cg::DecodeReplay(file, &replay, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string again = cg::EncodeReplay(replay);
  cg::Replay reread;
  if (!cg::DecodeReplay(again, &reread, &error)) std::abort();
  if (cg::EncodeReplay(reread) != again) std::abort();
  return 0;
}
