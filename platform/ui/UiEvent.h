// UiEvent.h -- the click/value events of widgets: runtime listeners and by-name calls.
//
// Runtime listeners (AddListener) are code and are NOT copied when a widget is copied as part
// of a template (a lambda's captures cannot be redirected to the copy): hook them up on the copy.
// By-name calls (AddPersistentListener: a component and the name of one of its operations) are
// copied, and a target inside the copied subtree is redirected to the copy's own component. A
// by-name call to an operation the target does not offer is refused with an error when it is
// bound, that is when the scene is built, instead of doing nothing at every click.
#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace cg {

struct PersistentCall {
  Ref<Component> target;
  std::string op;  // an operation of the target's class, taking the event's arguments or none
};

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& o) : persistent_(o.persistent_) {}
  UiEvent& operator=(const UiEvent& o) {
    persistent_ = o.persistent_;
    return *this;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  // Runtime listeners only; by-name calls stay, since they belong to the scene's wiring.
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // False (and an error logged) when `target` is missing or its class has no operation `op`
  // taking no arguments or the event's.
  bool AddPersistentListener(Component* target, std::string op) {
    if (!target) {
      Log::Error("UI event: no target to call " + op + " on");
      return false;
    }
    const OpInfo* info = target->Type().FindOp(op);
    if (!info || !TakesTheseArguments(*info)) {
      Log::Error("UI event: " + target->Type().name() +
                 (target->attached() ? " on " + target->gameObject().path() : std::string()) +
                 " has no operation " + op +
                 (info ? " taking " + std::to_string(sizeof...(Args)) + " arguments" : "") +
                 "; the binding is refused");
      return false;
    }
    persistent_.push_back({Ref<Component>(target), std::move(op)});
    return true;
  }
  void RemoveAllPersistentListeners() { persistent_.clear(); }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

  // By-name calls first (in order; a destroyed target is skipped), then runtime listeners in
  // the order they were added. A listener may add or remove listeners while it runs.
  // What a listener throws is logged and the next one runs; a behaviour called by name that
  // throws is disabled, as in the frame's hooks.
  void Invoke(Args... args) const {
    for (const PersistentCall& call : std::vector<PersistentCall>(persistent_)) {
      Component* c = call.target.get();
      if (!c) continue;
      Guarded(call.target, call.op, [&] {
        if constexpr (sizeof...(Args) == 0) {
          c->Call(call.op);
        } else {
          std::initializer_list<Value> values = {reflect::ToValue(args)...};
          if (!c->Call(call.op, values)) c->Call(call.op);
        }
      });
    }
    auto copy = listeners_;
    for (auto& l : copy)
      Guarded(Ref<Component>(), "a click or value listener", [&] { l.second(args...); });
  }

 private:
  // Invoke passes the event's arguments, or none when the operation takes none.
  static bool TakesTheseArguments(const OpInfo& op) {
    if constexpr (sizeof...(Args) == 0)
      return op.arity == 0;
    else
      return op.arity == 0 || op.arity == sizeof...(Args);
  }

  template <class F>
  static void Guarded(const Ref<Component>& target, const std::string& what, F&& f) {
    RunCatching(f, [&](std::string_view error) {
      if (!target) {
        Log::Error("UI event: " + what + " threw: " + std::string(error));
        return;
      }
      auto* b = dynamic_cast<Behaviour*>(target.get());
      Log::Error("UI event: " + target->Type().name() + "." + what + " on " +
                 target->gameObject().path() + " threw: " + std::string(error) +
                 (b ? "; the behaviour is disabled" : ""));
      if (b) b->enabled = false;
    });
  }

  std::vector<PersistentCall> persistent_;
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

namespace reflect {
// A reflection entry for a UiEvent member: no value by name, but its by-name call targets are
// redirected when a template is copied and show in dumps.
template <class C, class... Args>
FieldInfo MakeEventField(std::string name, UiEvent<Args...> C::*member) {
  FieldInfo f;
  f.name = std::move(name);
  f.get = [](const Component&) { return Value(); };
  f.set = [](Component&, const Value&) { return false; };
  f.remap = [member](Component& c, const RemapTable& t) {
    for (PersistentCall& call : (static_cast<C&>(c).*member).persistentCalls())
      Remap(call.target, t);
  };
  f.describe = [member](const Component& c) {
    const auto& e = static_cast<const C&>(c).*member;
    std::string s = "[";
    bool first = true;
    for (const PersistentCall& call : e.persistentCalls()) {
      s += (first ? "" : ", ") + DescribeObject(call.target.get()) + "." + call.op;
      first = false;
    }
    return s + "] + " + std::to_string(e.listenerCount()) + " listeners";
  };
  return f;
}
}  // namespace reflect

}  // namespace cg

// In CG_REFLECT lists, for UiEvent members.
#define CG_EVENT(name) ::cg::reflect::MakeEventField(#name, &Self::name)
