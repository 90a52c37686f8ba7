// ReplayRecorder.h -- keeps what a run reads from outside, frame by frame, for its replay.
//
// While it lives it stands between the game and the input backend (whichever is installed: the
// window's, a script's, the bot's), the HTTP client and the wall clock, and takes each frame's
// step, screen and sound pause at the frame's start (TakeFrameStep). Frames are coded as they
// end, so a long run costs a few bytes a frame.
#pragma once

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

class ReplayRecorder final : public FrameStepSource,
                             private InputTap,
                             private HttpTap,
                             private ClockTap {
 public:
  // The run's seed and first scene; the data folder is taken as it is now, so make it before
  // anything of the game reads or writes it.
  ReplayRecorder(std::uint64_t seed, std::string firstScene, std::string sky = {});
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  std::optional<double> NextStep(double measured) override;

  // The replay file of the frames that have ended; `withFrameUnderWay` adds the frame running
  // now (once the run is over: its last frame and what its teardown read).
  std::string File(bool withFrameUnderWay) const;
  // Writes that file whole or not at all. False (and an error in the log) when it cannot.
  bool Write(const std::string& path, bool withFrameUnderWay) const;
  // Frames begun, the run's start (frame 0) not counted.
  std::int64_t frames() const { return frameNumber_; }

 private:
  void Poll(InputBackend* backend, InputSink& sink, std::int64_t frame) override;
  bool HasTouchScreen(const InputBackend* backend) const override;
  bool Sent(std::uint64_t number, const HttpRequest& request,
            std::function<void(HttpResponse)>& onDone) override;
  void Delivered(std::uint64_t number, const HttpResponse& response) override;
  void Pump() override {}
  std::int64_t NowUtcMs(const Clock& installed) override;
  int LocalOffsetMinutes(const Clock& installed) override;
  void TakeFrameState(ReplayFrame& frame) const;

  ReplayEncoder encoder_;
  ReplayFrame current_;
  std::int64_t frameNumber_ = 0;
  // Requests are numbered from 1 in the run (the client's numbers run on over a process).
  std::uint64_t requestsSent_ = 0;
  std::map<std::uint64_t, std::uint64_t> runNumbers_;  // the client's number -> the run's
};

// The path part of a URL ("/ping" of "http://host:5050/ping"), by which a replay checks that it
// sends what the recording sent.
std::string ReplayRequestPath(const std::string& url);

}  // namespace cg
