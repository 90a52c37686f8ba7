// FrameStep.h -- the one seam through which every frame loop takes its time step.
//
// The loop measures its step (a fixed one headless, real time in a window) and asks here before
// each World::Step: a recording keeps the step with what the frame reads at its start, a
// playing replay answers with the recorded step instead.
#pragma once

#include <optional>

namespace cg {

class FrameStepSource {
 public:
  virtual ~FrameStepSource() = default;
  virtual std::optional<double> NextStep(double measured) = 0;
};

// The step the coming frame takes: `measured` unless a replay plays; nullopt when the replay has
// no frame left (or went its own way), and the loop ends.
std::optional<double> TakeFrameStep(double measured);

// The recorder or player of the run (one at a time; nullptr: none). Not owned.
void SetFrameStepSource(FrameStepSource* source);
FrameStepSource* CurrentFrameStepSource();

}  // namespace cg
