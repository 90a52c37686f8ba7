// Particle.h -- one live particle of a particle system.
//
// Only what a particle's own history decides is kept; its size and colour follow from its age
// and the system's settings (ParticleSystem::SizeOf, ColorOf), so a step writes less and a big
// effect holds less.
#pragma once

#include "platform/core/Math.h"

namespace cg {

struct Particle {
  Vector3 position = Vector3::zero();  // world space, or the system's local space
  Vector3 velocity = Vector3::zero();
  float startSize = 1.0f;
  float rotation = 0.0f;  // degrees about the view axis
  float age = 0.0f;       // seconds since it was emitted
  float lifetime = 1.0f;  // seconds it lives
  float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace cg
