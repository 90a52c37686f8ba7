// ImpactEffect.cpp -- watches its height over the terrain while switched on.
#include "presentation/ImpactEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Terrain.h"

namespace cg {

// Compares the object's height with the ground in each Update and, on contact, restarts the child
// particle systems; played then ends the watch.
CG_REFLECT(ImpactEffect, CG_FIELD(groundClearance), CG_FIELD(played))

void ImpactEffect::Update() {
  if (played || Time::timeScale() == 0.0f) return;
  const Vector3 p = transform().position();
  const Terrain* ground = Terrain::activeTerrain();
  const float floor = ground ? ground->SampleWorldHeight(p) : 0.0f;
  // Ground below 0 counts as 0: over terrain at -20 with a clearance of 4, the effects start at
  // height 4.
  if (p.y > std::max(floor, 0.0f) + groundClearance) return;
  played = true;
  for (ParticleSystem* fx : gameObject().GetComponentsInChildren<ParticleSystem>()) {
    fx->Stop(true);
    fx->Play();
  }
}

}  // namespace cg
