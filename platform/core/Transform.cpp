// Transform.cpp -- world values derived on demand from the chain of parents.
#include "platform/core/Transform.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cg {

namespace {
Vector3 DivideScale(Vector3 v, Vector3 s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

bool Transform::Fresh(std::uint64_t at) const {
  if (at == 0) return false;
  for (const Transform* t = this; t; t = t->parent())
    if (t->stamp_ > at) return false;
  return true;
}

namespace {
#ifdef CG_CHECK_TRANSFORM_CACHE
// A kept value must be exactly what a fresh derivation gives; only a member write to a local
// value (which no stamp records) can make them differ.
template <class T>
const T& Checked(const T& kept, const T& fresh, const GameObject& owner, const char* what) {
  if (std::memcmp(&kept, &fresh, sizeof(T)) != 0) {
    Log::Error(std::string("The kept world ") + what + " of " + owner.path() +
               " is stale: a local value on its chain was written member by member");
    std::abort();
  }
  return kept;
}
#endif
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  return DivideScale(Quaternion::Inverse(localRotation) * (inParent - localPosition), localScale);
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition;
  if (Fresh(positionAt_)) {
#ifdef CG_CHECK_TRANSFORM_CACHE
    return Checked(position_, p->TransformPoint(localPosition), *owner_, "position");
#else
    return position_;
#endif
  }
  position_ = p->TransformPoint(localPosition);
  positionAt_ = clock_;
  return position_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  if (!p) return localRotation;
  if (Fresh(rotationAt_)) {
#ifdef CG_CHECK_TRANSFORM_CACHE
    return Checked(rotation_, p->rotation() * localRotation, *owner_, "rotation");
#else
    return rotation_;
#endif
  }
  rotation_ = p->rotation() * localRotation;
  rotationAt_ = clock_;
  return rotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  localRotation = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale;
  if (Fresh(scaleAt_)) {
#ifdef CG_CHECK_TRANSFORM_CACHE
    return Checked(scale_, Vector3::Scale(p->lossyScale(), localScale), *owner_, "scale");
#else
    return scale_;
#endif
  }
  scale_ = Vector3::Scale(p->lossyScale(), localScale);
  scaleAt_ = clock_;
  return scale_;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
  return Quaternion::Inverse(rotation()) * world;
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self)
    localRotation = localRotation * q;
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    localRotation = localRotation * q;
  else
    SetRotation(q * rotation());
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 d = worldPosition - position();
  if (d.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace cg
