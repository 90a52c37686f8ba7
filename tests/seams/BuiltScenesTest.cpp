// BuiltScenesTest.cpp -- every scene of the game, built as the program builds it, against the
// names its code reaches it by.
//
// The scene builders and the behaviours meet by name: the classes on the objects are found by
// class name, so each must be registered under its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"
#include "scenes/AllTypes.h"
#include "scenes/Scenes.h"

namespace cg_test {
namespace {

using namespace cg;

// One scene built into its own world; the errors logged while it was built.
struct BuiltScene {
  TempFolder data{"cg-built-scenes", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  SceneManager scenes{world};
  Scene* scene = nullptr;
  std::vector<std::string> errors;

  explicit BuiltScene(const std::string& name) {
    LogCapture log;
    EXPECT_TRUE(scenes.LoadSceneNow(name)) << name;
    scene = world.activeScene();
    for (const LogLine& line : log.lines())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
  }
};

std::vector<std::string> AllSceneNames() {
  RegisterAllTypes();
  RegisterAllScenes();
  return SceneRegistry::Names();
}

// Every object of the scene, inactive ones and templates too, parents first.
void EachObject(const Scene& scene, const std::function<void(const GameObject&)>& visit) {
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    visit(o);
    for (const auto& child : o.children())
      walk(*child);
  };
  for (const auto& root : scene.roots())
    walk(*root);
}

TEST(BuiltScenes, EveryClassOnTheScenesObjectsIsRegisteredUnderItsName) {
  ::setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);  // no server answers
  for (const std::string& name : AllSceneNames()) {
    SCOPED_TRACE(name);
    BuiltScene built(name);
    ASSERT_NE(built.scene, nullptr);
    EachObject(*built.scene, [](const GameObject& o) {
      for (const auto& c : o.components())
        EXPECT_EQ(TypeRegistry::Find(c->Type().name()), &c->Type())
            << c->Type().name() << " on " << o.path();
    });
  }
  ::unsetenv("CAPITALGUARD_SERVER_URL");
}

}  // namespace
}  // namespace cg_test
