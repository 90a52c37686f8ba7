// Component.h -- something attached to a scene object: a behaviour, a renderer, a widget, ...
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace cg {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  // A copy is unattached; the copier attaches it to the copied object.
  Component(const Component& o) : Object(o) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  virtual const TypeInfo& Type() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject& gameObject() const { return *gameObject_; }
  bool attached() const { return gameObject_ != nullptr; }
  Transform& transform() const;
  Scene& scene() const;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;

  // By name, through the class's reflection list. False when the member is missing or the
  // value does not fit its type.
  bool SetField(std::string_view field, const Value& value);
  std::optional<Value> GetField(std::string_view field) const;
  bool Call(std::string_view op, std::initializer_list<Value> args = {}, Value* result = nullptr);
  bool Call(std::string_view op, std::span<const Value> args, Value* result = nullptr);
  bool HasField(std::string_view field) const { return Type().FindField(field) != nullptr; }
  bool HasOp(std::string_view op) const { return Type().FindOp(op) != nullptr; }
  // "ClassName on path { field = value, ... }", for logs and test failures.
  std::string Dump() const;

  // The class's id (TypeInfo::id), known once attached; 0 before.
  std::uint32_t typeId() const { return typeId_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  std::uint32_t typeId_ = 0;
  std::uint32_t registrySlot_ = kNotRegistered;  // index in the scene's list of its class
  static constexpr std::uint32_t kNotRegistered = 0xffffffffu;
};

namespace detail {
// Whether a class (by id) is a T is fixed for the life of the program: the first test per
// class pays a dynamic_cast, every later one reads a byte. Main thread only, like scenes.
template <class T>
struct ComponentIsA {
  static inline std::vector<signed char> known;  // by type id: 0 unknown, 1 yes, -1 no
  static bool Test(const Component& c) {
    std::uint32_t id = c.typeId();
    if (id != 0 && id < known.size() && known[id] != 0) return known[id] > 0;
    bool is = dynamic_cast<const T*>(&c) != nullptr;
    if (id != 0) {
      if (id >= known.size()) known.resize(id + 1, 0);
      known[id] = is ? 1 : -1;
    }
    return is;
  }
  static bool TestId(std::uint32_t id, const Component& sample) {
    if (id < known.size() && known[id] != 0) return known[id] > 0;
    return Test(sample);
  }
  // The class ids that are a T among those a scene holds, as of that scene's types stamp
  // (kept by Scene::ForEachRegistered).
  static inline std::uint64_t idsStamp = 0;
  static inline std::vector<std::uint32_t> ids;
};
}  // namespace detail

// dynamic_cast for components, without its cost once a class has been seen.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return detail::ComponentIsA<std::remove_cv_t<T>>::Test(*c) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace cg
