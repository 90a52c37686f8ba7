// DynamicSky.cpp -- cloud offsets from game time.
#include "presentation/DynamicSky.h"

#include "platform/core/World.h"
#include "platform/render/Shader.h"

namespace cg {

// Derives the cloud offset afresh from total game time in each Update, so no error builds up. A 2D
// sky gets one linearly growing value, the other kind a vector turning about Z. The object then
// takes the player's x and z but keeps its own height.
CG_REFLECT(DynamicSky, CG_FIELD(ssgUvRotateSpeed), CG_FIELD(ssgUvRotateDistance), CG_FIELD(player),
           CG_FIELD(sky2d), CG_FIELD(ssgVector), CG_FIELD(tr))

void DynamicSky::Start() {
  tr = &gameObject();
}

void DynamicSky::Update() {
  const float t = Time::time();
  if (sky2d) {
    Shader::SetGlobalFloat("_SkyShaderUvZ", t * 0.01f * ssgUvRotateSpeed);
  } else {
    // At time 0 the offset is (1, 1) times ssgUvRotateDistance, about 1.414 times that value in
    // length.
    const Vector3 v = Quaternion::AngleAxis(t * ssgUvRotateSpeed, Vector3::forward()) *
                      Vector3(1.0f, 1.0f, 0.0f) * ssgUvRotateDistance;
    ssgVector = Vector2(v.x, v.y);
    Shader::SetGlobalFloat("_SkyShaderUvX", ssgVector.x);
    Shader::SetGlobalFloat("_SkyShaderUvZ", ssgVector.y);
  }
  if (player) {
    const Vector3 own = transform().position();
    const Vector3 p = player->transform().position();
    transform().SetPosition(Vector3(p.x, own.y, p.z));
  }
}

}  // namespace cg
