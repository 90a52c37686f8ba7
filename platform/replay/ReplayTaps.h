// ReplayTaps.h -- puts a recorder or a player between the game and everything it reads from
// outside: the input system, the HTTP client, the wall clock and the frame step.
#pragma once

#include "platform/core/Clock.h"
#include "platform/input/InputBackend.h"
#include "platform/io/HttpClient.h"
#include "platform/replay/FrameStep.h"

namespace cg {

void InstallReplayTaps(InputTap& input, HttpTap& http, ClockTap& clock, FrameStepSource& steps);
// Takes every tap away again (the frame step only while it is still `steps`).
void RemoveReplayTaps(const FrameStepSource& steps);

}  // namespace cg
