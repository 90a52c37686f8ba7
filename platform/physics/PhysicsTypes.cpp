// PhysicsTypes.cpp -- the one list of this folder's component classes.
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

namespace cg {

void RegisterPhysicsTypes() {
  TypeRegistry::AddAll<Collider>();
}

}  // namespace cg
