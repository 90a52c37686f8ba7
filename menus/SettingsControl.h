// SettingsControl.h -- applies the saved graphics level, frame-rate cap, counter and sound
// volume at the start of every scene, and on the settings window's OK.
//
// Lives on "GameSetttings/SettingsControl"; the look control reads resolutionScale.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace cg {

class FPSControl;
class SaveLoadData;

// One graphics level: what the renderer and the game set for it.
struct GraphicLevelRow {
  const char* name;       // the dropdown's text
  float resolutionScale;  // of the screen size the scene started with
  float farClip;          // camera far clip distance
};
// Index 0 "Low" to 3 "Ultra"; the renderer options of each are QualitySettings' rows.
inline constexpr GraphicLevelRow kGraphicLevels[4] = {
    {"Low", 0.4f, 3500.0f},
    {"Medium", 0.6f, 5000.0f},
    {"High", 0.85f, 7000.0f},
    {"Ultra", 1.0f, 7000.0f},
};
// Frame-rate caps by MaxFps index, and their dropdown texts.
inline constexpr int kFrameRateCaps[4] = {25, 30, 60, 90};
// The master volumes the settings window offers, quietest first; shown as percentages.
inline constexpr float kVolumeSteps[5] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
// The step nearest a saved volume (one written by hand may lie between them).
int VolumeStepIndex(float volume);

class SettingsControl : public Behaviour {
  CG_COMPONENT(SettingsControl)
 public:
  Ref<Camera> myCamera;     // the main camera; may be empty in a scene without one
  Ref<GameObject> cloudGO;  // not read
  bool stepDone = false;
  Ref<SaveLoadData> saveLoadData;
  Ref<FPSControl> fPSControl;
  std::int32_t screenWidth = 0;  // pixels when the scene started
  std::int32_t screenHeight = 0;
  float resolutionScale = 1.0f;  // of the current graphics level
  float masterVolume = 1.0f;     // 0..1, over every sound of the game
  bool muteSound = false;

  void Start() override;
  void Update() override;

  void GraphicQuality(std::int32_t value);
  void MaxFPS(std::int32_t value);
  void ShowFPS(bool value);
  void MasterVolume(float value);
  void MuteSound(bool value);

 private:
  void ApplySound();
};

}  // namespace cg
