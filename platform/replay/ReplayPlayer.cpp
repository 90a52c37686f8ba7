// ReplayPlayer.cpp -- the playing taps: recorded input, answers and clock readings, in order.
#include "platform/replay/ReplayPlayer.h"

#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/replay/ReplayTaps.h"

namespace cg {

namespace {

// Takes a backend's events and drops them: a window still delivers the player's hands while
// a replay plays, and they must not pile up.
class DropSink final : public InputSink {
 public:
  void Key(KeyCode, bool) override {}
  void MouseButton(int, bool) override {}
  void MousePosition(Vector2) override {}
  void Axis(std::string_view, float) override {}
  void TouchEvent(int, TouchPhase, Vector2) override {}
  void Text(std::string_view) override {}
};

}  // namespace

// The taps go in last, when the recorded requests are already indexed. The map points into
// replay_, whose frames must therefore never be changed or reallocated afterwards. Frame 0 is
// current at once, so the replay must hold at least that frame.
ReplayPlayer::ReplayPlayer(Replay replay, std::string name)
    : replay_(std::move(replay)), name_(std::move(name)) {
  for (const ReplayFrame& f : replay_.frames)
    for (const ReplayRequest& r : f.requests)
      requests_[r.number] = &r;
  InstallReplayTaps(*this, *this, *this, *this);
}

// Input, HTTP and clock taps are cleared whoever holds them, so destroy this player before making
// another player or a recorder.
ReplayPlayer::~ReplayPlayer() {
  RemoveReplayTaps(*this);
}

// The first reason stands: filling astray_ ends following(), so later mismatches, which are often
// consequences of the first, change nothing.
void ReplayPlayer::GoneAstray(std::string why) {
  if (!following()) return;
  astray_ = "The replay " + name_ + " went its own way at frame " + std::to_string(frame_) + ": " +
            why + ". It stops here; what it played so far was the recorded run.";
  Log::Error(astray_);
}

// Closes the frame under way before opening the next. With three recorded clock readings and two
// taken, clockRead_ is 2 and the run has strayed; a surplus reading is caught earlier, in
// NextClockRead.
std::optional<double> ReplayPlayer::NextStep(double) {
  if (!following()) return std::nullopt;
  const ReplayFrame& done = replay_.frames[frame_];
  if (clockRead_ < done.clock.size()) GoneAstray("the game read the wall clock fewer times");
  if (frame_ > 0 && !answered_ && !done.answers.empty())
    GoneAstray("the network's answers of the frame were not fetched");
  if (!following()) return std::nullopt;
  // With three frames the last index is 2, so the call made during frame 2 finishes the run.
  // frame_ stays there, which keeps it a valid index for HasTouchScreen.
  if (frame_ + 1 >= replay_.frames.size()) {
    finished_ = true;
    return std::nullopt;
  }
  ++frame_;
  clockRead_ = 0;
  answered_ = false;
  const ReplayFrame& f = replay_.frames[frame_];
  // Compared before the frame's game code runs, the same moment at which the recorder took the
  // value.
  if (f.randomCheck && *f.randomCheck != Random::Peek()) {
    GoneAstray("its random draws differ from the recording's");
    return std::nullopt;
  }
  ScreenState& screen = Screen::State();
  screen.width = f.screenWidth;
  screen.height = f.screenHeight;
  screen.fullScreen = f.fullScreen;
  if (AudioSystem::Instance().globalPause() != f.soundPaused)
    AudioSystem::Instance().SetGlobalPause(f.soundPaused);
  return f.step;
}

// The player's own frame_ picks the events, not the `frame` argument. The live backend is drained
// even after the run has ended, but then nothing is delivered.
void ReplayPlayer::Poll(InputBackend* backend, InputSink& sink, std::int64_t frame) {
  if (backend) {
    DropSink drop;
    backend->Poll(drop, frame);
  }
  if (following()) Deliver(sink, replay_.frames[frame_].input);
}

bool ReplayPlayer::HasTouchScreen(const InputBackend*) const {
  return replay_.frames[frame_].touchScreen;
}

bool ReplayPlayer::Sent(std::uint64_t, const HttpRequest& request,
                        std::function<void(HttpResponse)>& onDone) {
  // The client's number is ignored: requests are counted here from 1, so the third one sent is
  // looked up as 3.
  const std::uint64_t number = ++requestsSent_;
  auto it = requests_.find(number);
  const std::string path = ReplayRequestPath(request.url);
  if (it == requests_.end())
    GoneAstray("it sent a request (" + request.method + " " + path + ") the recording has not");
  else if (it->second->method != request.method || it->second->path != path)
    GoneAstray("it sent " + request.method + " " + path + " where the recording sent " +
               it->second->method + " " + it->second->path);
  else
    waiting_[number] = std::move(onDone);
  return true;  // never the network
}

void ReplayPlayer::Pump() {
  if (!following() || answered_) return;
  // Set before the callbacks run, so a second Pump in the same frame, even one made from a
  // callback, delivers nothing twice.
  answered_ = true;
  for (const ReplayAnswer& a : replay_.frames[frame_].answers) {
    auto it = waiting_.find(a.request);
    if (it == waiting_.end()) {
      GoneAstray("an answer came for request " + std::to_string(a.request) +
                 ", which the game has not sent");
      return;
    }
    // Moved out and erased before the call, because the callback may send further requests and so
    // change waiting_.
    std::function<void(HttpResponse)> onDone = std::move(it->second);
    waiting_.erase(it);
    HttpResponse response;
    response.status = a.status;
    response.body = a.body;
    response.error = a.error;
    if (onDone) onDone(std::move(response));
    // A request sent by the callback may have led the run astray; the remaining answers are then
    // withheld.
    if (!following()) return;
  }
}

const ReplayClockRead* ReplayPlayer::NextClockRead(bool offset) {
  if (!following()) return nullptr;
  const ReplayFrame& f = replay_.frames[frame_];
  if (clockRead_ >= f.clock.size()) {
    GoneAstray("the game read the wall clock more times");
    return nullptr;
  }
  // Both kinds of reading share one list, so their order counts too: an offset asked for where a
  // time was recorded is a mismatch, and the entry is not consumed.
  const ReplayClockRead& r = f.clock[clockRead_];
  if (r.offset != offset) {
    GoneAstray("the game read the wall clock another way");
    return nullptr;
  }
  ++clockRead_;
  return &r;
}

// Once the run has strayed or finished, the last recorded time is repeated, or 0 if none was read,
// so the game still gets a value without touching the real clock.
std::int64_t ReplayPlayer::NowUtcMs(const Clock&) {
  if (const ReplayClockRead* r = NextClockRead(false)) lastUtcMs_ = r->value;
  return lastUtcMs_;
}

int ReplayPlayer::LocalOffsetMinutes(const Clock&) {
  if (const ReplayClockRead* r = NextClockRead(true)) lastOffset_ = static_cast<int>(r->value);
  return lastOffset_;
}

}  // namespace cg
