// ReplayPlayer.h -- plays a recorded run back: what the game reads from outside comes from the
// replay, frame by frame, and nothing goes out (no request reaches a network).
//
// While it lives it answers every input poll, HTTP request and wall-clock reading with what was
// recorded, and sets each frame's step, screen and sound pause (TakeFrameStep). A run that asks
// for something else than the recording holds has gone its own way: the player says where, in
// the log, and ends the run rather than play on wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Clock.h"
#include "platform/input/InputBackend.h"
#include "platform/io/HttpClient.h"
#include "platform/replay/FrameStep.h"
#include "platform/replay/ReplayFile.h"

namespace cg {

class ReplayPlayer final : public FrameStepSource,
                           private InputTap,
                           private HttpTap,
                           private ClockTap {
 public:
  // `name` names the replay in messages. Make it before the first scene loads: the replay's
  // first frame holds what the loading read.
  ReplayPlayer(Replay replay, std::string name);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Ignores `measured`: the recorded step, with the frame's screen and sound pause applied.
  std::optional<double> NextStep(double measured) override;

  // Every recorded frame ran.
  bool finished() const { return finished_; }
  // Why the run left the recording (empty while it follows it).
  const std::string& astray() const { return astray_; }
  std::size_t framesPlayed() const { return frame_; }

 private:
  void Poll(InputBackend* backend, InputSink& sink, std::int64_t frame) override;
  bool HasTouchScreen(const InputBackend* backend) const override;
  bool Sent(std::uint64_t number, const HttpRequest& request,
            std::function<void(HttpResponse)>& onDone) override;
  void Delivered(std::uint64_t, const HttpResponse&) override {}
  void Pump() override;
  std::int64_t NowUtcMs(const Clock& installed) override;
  int LocalOffsetMinutes(const Clock& installed) override;
  const ReplayClockRead* NextClockRead(bool offset);
  void GoneAstray(std::string why);
  bool following() const { return astray_.empty() && !finished_; }

  Replay replay_;
  std::string name_;
  std::size_t frame_ = 0;      // the frame under way; 0 before the first step
  std::size_t clockRead_ = 0;  // of the frame under way
  bool answered_ = false;      // the frame under way had its answers
  bool finished_ = false;
  std::string astray_;
  std::int64_t lastUtcMs_ = 0;
  int lastOffset_ = 0;
  std::uint64_t requestsSent_ = 0;                          // numbered from 1 in the run
  std::map<std::uint64_t, const ReplayRequest*> requests_;  // recorded, by number
  std::map<std::uint64_t, std::function<void(HttpResponse)>> waiting_;
};

}  // namespace cg
