// QualitySettings.h -- the rendering options a graphics level sets, read by the renderer each
// frame.
//
// Vertical sync lives in the screen state (Screen.h) next to the target frame rate, since the
// window backend applies both.
#pragma once

#include <string>
#include <vector>

namespace cg {

enum class ShadowQuality { Disable, HardOnly, All };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

struct QualityState {
  int level = 3;
  int pixelLightCount = 1;
  ShadowQuality shadows = ShadowQuality::All;
  int antiAliasing = 2;  // MSAA samples: 0 (off), 2, 4 or 8
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
  int particleRaycastBudget = 32;
  int globalTextureMipmapLimit = 0;  // 0 full size, 1 half, 2 quarter: a mip bias
  // Scale of the off-screen target on top of the screen's render resolution (the graphics
  // levels change the screen resolution itself, so this normally stays 1).
  float resolutionScale = 1.0f;
};

class QualitySettings {
 public:
  static QualityState& State();

  // "Low", "Medium", "High", "Ultra".
  static const std::vector<std::string>& names();
  static int GetQualityLevel() { return State().level; }
  // Applies the level's row of options (vertical sync, lights, shadows, anti-aliasing,
  // anisotropy, particle budget, mip limit); out-of-range levels change nothing. The render
  // resolution and the camera's far clip are the game's to set.
  static void SetQualityLevel(int level);

  static int vSyncCount();
  static void SetVSyncCount(int count);
  static int pixelLightCount() { return State().pixelLightCount; }
  static void SetPixelLightCount(int n) { State().pixelLightCount = n < 0 ? 0 : n; }
  static ShadowQuality shadows() { return State().shadows; }
  static void SetShadows(ShadowQuality s) { State().shadows = s; }
  static int antiAliasing() { return State().antiAliasing; }
  // Rounded down to 0, 2, 4 or 8.
  static void SetAntiAliasing(int samples);
  static AnisotropicFiltering anisotropicFiltering() { return State().anisotropicFiltering; }
  static void SetAnisotropicFiltering(AnisotropicFiltering a) { State().anisotropicFiltering = a; }
  static int particleRaycastBudget() { return State().particleRaycastBudget; }
  static void SetParticleRaycastBudget(int n) { State().particleRaycastBudget = n < 0 ? 0 : n; }
  static int globalTextureMipmapLimit() { return State().globalTextureMipmapLimit; }
  static void SetGlobalTextureMipmapLimit(int n) {
    State().globalTextureMipmapLimit = n < 0 ? 0 : n;
  }
  static float resolutionScale() { return State().resolutionScale; }
  static void SetResolutionScale(float s);
};

}  // namespace cg
