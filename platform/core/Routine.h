// Routine.h -- timed routines as C++20 coroutines.
//
// A behaviour starts one with StartRoutine(SomeRoutine()) and may keep the handle to stop it.
// The body runs at once up to its first co_await; later it resumes in the frame's routine
// phase (after Update). It dies with its behaviour's object, and also when that object is
// deactivated.
//
//   Routine Fader::FadeOut() {
//     while (alpha > 0) { alpha -= Time::deltaTime(); co_await NextFrame{}; }
//     co_await WaitForSeconds{2.0f};   // game time: frozen while the time scale is 0
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Object.h"

namespace cg {

class Behaviour;
struct RoutineState;

// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { NextFrame, GameTime, RealTime, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0.0;               // GameTime / RealTime: resume once the clock reaches this
  std::function<bool()> condition;  // Condition: resume once it returns true
  std::int64_t frame = 0;           // the frame in which it began to wait
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::shared_ptr<RoutineState> state;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Shared by the scheduler and every handle to one routine.
struct RoutineState {
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  bool done = false;     // finished, stopped, or killed with its owner
  bool running = false;  // inside resume(): destruction waits until it returns
  void Finish();
};

// A started routine. Empty handles are fine to stop and count as done.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const { return !state_ || state_->done; }
  bool valid() const { return static_cast<bool>(state_); }
  explicit operator bool() const { return valid(); }
  void Stop();
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace routine_detail {
double GameTimeNow();
double RealTimeNow();
std::int64_t FrameNow();
template <class Promise>
void Suspend(std::coroutine_handle<Promise> h, RoutineWait wait) {
  wait.frame = FrameNow();
  h.promise().wait = std::move(wait);
}
}  // namespace routine_detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { routine_detail::Suspend(h, {}); }
  void await_resume() const noexcept {}
};

// Seconds of game time: stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(
        h, {RoutineWait::Kind::GameTime, routine_detail::GameTimeNow() + seconds, nullptr});
  }
  void await_resume() const noexcept {}
};

// Seconds of real time: runs on while paused.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(
        h, {RoutineWait::Kind::RealTime, routine_detail::RealTimeNow() + seconds, nullptr});
  }
  void await_resume() const noexcept {}
};

// Resumes on the first routine phase in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(h, {RoutineWait::Kind::Condition, 0.0, condition});
  }
  void await_resume() const noexcept {}
};

// Waits for another routine to finish (or be stopped).
inline auto operator co_await(RoutineHandle other) {
  struct Awaiter {
    RoutineHandle other;
    bool await_ready() const { return other.done(); }
    void await_suspend(Routine::Handle h) const {
      routine_detail::Suspend(
          h, {RoutineWait::Kind::Condition, 0.0, [o = other] { return o.done(); }});
    }
    void await_resume() const noexcept {}
  };
  return Awaiter{std::move(other)};
}

// A result that a service completes later on the main thread (an HTTP answer, say).
// `co_await future` resumes in the first routine phase after Complete() and yields the value.
template <class T>
class Future {
 public:
  Future() : state_(std::make_shared<std::optional<T>>()) {}
  void Complete(T value) const { *state_ = std::move(value); }
  bool ready() const { return state_->has_value(); }
  const T& value() const { return **state_; }

  bool await_ready() const { return ready(); }
  void await_suspend(Routine::Handle h) const {
    routine_detail::Suspend(
        h, {RoutineWait::Kind::Condition, 0.0, [s = state_] { return s->has_value(); }});
  }
  T await_resume() const { return **state_; }

 private:
  std::shared_ptr<std::optional<T>> state_;
};

}  // namespace cg
