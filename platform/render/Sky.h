// Sky.h -- the sky dome colours, scrolling clouds and distance fog of the active scene.
//
// The clouds scroll with the global shader values "_SkyShaderUvX" and "_SkyShaderUvZ".
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class Sky : public Behaviour {
  CG_COMPONENT(Sky)
 public:
  Color zenithColor = Color(0.25f, 0.45f, 0.80f, 1.0f);
  Color horizonColor = Color(0.70f, 0.80f, 0.90f, 1.0f);
  Color groundColor = Color(0.40f, 0.42f, 0.40f, 1.0f);
  Color cloudColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  float cloudCover = 0.5f;      // 0 clear .. 1 overcast
  float cloudScale = 1.0f;      // larger: bigger clouds
  float starBrightness = 0.0f;  // 0 none .. 1 a clear night's stars
  // The sky's light on the edges of lit meshes, strongest where a surface turns away from the
  // eye (a silhouette's rim); its alpha scales it. Transparent: none. A night sky's rim keeps a
  // dark aircraft apart from the dark behind it.
  Color rimColor{0.0f, 0.0f, 0.0f, 0.0f};
  bool fog = true;
  Color fogColor = Color(0.70f, 0.78f, 0.86f, 1.0f);
  float fogStartDistance = 300.0f;
  float fogEndDistance = 4000.0f;

  // The first active and enabled sky of the active scene; nullptr when there is none.
  static Sky* main();
};

}  // namespace cg
