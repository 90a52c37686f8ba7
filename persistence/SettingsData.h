// SettingsData.h -- the saved graphics settings.
#pragma once

#include <cstdint>

namespace cg {

struct SettingsData {
  std::int32_t GraphicLevel = 0;  // 0 "Low", 1 "Medium", 2 "High", 3 "Ultra"
  std::int32_t MaxFps = 0;        // 0 = 25, 1 = 30, 2 = 60, 3 = 90 frames per second
  bool FpsOn = false;
};

}  // namespace cg
