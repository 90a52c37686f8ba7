// Transform.cpp -- world values derived on demand from the chain of parents.
#include "platform/core/Transform.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cg {

namespace {
Vector3 DivideScale(Vector3 v, Vector3 s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

// Finite and not zero in every part: through an identity transform such a point comes out
// bit for bit as it went in (a zero might change its sign, an infinity would turn into NaN),
// so the arithmetic can be skipped without changing any result.
bool Ordinary(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.x != 0.0f &&
         v.y != 0.0f && v.z != 0.0f;
}

bool SameBits(const void* a, const void* b, std::size_t n) {
  return std::memcmp(a, b, n) == 0;
}
}  // namespace

// Exactly +0 position, the identity rotation (+0, +0, +0, 1) and scale 1, bit for bit.
bool Transform::IsIdentity() const {
  static constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};
  static constexpr Quaternion kIdentity{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Vector3 kOne{1.0f, 1.0f, 1.0f};
  return SameBits(&localPosition.value(), &kZero, sizeof(Vector3)) &&
         SameBits(&localRotation.value(), &kIdentity, sizeof(Quaternion)) &&
         SameBits(&localScale.value(), &kOne, sizeof(Vector3));
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkStale() {
  kept_ = 0;
  if (changeFlag_) *changeFlag_ = 1;
  for (const auto& child : owner_->children())
    child->transform().MarkChanged();
  allBelowStale_ = true;
}

void Transform::Kept(unsigned char what) const {
  kept_ |= what;
  for (const Transform* t = this; t; t = t->parent())
    t->allBelowStale_ = false;
}

namespace {
#ifdef CG_CHECK_TRANSFORM_CACHE
// A kept value must be exactly what a fresh derivation gives; a change that marked nothing
// stale (a fault of the keeping itself, since local values take only whole writes) differs.
template <class T>
const T& Checked(const T& kept, const T& fresh, const GameObject& owner, const char* what) {
  if (std::memcmp(&kept, &fresh, sizeof(T)) != 0) {
    Log::Error(std::string("The kept world ") + what + " of " + owner.path() +
               " is stale: a change on its chain marked nothing");
    std::abort();
  }
  return kept;
}
#endif
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Holders such as "EnemyTargets" and "InProgress" stand at the origin unturned.
  Vector3 inParent = Ordinary(local) && IsIdentity()
                         ? local
                         : localPosition + localRotation * Vector3::Scale(localScale, local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  if (Ordinary(inParent) && IsIdentity()) return inParent;
  return DivideScale(Quaternion::Inverse(localRotation) * (inParent - localPosition), localScale);
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition;
  if (kept_ & kPosition) {
#ifdef CG_CHECK_TRANSFORM_CACHE
    return Checked(position_, p->TransformPoint(localPosition), *owner_, "position");
#else
    return position_;
#endif
  }
  position_ = p->TransformPoint(localPosition);
  Kept(kPosition);
  return position_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  if (!p) return localRotation;
  if (kept_ & kRotation) {
#ifdef CG_CHECK_TRANSFORM_CACHE
    return Checked(rotation_, p->rotation() * localRotation, *owner_, "rotation");
#else
    return rotation_;
#endif
  }
  rotation_ = p->rotation() * localRotation;
  Kept(kRotation);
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
  if (kept_ & kScale) {
#ifdef CG_CHECK_TRANSFORM_CACHE
    return Checked(scale_, Vector3::Scale(p->lossyScale(), localScale), *owner_, "scale");
#else
    return scale_;
#endif
  }
  scale_ = Vector3::Scale(p->lossyScale(), localScale);
  Kept(kScale);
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
