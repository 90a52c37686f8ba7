// Component.cpp -- by-name access to a component's reflected members.
#include "platform/core/Component.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cg {

// Reaches a component's fields and operations by looking their names up in its type record, and
// forwards transform, scene and name to the owning object. Those forwards use the owner unchecked,
// so they need an attached component, while Dump and the destructor also handle an unattached one.
Component::~Component() {
  if (gameObject_ && registrySlot_ != kNotRegistered) gameObject_->scene().ForgetComponent(*this);
}

Transform& Component::transform() const {
  return gameObject_->transform();
}
Scene& Component::scene() const {
  return gameObject_->scene();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

bool Component::SetField(std::string_view field, const Value& value) {
  const FieldInfo* f = Type().FindField(field);
  return f && f->set(*this, value);
}

std::optional<Value> Component::GetField(std::string_view field) const {
  const FieldInfo* f = Type().FindField(field);
  if (!f) return std::nullopt;
  return f->get(*this);
}

bool Component::Call(std::string_view op, std::initializer_list<Value> args, Value* result) {
  return Call(op, std::span<const Value>(args.begin(), args.size()), result);
}

bool Component::Call(std::string_view op, std::span<const Value> args, Value* result) {
  const OpInfo* o = Type().FindOp(op);
  // An unknown name and a failed invoke both give false.
  return o && o->invoke(*this, args, result);
}

std::string Component::Dump() const {
  std::string s =
      Type().name() + " on " + (gameObject_ ? gameObject_->path() : "(unattached)") + " {";
  bool first = true;
  for (const auto& f : Type().fields()) {
    // The first field follows a space and later ones a comma; with no fields the braces close up
    // as {}.
    s += (first ? " " : ", ") + f.name + " = " + f.describe(*this);
    first = false;
  }
  return s + (first ? "}" : " }");
}

}  // namespace cg
