// Transform.h -- position, rotation and scale of a scene object, local and in the world.
//
// World values are kept once derived, and derived again only after a local value somewhere up
// the chain of parents (or the parent itself) changed: a change marks the transform and
// everything below it stale. The kept values are computed exactly as a fresh derivation would,
// so keeping them changes no result.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/Math.h"

namespace cg {

class GameObject;
class Transform;

enum class Space { Self, World };

// A local value of a transform. It reads as the plain value (`Vector3 p = t.localPosition`,
// `t.localPosition->y`), and only a whole assignment changes it (`t.localPosition = {x, y, z}`),
// which marks the transform changed. A member write (`t.localPosition.y = 2`) would leave the
// kept world values stale, so it does not compile: the value is reachable only as const.
template <class T>
class TransformLocal {
 public:
  TransformLocal(Transform* owner, T value) : value_(value), owner_(owner) {}
  // Tied to its transform: take the value (`Vector3 p = t.localPosition`), not a copy of this.
  TransformLocal(const TransformLocal&) = delete;
  TransformLocal& operator=(const TransformLocal& o) { return *this = o.value_; }
  TransformLocal& operator=(const T& value) {
    value_ = value;
    Changed();
    return *this;
  }
  TransformLocal& operator+=(const T& o) { return *this = value_ + o; }
  TransformLocal& operator-=(const T& o) { return *this = value_ - o; }
  TransformLocal& operator*=(float s) { return *this = value_ * s; }
  TransformLocal& operator/=(float s) { return *this = value_ / s; }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }
  const T* operator->() const { return &value_; }
  // Arithmetic with the local on the left reads as with the plain value.
  template <class U>
  friend auto operator+(const TransformLocal& a, const U& b)
      -> decltype(std::declval<const T&>() + b) {
    return a.value_ + b;
  }
  template <class U>
  friend auto operator-(const TransformLocal& a, const U& b)
      -> decltype(std::declval<const T&>() - b) {
    return a.value_ - b;
  }
  template <class U>
  friend auto operator*(const TransformLocal& a, const U& b)
      -> decltype(std::declval<const T&>() * b) {
    return a.value_ * b;
  }

 private:
  void Changed();
  T value_;
  Transform* owner_;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  TransformLocal<Vector3> localPosition{this, Vector3::zero()};
  TransformLocal<Quaternion> localRotation{this, Quaternion::identity()};
  TransformLocal<Vector3> localScale{this, Vector3::one()};

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation->eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const;

  // Space::Self composes on the right (rotation = rotation * q).
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

  // A local value or the parent changed: world values kept here and below are stale.
  void MarkChanged() {
    if (!allBelowStale_) MarkStale();
  }

  // A flag this transform sets to 1 whenever world values it kept go stale, so a holder of a
  // copy of its world position (read through position(), which keeps it) knows when to read it
  // again. One flag per transform (nullptr: none); the holder keeps it alive while set, and a
  // copy of the object starts with none.
  void WatchWorldChange(std::uint8_t* flag) { changeFlag_ = flag; }
  std::uint8_t* worldChangeFlag() const { return changeFlag_; }

 private:
  static constexpr unsigned char kPosition = 1, kRotation = 2, kScale = 4;
  void MarkStale();
  bool IsIdentity() const;
  // A value was kept here: the chain above no longer has everything below it stale.
  void Kept(unsigned char what) const;

  GameObject* owner_;
  mutable unsigned char kept_ = 0;  // which world values are good
  // True when this and every transform below it keep nothing, so a change stops here.
  mutable bool allBelowStale_ = true;  // a new transform keeps nothing
  mutable Vector3 position_;
  mutable Quaternion rotation_;
  mutable Vector3 scale_;
  std::uint8_t* changeFlag_ = nullptr;
};

template <class T>
void TransformLocal<T>::Changed() {
  if (owner_) owner_->MarkChanged();
}

}  // namespace cg
