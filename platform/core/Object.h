// Object.h -- the base of everything a scene owns, and the weak references that point at it.
//
// A Ref<T> reads as empty once its target is destroyed: "if that object still exists" is
// exactly `if (ref)`. Refs never own; the scene does.
#pragma once

#include <memory>
#include <type_traits>

namespace cg {

// Shared between an object and every Ref to it; the object clears it when it dies.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<LifeToken>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

// The object behind a pointer: the object itself, or for a port (a small interface that a
// component implements, found by type like the component) the component implementing it; null
// when nothing a scene owns implements it.
template <class T>
const Object* ObjectOf(const T* p) {
  if constexpr (std::is_base_of_v<Object, T>)
    return p;
  else
    return dynamic_cast<const Object*>(p);
}

// T is a scene object, a component, or a port a component implements.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (const Object* o = target ? ObjectOf(target) : nullptr) life_ = o->lifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // nullptr once the target is destroyed.
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // Same target (both empty counts as the same).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace cg
