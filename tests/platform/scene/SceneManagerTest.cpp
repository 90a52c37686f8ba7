// SceneManagerTest.cpp -- background loading: progress, held activation, the swap.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"

namespace cg {
namespace {

// Drives scene loading one world step at a time and checks progress, the moment of the swap and
// the end of the old scene. RegisterSteps builds recipes whose steps each create one object
// carrying this behaviour, so the static counter tells how many old objects were destroyed. The
// manager must exist before a load is asked for, and the frames come from World::Step.
class Alive : public Behaviour {
  CG_COMPONENT(Alive)
 public:
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};
CG_REFLECT(Alive)

void RegisterSteps(const std::string& name, int steps) {
  SceneRegistry::Register(name, [name, steps] {
    SceneRecipe r;
    // Each step keeps its own copy of i, so the object names stay step0, step1 and so on when the
    // steps run later.
    for (int i = 0; i < steps; ++i)
      r.steps.push_back(
          [i](Scene& s) { s.CreateObject("step" + std::to_string(i)).AddComponent<Alive>(); });
    return r;
  });
}

TEST(SceneManager, ProgressClimbsToPointNineWhileActivationIsHeld) {
  RegisterSteps("Four", 4);
  RegisterSteps("Old", 1);
  World world;
  SceneManager manager(world);
  ASSERT_TRUE(manager.LoadSceneNow("Old"));
  // The counter is static, so it is zeroed just before the load under test.
  Alive::destroyed = 0;
  auto op = manager.LoadSceneAsync("Four");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    world.Step(0.02);
    seen.push_back(op->progress);
  }
  // One step runs per frame and each is worth 0.9 / 4 = 0.225; after the fourth, progress waits at
  // 0.9.
  std::vector<float> want = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(seen[i], want[i], 1e-6f);
  EXPECT_EQ(manager.activeSceneName(), "Old");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(Alive::destroyed, 0);

  op->allowSceneActivation = true;
  world.Step(0.02);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(manager.activeSceneName(), "Four");
  EXPECT_EQ(Alive::destroyed, 1) << "the old scene's behaviours end with it";
  EXPECT_NE(world.activeScene()->Find("step3"), nullptr);
  EXPECT_EQ(Time::time(), 0.0f) << "game time restarts with the scene";
}

TEST(SceneManager, UnknownSceneIsAnErrorNotACrash) {
  World world;
  SceneManager manager(world);
  EXPECT_FALSE(manager.LoadSceneAsync("NoSuchScene"));
  EXPECT_FALSE(manager.LoadSceneNow("NoSuchScene"));
}

TEST(SceneManager, LoadSceneSwapsAtTheEndOfTheFrame) {
  RegisterSteps("Three", 3);
  World world;
  SceneManager manager(world);
  world.CreateActiveScene("Start");
  EXPECT_TRUE(SceneLoading::LoadScene("Three"));
  // The request alone swaps nothing; the next Step does.
  EXPECT_EQ(SceneLoading::ActiveSceneName(), "Start");
  world.Step(0.02);
  EXPECT_EQ(SceneLoading::ActiveSceneName(), "Three");
  SceneLoading::Quit();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace cg
