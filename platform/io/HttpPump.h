// HttpPump.h -- the frame hook that hands finished HTTP answers to the game each frame.
#pragma once

#include "platform/core/World.h"

namespace cg {

// Pumps HttpClient::Instance() at the start of every frame, so callbacks and futures complete
// before Update and the routine phase of the same frame.
class HttpPump : public FrameListener {
 public:
  void OnPollInput(World& world) override;
};

// Adds the shared pump to the world (once; calling it again does nothing).
void InstallHttpPump(World& world);

}  // namespace cg
