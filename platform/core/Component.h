// Component.h -- something attached to a scene object: a behaviour, a renderer, a widget, ...
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  ~Component() override = default;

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

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace cg
