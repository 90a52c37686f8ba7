// Routine.cpp -- the life of a routine's coroutine frame.
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace cg {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends; the game goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an exception");
  }
}

void RoutineState::Finish() {
  done = true;
  if (running || !handle) return;  // Scene::Resume destroys it once resume() returns
  handle.destroy();
  handle = {};
}

void RoutineHandle::Stop() {
  if (state_ && !state_->done) state_->Finish();
}

namespace routine_detail {
double GameTimeNow() {
  return World::Current().time().time;
}
double RealTimeNow() {
  return World::Current().time().realtimeSinceStartup;
}
std::int64_t FrameNow() {
  return World::Current().time().frameCount;
}
}  // namespace routine_detail

}  // namespace cg
