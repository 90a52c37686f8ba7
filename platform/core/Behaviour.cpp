// Behaviour.cpp -- routine helpers and unregistration of a behaviour.
#include "platform/core/Behaviour.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {

// Passes routine calls and unregistration to the scene of the owning object, so the routine calls
// need an attached behaviour. Invoke builds on StartRoutine with a small coroutine that waits,
// then calls the operation by name.
Behaviour::~Behaviour() {
  if (registered_) gameObject().scene().Unregister(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return gameObject().scene().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
  handle.Stop();
  handle = RoutineHandle();
}

void Behaviour::StopAllRoutines() {
  gameObject().scene().StopRoutinesOf(*this);
}

namespace {
// The coroutine outlives the call to Invoke, so it owns its copy of the name.
Routine CallLater(Behaviour* self, std::string op, float delay) {
  if (delay > 0.0f)
    co_await WaitForSeconds{delay};
  else
    co_await NextFrame{};
  if (!self->Call(op)) Log::Warning("Invoke: no operation " + op + " on " + self->Type().name());
}
}  // namespace

void Behaviour::Invoke(std::string_view op, float delay) {
  StartRoutine(CallLater(this, std::string(op), delay));
}

}  // namespace cg
