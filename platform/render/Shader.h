// Shader.h -- global shader values shared by every material (e.g. "_SkyShaderUvX").
#pragma once

#include <string_view>

namespace cg {

class Shader {
 public:
  static void SetGlobalFloat(std::string_view name, float value);
  // 0 for a name never set.
  static float GetGlobalFloat(std::string_view name);
  static void ClearGlobals();
};

}  // namespace cg
