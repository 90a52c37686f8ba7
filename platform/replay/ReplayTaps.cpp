// ReplayTaps.cpp -- the four slots a replay's recorder or player takes.
#include "platform/replay/ReplayTaps.h"

#include "platform/input/InputSystem.h"

namespace cg {

void InstallReplayTaps(InputTap& input, HttpTap& http, ClockTap& clock, FrameStepSource& steps) {
  InputSystem::Instance().SetTap(&input);
  HttpClient::Instance().SetTap(&http);
  SetWallClockTap(&clock);
  SetFrameStepSource(&steps);
}

void RemoveReplayTaps(const FrameStepSource& steps) {
  if (CurrentFrameStepSource() == &steps) SetFrameStepSource(nullptr);
  SetWallClockTap(nullptr);
  HttpClient::Instance().SetTap(nullptr);
  InputSystem::Instance().SetTap(nullptr);
}

}  // namespace cg
