// QualitySettings.cpp -- the four graphics levels and the option setters.
#include "platform/render/QualitySettings.h"

#include "platform/core/Screen.h"

namespace cg {

// Keeps one process-wide set of rendering options, created on first use, and fills most of it from
// a table of four levels. Applying a level overwrites earlier single choices, while a later single
// setter leaves the stored level number as it was.
QualityState& QualitySettings::State() {
  static QualityState state;
  return state;
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> n = {"Low", "Medium", "High", "Ultra"};
  return n;
}

void QualitySettings::SetQualityLevel(int level) {
  struct Row {
    int vSync, lights;
    ShadowQuality shadows;
    int msaa;
    AnisotropicFiltering aniso;
    int particleBudget, mipLimit;
  };
  // Rows are in the order of names(), and values are matched to the fields of Row by position, so
  // a new field needs its column in the same place.
  static const Row rows[4] = {
      {0, 0, ShadowQuality::Disable, 0, AnisotropicFiltering::Disable, 0, 2},
      {0, 1, ShadowQuality::HardOnly, 0, AnisotropicFiltering::Disable, 0, 1},
      {0, 1, ShadowQuality::All, 2, AnisotropicFiltering::Enable, 32, 0},
      {1, 1, ShadowQuality::All, 2, AnisotropicFiltering::Enable, 32, 0},
  };
  if (level < 0 || level > 3) return;
  const Row& r = rows[level];
  QualityState& s = State();
  s.level = level;
  // Goes through the setter because this value is stored in the screen state, not in s.
  SetVSyncCount(r.vSync);
  s.pixelLightCount = r.lights;
  s.shadows = r.shadows;
  s.antiAliasing = r.msaa;
  s.anisotropicFiltering = r.aniso;
  s.particleRaycastBudget = r.particleBudget;
  s.globalTextureMipmapLimit = r.mipLimit;
}

int QualitySettings::vSyncCount() {
  return Screen::State().vSyncCount;
}

void QualitySettings::SetVSyncCount(int count) {
  Screen::State().vSyncCount = count < 0 ? 0 : (count > 4 ? 4 : count);
}

void QualitySettings::SetAntiAliasing(int samples) {
  // For example, 6 becomes 4, while 1 and negative counts become 0.
  State().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void QualitySettings::SetResolutionScale(float s) {
  State().resolutionScale = s < 0.1f ? 0.1f : (s > 2.0f ? 2.0f : s);
}

}  // namespace cg
