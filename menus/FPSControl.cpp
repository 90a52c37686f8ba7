// FPSControl.cpp -- a tenth of each new frame time moves the average.
#include "menus/FPSControl.h"

#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace cg {

// Start applies the cap and finds the label. Each Update reapplies a changed cap, folds the latest
// frame time into deltaTime and touches the label only when its text differs from prFpsString.
CG_REFLECT(FPSControl, CG_FIELD(FrameRate), CG_FIELD(showFrameRate), CG_FIELD(currentFPS),
           CG_FIELD(prFrameRate), CG_FIELD(fpsContainerObj), CG_FIELD(fpsText), CG_FIELD(deltaTime),
           CG_FIELD(prFpsString))

void FPSControl::Start() {
  if (GameObject* container = fpsContainerObj.get()) {
    for (std::size_t i = 0; i < container->childCount() && !fpsText; ++i)
      if (GameObject* child = container->GetChild(i)) fpsText = child->GetComponent<Text>();
  }
  if (!fpsText) Log::Warning("Frame counter label not found under fpsContainerObj.");
  Application::SetTargetFrameRate(FrameRate);
  prFrameRate = FrameRate;
}

std::string FPSControl::CounterText(float fps) {
  return "FPS: " + std::to_string(static_cast<long long>(std::nearbyint(fps)));
}

void FPSControl::Update() {
  if (FrameRate != prFrameRate) {
    Application::SetTargetFrameRate(FrameRate);
    prFrameRate = FrameRate;
  }
  // The average starts at 0, so early readings run high: at a steady 1/60 s the first frame gives
  // 600 FPS, then the figure sinks towards 60.
  deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (deltaTime > 0.0f) currentFPS = 1.0f / deltaTime;
  std::string shown = showFrameRate ? CounterText(currentFPS) : std::string();
  // Turning the counter off yields an empty string, which differs from the last count and so
  // clears the label once.
  if (shown == prFpsString) return;
  prFpsString = shown;
  if (Text* label = fpsText.get()) label->text = shown;
}

}  // namespace cg
