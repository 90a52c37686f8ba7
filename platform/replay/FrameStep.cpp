// FrameStep.cpp -- the process-wide slot of the frame step's source.
#include "platform/replay/FrameStep.h"

namespace cg {

namespace {
FrameStepSource* g_frameStepSource = nullptr;
}

std::optional<double> TakeFrameStep(double measured) {
  return g_frameStepSource ? g_frameStepSource->NextStep(measured) : measured;
}

void SetFrameStepSource(FrameStepSource* source) {
  g_frameStepSource = source;
}

FrameStepSource* CurrentFrameStepSource() {
  return g_frameStepSource;
}

}  // namespace cg
