// RaycastHit.h -- what a ray cast found: point, surface normal, distance and the object hit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cg {

struct RaycastHit {
  Vector3 point = Vector3::zero();
  Vector3 normal = Vector3::up();
  float distance = 0.0f;
  Ref<Component> collider;  // the Terrain or Collider that was hit
  Ref<GameObject> gameObject;

  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace cg
