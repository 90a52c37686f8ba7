// FrameTest.cpp -- hook order, time and time scale, physics steps and routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

// Steps a World and checks what its behaviours, routines and listeners did, through a shared trace
// of hook names and through counters. Tracer writes to the vector g_trace points at, which the
// fixture sets in SetUp and clears in TearDown, so behaviours need no link to the test.
// RoutineHost supplies routines that wait on game time, real time or the next frame. Thrower and
// ThrowingListener fail on purpose, to show that one failure does not stop the frame.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
  // The pointer is null once TearDown has run, while the fixture's world is destroyed later and
  // may still call OnDestroy.
  if (g_trace) g_trace->push_back(s);
}

class Tracer : public Behaviour {
  CG_COMPONENT(Tracer)
 public:
  std::string tag = "t";
  // Counted rather than traced, so the number of physics steps in a frame does not disturb the
  // expected hook order.
  int fixedSteps = 0;
  void Awake() override { Trace(tag + ".Awake"); }
  void Start() override { Trace(tag + ".Start"); }
  void Update() override { Trace(tag + ".Update"); }
  void FixedUpdate() override { ++fixedSteps; }
  void LateUpdate() override { Trace(tag + ".LateUpdate"); }
  void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};
CG_REFLECT(Tracer, CG_FIELD(tag))

class RoutineHost : public Behaviour {
  CG_COMPONENT(RoutineHost)
 public:
  int gameTicks = 0;
  int realTicks = 0;
  int steps = 0;
  void Ping() { Trace("Ping"); }
  Routine GameSeconds() {
    co_await WaitForSeconds{1.0f};
    ++gameTicks;
  }
  Routine RealSeconds() {
    co_await WaitForSecondsRealtime{1.0f};
    ++realTicks;
  }
  Routine Counter() {
    // Never ends by itself: it runs until its handle is stopped or its owner is deactivated or
    // destroyed. Counting before the wait makes steps 1 as soon as it starts.
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
};
// Ping is registered here because Invoke asks for it by name, as a string.
CG_REFLECT(RoutineHost, CG_OP(Ping))

// Throws from the hook named in `throwIn`, every time it is called.
class Thrower : public Behaviour {
  CG_COMPONENT(Thrower)
 public:
  std::string throwIn;
  int calls = 0;
  void Awake() override { Hook("Awake"); }
  void Start() override { Hook("Start"); }
  void Update() override { Hook("Update"); }
  void FixedUpdate() override { Hook("FixedUpdate"); }
  void LateUpdate() override { Hook("LateUpdate"); }

 private:
  void Hook(const std::string& name) {
    if (name != throwIn) return;
    // Counted before the throw, since nothing after it runs.
    ++calls;
    throw std::runtime_error("boom in " + name);
  }
};
CG_REFLECT(Thrower, CG_FIELD(throwIn))

struct FrameFixture : ::testing::Test {
  std::vector<std::string> trace;
  World world;
  Scene& scene = world.CreateActiveScene("Test");
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
};

TEST_F(FrameFixture, HooksRunInFrameOrderAndCreationOrder) {
  auto& a = scene.CreateObject("A").AddComponent<Tracer>();
  a.tag = "a";
  auto& b = scene.CreateObject("B").AddComponent<Tracer>();
  b.tag = "b";
  trace.clear();  // Awake ran at creation, before the tags were set
  world.Step(0.02);
  // Grouped by hook, not by object: both behaviours start before either updates, and both update
  // before either runs LateUpdate.
  std::vector<std::string> want = {"a.Start",  "b.Start",      "a.Update",
                                   "b.Update", "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(trace, want);
}

TEST_F(FrameFixture, TimeScaleFreezesGameTimeAndPhysicsButNotRealTime) {
  auto& t = scene.CreateObject("A").AddComponent<Tracer>();
  world.Step(0.1);  // Start; this frame's 5 steps ran before Start
  world.Step(0.1);
  // 0.1 s holds five physics steps of 0.02 s, all from the second frame.
  EXPECT_EQ(t.fixedSteps, 5);
  EXPECT_NEAR(Time::time(), 0.2f, 1e-5f);
  Time::SetTimeScale(0);
  world.Step(0.1);
  EXPECT_EQ(t.fixedSteps, 5);
  EXPECT_NEAR(Time::time(), 0.2f, 1e-5f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
  // Three steps of 0.1 s, the frozen one included, while game time stays at 0.2.
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3f, 1e-5f);
  Time::SetTimeScale(1);
  world.Step(5.0);
  EXPECT_NEAR(Time::deltaTime(), 0.333f, 1e-5f) << "a long frame is clamped";
}

TEST_F(FrameFixture, GameSecondWaitsFreezeWhilePausedRealTimeWaitsDoNot) {
  auto& h = scene.CreateObject("H").AddComponent<RoutineHost>();
  h.StartRoutine(h.GameSeconds());
  h.StartRoutine(h.RealSeconds());
  Time::SetTimeScale(0);
  // 60 steps of 0.05 s are 3 s of real time, enough for the real-time wait to finish, while game
  // time does not move.
  for (int i = 0; i < 60; ++i)
    world.Step(0.05);
  EXPECT_EQ(h.gameTicks, 0);
  EXPECT_EQ(h.realTicks, 1);
  Time::SetTimeScale(1);
  // 21 steps make 1.05 s, one step more than the wait needs, so float rounding cannot leave it
  // just short.
  for (int i = 0; i < 21; ++i)
    world.Step(0.05);
  EXPECT_EQ(h.gameTicks, 1);
}

TEST_F(FrameFixture, RoutinesStopByHandleAndDieWithTheirObject) {
  GameObject& o = scene.CreateObject("H");
  auto& h = o.AddComponent<RoutineHost>();
  RoutineHandle handle = h.StartRoutine(h.Counter());
  EXPECT_EQ(h.steps, 1) << "runs at once up to its first wait";
  world.Step(0.02);
  world.Step(0.02);
  // One count from the start and one for each of the two frames.
  EXPECT_EQ(h.steps, 3);
  h.StopRoutine(handle);
  world.Step(0.02);
  EXPECT_EQ(h.steps, 3);
  EXPECT_TRUE(handle.done());

  auto& h2 = scene.CreateObject("H2").AddComponent<RoutineHost>();
  RoutineHandle second = h2.StartRoutine(h2.Counter());
  o.SetActive(false);  // unrelated object
  // Deferred: the routine ends with its object in the step below, not in this call.
  scene.Destroy(&h2.gameObject());
  world.Step(0.02);
  EXPECT_TRUE(second.done());
  world.Step(0.02);  // nothing left to resume, nothing dangling
}

TEST_F(FrameFixture, DeactivatingTheOwnerStopsItsRoutines) {
  GameObject& o = scene.CreateObject("H");
  auto& h = o.AddComponent<RoutineHost>();
  RoutineHandle handle = h.StartRoutine(h.Counter());
  o.SetActive(false);
  world.Step(0.02);
  EXPECT_TRUE(handle.done());
  // Still the count from the start: the routine was stopped before its first resume.
  EXPECT_EQ(h.steps, 1);
}

TEST_F(FrameFixture, AwaitingAnotherRoutineAndAFuture) {
  auto& h = scene.CreateObject("H").AddComponent<RoutineHost>();
  Future<int> answer;
  int got = 0;
  bool afterChild = false;
  RoutineHandle child = h.StartRoutine(h.GameSeconds());
  // Takes its inputs as parameters, not captures: a coroutine copies parameters into its own
  // frame, while captures stay in the lambda object. The copied Future still sees the later
  // Complete on answer, and the two pointers need their targets alive until the routine ends.
  auto waiter = [](RoutineHandle c, Future<int> f, int* out, bool* flag) -> Routine {
    co_await c;
    *flag = true;
    *out = co_await f;
  };
  h.StartRoutine(waiter(child, answer, &got, &afterChild));
  // 0.5 s in, the child's 1 s wait is half done; the 12 steps further down bring the total to 1.1
  // s.
  for (int i = 0; i < 10; ++i)
    world.Step(0.05);
  EXPECT_FALSE(afterChild);
  for (int i = 0; i < 12; ++i)
    world.Step(0.05);
  EXPECT_TRUE(afterChild);
  // The waiter is past the child but now held by the future, which has no value yet.
  EXPECT_EQ(got, 0);
  answer.Complete(42);
  world.Step(0.05);
  EXPECT_EQ(got, 42);
}

TEST_F(FrameFixture, InvokeWithZeroDelayRunsOnTheNextFrame) {
  auto& h = scene.CreateObject("H").AddComponent<RoutineHost>();
  world.Step(0.02);
  trace.clear();
  h.Invoke("Ping", 0);
  // Even with no delay, the method does not run inside the Invoke call.
  EXPECT_TRUE(trace.empty());
  world.Step(0.02);
  EXPECT_EQ(trace, std::vector<std::string>{"Ping"});
}

TEST_F(FrameFixture, ObjectsCreatedDuringUpdateStartNextFrame) {
  auto& a = scene.CreateObject("A").AddComponent<Tracer>();
  a.tag = "a";
  world.Step(0.02);
  trace.clear();
  auto& late = scene.CreateObject("Late").AddComponent<Tracer>();
  late.tag = "late";
  // Drops the new object's Awake, which ran when the component was added, so the trace begins with
  // the next frame.
  trace.clear();
  world.Step(0.02);
  // The start pass comes before the updates, so the new object's Start precedes even the older
  // object's Update.
  EXPECT_EQ(trace.front(), "late.Start");
  scene.Destroy(&late.gameObject());
  world.Step(0.02);
  EXPECT_EQ(trace.back(), "late.OnDestroy");
}

TEST_F(FrameFixture, AHookThatThrowsDisablesItsBehaviourAndTheFrameGoesOn) {
  for (const char* hook : {"Awake", "Start", "Update", "FixedUpdate", "LateUpdate"}) {
    SCOPED_TRACE(hook);
    // A fresh world for each hook, so a disabled Thrower does not carry over; the trace is still
    // the fixture's and is cleared below.
    World w;
    Scene& s = w.CreateActiveScene("Throw");
    LogCapture log;
    // Inactive while the hook is chosen, so Awake runs with it set.
    GameObject& holder = s.CreateObject("Holder");
    holder.SetActive(false);
    auto& thrower = holder.AddComponent<Thrower>();
    thrower.throwIn = hook;
    // In the Awake case the throw happens here, outside Step, and must be caught here as well.
    holder.SetActive(true);
    auto& after = s.CreateObject("After").AddComponent<Tracer>();
    trace.clear();
    for (int i = 0; i < 3; ++i)
      w.Step(0.02);

    EXPECT_EQ(thrower.calls, 1) << "disabled after the first throw";
    EXPECT_FALSE(thrower.enabled);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(hook) +
                                                  " of Thrower on Holder threw: boom in " + hook +
                                                  "; the behaviour is disabled"));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "t.Update"), 3) << "the others tick on";
    EXPECT_EQ(after.fixedSteps, 2);  // the first frame's step ran before Start
  }
}

struct ThrowingListener : FrameListener {
  int calls = 0;
  void OnBeforeRender(World&) override {
    ++calls;
    throw std::runtime_error("listener boom");
  }
};

TEST_F(FrameFixture, AFrameListenerThatThrowsIsRemovedAndTheFrameGoesOn) {
  ThrowingListener listener;
  world.AddListener(&listener);
  auto& t = scene.CreateObject("A").AddComponent<Tracer>();
  LogCapture log;
  world.Step(0.02);
  world.Step(0.02);
  // Two frames but one call: the listener is dropped after its first throw.
  EXPECT_EQ(listener.calls, 1);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "OnBeforeRender of a frame listener threw: listener boom"));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "t.Update"), 2);
  EXPECT_TRUE(t.enabled);
  // Already removed by the world, so this second removal has to be harmless. The listener is a
  // local, and the fixture's world outlives it.
  world.RemoveListener(&listener);
}

}  // namespace
}  // namespace cg
