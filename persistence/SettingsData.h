// SettingsData.h -- the saved graphics and sound settings.
#pragma once

#include <cstdint>

namespace cg {

struct SettingsData {
  std::int32_t GraphicLevel = 0;  // 0 "Low", 1 "Medium", 2 "High", 3 "Ultra"
  std::int32_t MaxFps = 0;        // 0 = 25, 1 = 30, 2 = 60, 3 = 90 frames per second
  bool FpsOn = false;
  // Added once files were out: one without them plays at full volume, unmuted.
  float MasterVolume = 1.0f;  // 0..1, over every sound
  bool Mute = false;
};

}  // namespace cg
