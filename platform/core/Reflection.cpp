// Reflection.cpp -- the type registry and the type-erased helpers behind MakeField/MakeOp.
#include "platform/core/Reflection.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cg {

// Turns the member list that CG_REFLECT builds into a lookup by name, keeps the class registry,
// and turns values and objects into text. The constructor numbers the class and splits its members
// into fields and operations; TypeRegistry then stores only the address of the finished TypeInfo.
// The reflect helpers do the parts of the header's templates that need no member type, and all
// text for objects ends in DescribeObject.
TypeInfo::TypeInfo(std::string name, std::function<std::unique_ptr<Component>()> create,
                   std::vector<Member> members, unsigned char hooksAtBase)
    : name_(std::move(name)), hooksAtBase_(hooksAtBase), create_(std::move(create)) {
  static std::atomic<std::uint32_t> lastId{0};
  id_ = ++lastId;
  for (auto& m : members) {
    if (auto* f = std::get_if<FieldInfo>(&m))
      fields_.push_back(std::move(*f));
    else
      ops_.push_back(std::move(std::get<OpInfo>(m)));
  }
}

// An empty create_ must be tested first, since calling an empty std::function throws.
std::unique_ptr<Component> TypeInfo::Create() const {
  return create_ ? create_() : nullptr;
}

// Scans in declaration order, so the first of two equal names wins. The pointer stays good as long
// as this TypeInfo does.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}
const OpInfo* TypeInfo::FindOp(std::string_view name) const {
  for (const auto& o : ops_)
    if (o.name == name) return &o;
  return nullptr;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
  // Built on first use, so Add works however early it is called.
  static std::map<std::string, const TypeInfo*, std::less<>> r;
  return r;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& type) {
  // Adding the same TypeInfo again changes nothing and logs nothing; only a different one under
  // the name is an error.
  auto [it, added] = Registry().emplace(type.name(), &type);
  if (!added && it->second != &type)
    Log::Error("TypeRegistry: a second class is named " + type.name() + "; the first one stays");
}
const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

std::string Describe(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return FormatFloat(f); }
    std::string operator()(double d) const { return FormatDouble(d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vector2 v) const {
      return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ")";
    }
    std::string operator()(Vector3 v) const { return ToString(v); }
    std::string operator()(Quaternion q) const { return ToString(q); }
    std::string operator()(Color c) const {
      return "rgba(" + FormatFloat(c.r) + ", " + FormatFloat(c.g) + ", " + FormatFloat(c.b) + ", " +
             FormatFloat(c.a) + ")";
    }
    std::string operator()(const Ref<GameObject>& r) const {
      return reflect::DescribeObject(r.get());
    }
    std::string operator()(const Ref<Component>& r) const {
      return reflect::DescribeObject(r.get());
    }
  };
  return std::visit(Visitor{}, v);
}

namespace reflect {

// A bool is not a number here, and on failure *out is left untouched. An int64 beyond 2^53 may be
// rounded.
bool ValueToNumber(const Value& v, double* out) {
  if (auto* i = std::get_if<int>(&v)) return *out = *i, true;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *out = static_cast<double>(*l), true;
  if (auto* f = std::get_if<float>(&v)) return *out = *f, true;
  if (auto* d = std::get_if<double>(&v)) return *out = *d, true;
  return false;
}

Value ComponentRefValue(Component* c) {
  return Value(Ref<Component>(c));
}

Component* ValueComponent(const Value& v) {
  if (auto* c = std::get_if<Ref<Component>>(&v)) return c->get();
  return nullptr;
}

// Null means the target lies outside the copied tree; Remap then leaves that reference on its old
// target.
Object* Remapped(const RemapTable& table, const Object* target) {
  auto it = table.find(target);
  return it == table.end() ? nullptr : it->second;
}

std::string DescribeObject(const Object* o) {
  if (!o) return "none";
  if (auto* g = dynamic_cast<const GameObject*>(o)) return "object " + g->path();
  if (auto* c = dynamic_cast<const Component*>(o))
    return c->Type().name() + " on " + c->gameObject().path();
  return "object";
}

}  // namespace reflect
}  // namespace cg
