// HookSkipTest.cpp -- which hooks a class leaves at the base version is read from the class, so
// a behaviour that calls the base version from its override still ticks.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

class OnlyUpdates : public Behaviour {
  CG_COMPONENT(OnlyUpdates)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
CG_REFLECT(OnlyUpdates, CG_FIELD(updates))

// An override that also runs the base version, as a subclass of any engine's behaviour might.
class CallsBase : public Behaviour {
  CG_COMPONENT(CallsBase)
 public:
  int updates = 0;
  int lateUpdates = 0;
  void Update() override {
    Behaviour::Update();
    ++updates;
  }
  void LateUpdate() override {
    Behaviour::LateUpdate();
    ++lateUpdates;
  }
};
CG_REFLECT(CallsBase, CG_FIELD(updates), CG_FIELD(lateUpdates))

// Inherits its Update from a class of ours: that one is not the base version either.
class InheritsUpdate : public OnlyUpdates {
  CG_COMPONENT(InheritsUpdate)
};
CG_REFLECT(InheritsUpdate)

TEST(HookSkip, TheTypeRecordNamesTheHooksLeftAtTheBase) {
  EXPECT_EQ(OnlyUpdates::StaticType().hooksAtBase(), kHookFixedUpdate | kHookLateUpdate);
  EXPECT_EQ(CallsBase::StaticType().hooksAtBase(), kHookFixedUpdate);
  EXPECT_EQ(InheritsUpdate::StaticType().hooksAtBase(), kHookFixedUpdate | kHookLateUpdate);
}

TEST(HookSkip, AnOverrideThatCallsTheBaseKeepsTicking) {
  World world;
  Scene& scene = world.CreateActiveScene("Hooks");
  auto& calls = scene.CreateObject("A").AddComponent<CallsBase>();
  auto& inherits = scene.CreateObject("B").AddComponent<InheritsUpdate>();
  for (int i = 0; i < 5; ++i)
    world.Step(0.02);
  EXPECT_EQ(calls.updates, 5);
  EXPECT_EQ(calls.lateUpdates, 5);
  EXPECT_EQ(inherits.updates, 5);
}

}  // namespace
}  // namespace cg
