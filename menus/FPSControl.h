// FPSControl.h -- caps the frame rate, measures it (smoothed) and shows "FPS: N" when asked.
//
// Lives on "GameSetttings/FPScontrol"; the look control reads currentFPS. Runs while paused.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "presentation/LookSettings.h"

namespace cg {

class FPSControl : public Behaviour, public FrameRateMeter {
  CG_COMPONENT(FPSControl)
 public:
  std::int32_t FrameRate = 0;  // the cap; 0: as fast as the platform allows
  bool showFrameRate = false;
  float currentFPS = 0.0f;
  std::int32_t prFrameRate = 0;  // the cap last applied
  Ref<GameObject> fpsContainerObj;
  Ref<Text> fpsText;       // the text-label child of fpsContainerObj
  float deltaTime = 0.0f;  // s, smoothed real frame time
  std::string prFpsString;

  void Start() override;
  void Update() override;

  float MeasuredFps() const override { return currentFPS; }

  // "FPS: 60" for 59.6; halves go to the even neighbour.
  static std::string CounterText(float fps);
};

}  // namespace cg
