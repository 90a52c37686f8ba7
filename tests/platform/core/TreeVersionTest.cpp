// TreeVersionTest.cpp -- the tree's version moves on for every change of its shape, and only
// for those, so what a service keeps in hierarchy order is never stale and rarely rebuilt.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace cg {
namespace {

class Plain : public Behaviour {
  CG_COMPONENT(Plain)
};
CG_REFLECT(Plain)

TEST(TreeVersion, MovesOnForShapeChangesOnly) {
  World world;
  Scene& scene = world.CreateActiveScene("Tree");
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  Plain& plain = a.AddComponent<Plain>();
  struct Case {
    const char* what;
    std::function<void()> make;
    bool moves;
  } cases[] = {
      {"an object made", [&] { scene.CreateObject("c"); }, true},
      {"a child made", [&] { b.AddChild("d"); }, true},
      {"a new parent", [&] { b.SetParent(&a); }, true},
      {"the same parent again", [&] { b.SetParent(&a); }, false},
      {"a component added", [&] { b.AddComponent<Plain>(); }, true},
      {"a component destroyed",
       [&] {
         scene.Destroy(b.GetComponent<Plain>());
         world.Step(0.02);
       },
       true},
      {"an object destroyed", [&] { scene.DestroyImmediate(scene.Find("c")); }, true},
      {"an object hidden", [&] { a.SetActive(false); }, false},
      {"a behaviour switched off", [&] { plain.enabled = false; }, false},
      {"a rename", [&] { a.SetName("e"); }, false},
      {"a move in space",
       [&] {
         a.transform().SetPosition({1, 2, 3});
       },
       false},
  };
  for (const Case& c : cases) {
    std::uint64_t before = GameObject::treeVersion();
    c.make();
    EXPECT_EQ(GameObject::treeVersion() != before, c.moves) << c.what;
  }
}

}  // namespace
}  // namespace cg
