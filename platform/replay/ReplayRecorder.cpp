// ReplayRecorder.cpp -- the recording taps and the frame's start.
#include "platform/replay/ReplayRecorder.h"

#include <system_error>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/io/AtomicFile.h"
#include "platform/replay/ReplayStartState.h"
#include "platform/replay/ReplayTaps.h"

namespace cg {

namespace {

// How often the random generator's next draw is kept: once a second at 60 frames a second
// catches a replay gone astray within a second, for eight bytes.
constexpr std::int64_t kRandomCheckFrames = 60;

// Passes the backend's events on and keeps a copy of each.
class TeeSink final : public InputSink {
 public:
  // Both references are borrowed, so the sink must not outlive the Poll call that makes it.
  TeeSink(InputSink& to, std::vector<InputEvent>& kept) : to_(to), kept_(kept) {}
  void Key(KeyCode key, bool down) override {
    kept_.push_back(InputEvent::KeyChange(key, down));
    to_.Key(key, down);
  }
  void MouseButton(int button, bool down) override {
    kept_.push_back(InputEvent::ButtonChange(button, down));
    to_.MouseButton(button, down);
  }
  void MousePosition(Vector2 position) override {
    kept_.push_back(InputEvent::PointerMove(position));
    to_.MousePosition(position);
  }
  void Axis(std::string_view axisName, float delta) override {
    // The view is valid for the call alone, while the event is kept until its frame is encoded,
    // hence the owned copy.
    kept_.push_back(InputEvent::AxisDelta(std::string(axisName), delta));
    to_.Axis(axisName, delta);
  }
  void TouchEvent(int fingerId, TouchPhase phase, Vector2 position) override {
    kept_.push_back(InputEvent::Finger(fingerId, phase, position));
    to_.TouchEvent(fingerId, phase, position);
  }
  void Text(std::string_view utf8) override {
    kept_.push_back(InputEvent::Typed(std::string(utf8)));
    to_.Text(utf8);
  }

 private:
  InputSink& to_;
  std::vector<InputEvent>& kept_;
};

}  // namespace

std::string ReplayRequestPath(const std::string& url) {
  std::size_t from = url.find("://");
  from = from == std::string::npos ? 0 : from + 3;
  std::size_t slash = url.find('/', from);
  return slash == std::string::npos ? "/" : url.substr(slash);
}

// The data folder is captured while encoder_ is initialised, before the taps go in. No NextStep
// opens frame 0, so its screen, sound and touch state are taken here; it then collects what
// loading reads.
ReplayRecorder::ReplayRecorder(std::uint64_t seed, std::string firstScene, std::string sky)
    : encoder_(CaptureReplayStart(seed, std::move(firstScene), std::move(sky))) {
  TakeFrameState(current_);
  InstallReplayTaps(*this, *this, *this, *this);
}

ReplayRecorder::~ReplayRecorder() {
  RemoveReplayTaps(*this);
}

// Fills in the state fields alone and leaves the step and the event lists as they are. With no
// backend installed the touch screen counts as absent.
void ReplayRecorder::TakeFrameState(ReplayFrame& frame) const {
  const ScreenState& screen = Screen::State();
  frame.screenWidth = screen.width;
  frame.screenHeight = screen.height;
  frame.fullScreen = screen.fullScreen;
  frame.soundPaused = AudioSystem::Instance().globalPause();
  const InputBackend* backend = InputSystem::Instance().backend();
  frame.touchScreen = backend && backend->HasTouchScreen();
}

// Ends one frame and begins the next. The finished frame must be encoded before current_ is reset,
// or everything read since the previous call would be lost. The measured step is stored and
// returned unchanged, so recording does not alter the run's timing.
std::optional<double> ReplayRecorder::NextStep(double measured) {
  encoder_.Add(current_);
  current_ = ReplayFrame();
  ++frameNumber_;
  current_.step = measured;
  TakeFrameState(current_);
  // Taken in frames 1, 61, 121 and so on, never in frame 0. The player compares it in its own
  // NextStep, so both must look before the frame draws anything.
  if (frameNumber_ % kRandomCheckFrames == 1) current_.randomCheck = Random::Peek();
  return measured;
}

// The running frame is passed as an extra and not added to the encoder, so recording can go on and
// the next NextStep still adds it once.
std::string ReplayRecorder::File(bool withFrameUnderWay) const {
  return encoder_.File(withFrameUnderWay ? &current_ : nullptr);
}

bool ReplayRecorder::Write(const std::string& path, bool withFrameUnderWay) const {
  // A std::system_error becomes a log line and false; other exceptions reach the caller.
  try {
    AtomicFile::Write(path, File(withFrameUnderWay));
    return true;
  } catch (const std::system_error& e) {
    Log::Error(std::string("Cannot write the replay: ") + e.what());
    return false;
  }
}

// Events are appended to the frame under way, so several polls within one frame end up in one
// list, in order.
void ReplayRecorder::Poll(InputBackend* backend, InputSink& sink, std::int64_t frame) {
  if (!backend) return;
  TeeSink tee(sink, current_.input);
  backend->Poll(tee, frame);
}

// The game gets the live answer here; the replay holds the one TakeFrameState took at the frame's
// start.
bool ReplayRecorder::HasTouchScreen(const InputBackend* backend) const {
  return backend && backend->HasTouchScreen();
}

bool ReplayRecorder::Sent(std::uint64_t number, const HttpRequest& request,
                          std::function<void(HttpResponse)>&) {
  current_.requests.push_back(
      ReplayRequest{number, request.method, ReplayRequestPath(request.url)});
  return false;
}

void ReplayRecorder::Delivered(std::uint64_t number, const HttpResponse& response) {
  current_.answers.push_back(ReplayAnswer{number, response.status, response.body, response.error});
}

// Asks the installed clock itself, then notes the value in the order of reading, which the player
// insists on.
std::int64_t ReplayRecorder::NowUtcMs(const Clock& installed) {
  const std::int64_t ms = installed.NowUtcMs();
  current_.clock.push_back(ReplayClockRead{false, ms});
  return ms;
}

int ReplayRecorder::LocalOffsetMinutes(const Clock& installed) {
  const int minutes = installed.LocalOffsetMinutes();
  current_.clock.push_back(ReplayClockRead{true, minutes});
  return minutes;
}

}  // namespace cg
