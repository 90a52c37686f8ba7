// Reflection.h -- fields and operations by name, for every component class.
//
// One list per class, in declaration order, serves four jobs: setting a field by name, calling
// an operation by name, redirecting references when a template is copied, and dumping an
// object for a test failure message. A class opts in with CG_COMPONENT in its body and
// CG_REFLECT in its .cpp:
//
//   class Missile : public Behaviour {
//     CG_COMPONENT(Missile)
//    public:
//     Ref<GameObject> FrontSightTarget;
//     bool LaunchRocket = false;
//     void SpawnRocket();
//   };
//   CG_REFLECT(Missile, CG_FIELD(FrontSightTarget), CG_FIELD(LaunchRocket), CG_OP(SpawnRocket))
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cg {

class Component;
class GameObject;

// What a field holds when read or written by name.
using Value = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string,
                           Vector2, Vector3, Quaternion, Color, Ref<GameObject>, Ref<Component>>;

std::string Describe(const Value& v);

// Originals to their copies, for every object and component of a copied subtree.
using RemapTable = std::unordered_map<const Object*, Object*>;

struct FieldInfo {
  std::string name;
  std::function<Value(const Component&)> get;
  std::function<bool(Component&, const Value&)> set;
  std::function<void(Component&, const RemapTable&)> remap;  // empty unless it holds references
  std::function<std::string(const Component&)> describe;
};

struct OpInfo {
  std::string name;
  std::size_t arity = 0;
  // False when the arguments do not fit; *result gets the return value (monostate for void).
  std::function<bool(Component&, std::span<const Value>, Value*)> invoke;
};

// The frame hooks a class may leave at the base's empty version, so the frame skips them.
enum HookBits : unsigned char { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

class TypeInfo {
 public:
  using Member = std::variant<FieldInfo, OpInfo>;
  TypeInfo(std::string name, std::function<std::unique_ptr<Component>()> create,
           std::vector<Member> members, unsigned char hooksAtBase = 0);

  const std::string& name() const { return name_; }
  // Dense, from 1, in the order classes are first described; stands for the class in the
  // engine's by-type tables.
  std::uint32_t id() const { return id_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }
  const FieldInfo* FindField(std::string_view name) const;
  const OpInfo* FindOp(std::string_view name) const;
  // Empty for classes that cannot be default-constructed.
  std::unique_ptr<Component> Create() const;
  // HookBits of the hooks this class does not override (none for a plain component).
  unsigned char hooksAtBase() const { return hooksAtBase_; }

 private:
  std::string name_;
  std::uint32_t id_ = 0;
  unsigned char hooksAtBase_ = 0;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
};

// Every reflected class by name. Classes are added explicitly, one list per folder
// (RegisterBattleTypes and the like), never from static initialisers: what a program can find
// by name does not hang on which object files its linker happened to keep.
class TypeRegistry {
 public:
  // A second class under a name already taken is refused, with an error.
  static void Add(const TypeInfo& type);
  template <class... Classes>
  static void AddAll() {
    (Add(Classes::StaticType()), ...);
  }
  static const TypeInfo* Find(std::string_view name);
};

class Behaviour;

namespace reflect {

// Read from the member pointers' types: a class that does not override a hook names
// Behaviour's own. A hook the macro cannot see (not public) counts as overridden: it only costs a
// call.
template <class C>
constexpr unsigned char HooksLeftAtBase() {
  using BaseHook = void (Behaviour::*)();
  unsigned char bits = 0;
  if constexpr (requires { &C::Update; })
    if constexpr (std::is_same_v<decltype(&C::Update), BaseHook>) bits |= kHookUpdate;
  if constexpr (requires { &C::FixedUpdate; })
    if constexpr (std::is_same_v<decltype(&C::FixedUpdate), BaseHook>) bits |= kHookFixedUpdate;
  if constexpr (requires { &C::LateUpdate; })
    if constexpr (std::is_same_v<decltype(&C::LateUpdate), BaseHook>) bits |= kHookLateUpdate;
  return bits;
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <class T>
constexpr bool kPlain =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion> ||
    std::is_same_v<T, Color>;

bool ValueToNumber(const Value& v, double* out);
Value ComponentRefValue(Component* c);
Component* ValueComponent(const Value& v);
Object* Remapped(const RemapTable& table, const Object* target);
std::string DescribeObject(const Object* o);

// A component reference's target as a component (a port's implementer for a port).
template <class T>
Component* AsComponent(T* target) {
  if constexpr (std::is_convertible_v<T*, Component*>)
    return target;
  else
    return dynamic_cast<Component*>(target);
}

template <class T>
Value ToValue(const T& v) {
  if constexpr (kPlain<T>) {
    return Value(v);
  } else if constexpr (std::is_enum_v<T>) {
    return Value(static_cast<int>(v));
  } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
    return Value(v);
  } else if constexpr (IsRef<T>::value) {
    return ComponentRefValue(AsComponent(v.get()));
  } else {
    return Value();
  }
}

template <class T>
bool FromValue(const Value& v, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    return false;
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    double d = 0;
    if (!ValueToNumber(v, &d)) return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    return false;
  } else if constexpr (kPlain<T>) {
    if (auto* p = std::get_if<T>(&v)) return out = *p, true;
    return false;
  } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
    if (std::holds_alternative<std::monostate>(v)) return out = T(), true;
    if (auto* p = std::get_if<Ref<GameObject>>(&v)) return out = *p, true;
    return false;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (std::holds_alternative<std::monostate>(v)) return out = T(), true;
    Component* c = ValueComponent(v);
    if (!c) return false;
    auto* t = dynamic_cast<Target*>(c);
    if (!t) return false;
    out = T(t);
    return true;
  } else {
    return false;
  }
}

template <class T>
constexpr bool HoldsRefs() {
  if constexpr (IsRef<T>::value)
    return true;
  else if constexpr (IsVector<T>::value)
    return HoldsRefs<typename IsVector<T>::Element>();
  else
    return false;
}

template <class T>
void Remap(T& v, const RemapTable& table) {
  if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (Target* t = v.get()) {
      if (Object* m = Remapped(table, ObjectOf(t))) v = T(dynamic_cast<Target*>(m));
    }
  } else if constexpr (IsVector<T>::value) {
    for (auto& e : v)
      Remap(e, table);
  }
}

template <class T>
std::string DescribeField(const T& v) {
  if constexpr (IsRef<T>::value) {
    return DescribeObject(ObjectOf(v.get()));
  } else if constexpr (IsVector<T>::value) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
      s += (i ? ", " : "") + DescribeField(v[i]);
    return s + "]";
  } else {
    Value val = ToValue(v);
    return std::holds_alternative<std::monostate>(val) ? std::string("<value>") : Describe(val);
  }
}

template <class C, class T>
FieldInfo MakeField(std::string name, T C::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.get = [member](const Component& c) { return ToValue(static_cast<const C&>(c).*member); };
  f.set = [member](Component& c, const Value& v) {
    return FromValue(v, static_cast<C&>(c).*member);
  };
  if constexpr (HoldsRefs<T>()) {
    f.remap = [member](Component& c, const RemapTable& t) { Remap(static_cast<C&>(c).*member, t); };
  }
  f.describe = [member](const Component& c) {
    return DescribeField(static_cast<const C&>(c).*member);
  };
  return f;
}

template <class R, class... Args, class Call, std::size_t... I>
bool InvokeWith(Call&& call, [[maybe_unused]] std::span<const Value> args, Value* result,
                std::index_sequence<I...>) {
  std::tuple<std::remove_cvref_t<Args>...> converted;
  bool ok = (FromValue(args[I], std::get<I>(converted)) && ...);
  if (!ok) return false;
  if constexpr (std::is_void_v<R>) {
    call(std::get<I>(converted)...);
    if (result) *result = Value();
  } else {
    R r = call(std::get<I>(converted)...);
    if (result) *result = ToValue(r);
  }
  return true;
}

template <class C, class R, class... Args>
OpInfo MakeOp(std::string name, R (C::*fn)(Args...)) {
  OpInfo op;
  op.name = std::move(name);
  op.arity = sizeof...(Args);
  op.invoke = [fn](Component& c, std::span<const Value> args, Value* result) {
    if (args.size() != sizeof...(Args)) return false;
    auto call = [&](auto&&... a) -> R { return (static_cast<C&>(c).*fn)(a...); };
    return InvokeWith<R, Args...>(call, args, result, std::index_sequence_for<Args...>{});
  };
  return op;
}

template <class C, class R, class... Args>
OpInfo MakeOp(std::string name, R (C::*fn)(Args...) const) {
  OpInfo op;
  op.name = std::move(name);
  op.arity = sizeof...(Args);
  op.invoke = [fn](Component& c, std::span<const Value> args, Value* result) {
    if (args.size() != sizeof...(Args)) return false;
    auto call = [&](auto&&... a) -> R { return (static_cast<const C&>(c).*fn)(a...); };
    return InvokeWith<R, Args...>(call, args, result, std::index_sequence_for<Args...>{});
  };
  return op;
}

template <class C>
std::function<std::unique_ptr<Component>()> MakeFactory() {
  if constexpr (std::is_default_constructible_v<C>) {
    return [] { return std::unique_ptr<Component>(new C()); };
  } else {
    return nullptr;
  }
}

}  // namespace reflect
}  // namespace cg

// In the class body: the type, the copy used by templates, and access to the registry.
#define CG_COMPONENT(Class)                                 \
 public:                                                    \
  static const ::cg::TypeInfo& StaticType();                \
  const ::cg::TypeInfo& Type() const override {             \
    return StaticType();                                    \
  }                                                         \
  std::unique_ptr<::cg::Component> Clone() const override { \
    return std::make_unique<Class>(*this);                  \
  }                                                         \
                                                            \
 private:

// In one .cpp: the members, in declaration order. The class is found by name once its folder's
// list adds it to the TypeRegistry.
#define CG_REFLECT(Class, ...)                                                                   \
  const ::cg::TypeInfo& Class::StaticType() {                                                    \
    using Self [[maybe_unused]] = Class;                                                         \
    static const ::cg::TypeInfo info(#Class, ::cg::reflect::MakeFactory<Class>(), {__VA_ARGS__}, \
                                     ::cg::reflect::HooksLeftAtBase<Class>());                   \
    return info;                                                                                 \
  }

#define CG_FIELD(name) ::cg::reflect::MakeField(#name, &Self::name)
#define CG_OP(name) ::cg::reflect::MakeOp(#name, &Self::name)

// The name of an operation of Class, for a call by name (a button's click): the member must
// exist, or this does not compile; whether the class lists it is checked where it is bound.
#define CG_OP_NAME(Class, name) (static_cast<void>(&Class::name), #name)
