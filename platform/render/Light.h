// Light.h -- the directional light (the sun): colour, intensity and shadows.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
  CG_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color = Color(1.0f, 0.96f, 0.88f, 1.0f);
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.8f;
  Color ambientColor = Color(0.45f, 0.5f, 0.6f, 1.0f);  // light from the sky on every surface

  // The direction the light travels, in world space (its object's forward).
  Vector3 direction() const;

  // The first active and enabled light of the active scene; nullptr when there is none.
  static Light* main();
};

}  // namespace cg
