// TransformCacheTest.cpp -- kept world values of transforms always equal a fresh derivation
// from the local values, bit for bit, through every way of changing a chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

// The derivation from local values alone, kept nowhere.
Vector3 FreshPoint(const Transform& t, Vector3 local) {
  // Scales, then rotates, then moves the point into the parent's space. The recursion repeats this
  // one level up until a transform has no parent, where the result is the world point.
  Vector3 inParent = t.localPosition + t.localRotation * Vector3::Scale(t.localScale, local);
  const Transform* p = t.parent();
  return p ? FreshPoint(*p, inParent) : inParent;
}
Vector3 FreshPosition(const Transform& t) {
  const Transform* p = t.parent();
  // A transform's own rotation and scale do not move its own origin, so the climb starts from the
  // local position in the parent's space.
  return p ? FreshPoint(*p, t.localPosition) : t.localPosition.value();
}
Quaternion FreshRotation(const Transform& t) {
  const Transform* p = t.parent();
  // The parent's rotation stands on the left; quaternion products depend on order, so swapping the
  // two would give another rotation.
  return p ? FreshRotation(*p) * t.localRotation : t.localRotation.value();
}
Vector3 FreshScale(const Transform& t) {
  const Transform* p = t.parent();
  // Multiplied axis by axis down the chain, with rotations left out: a root scale of 2 on x and a
  // child scale of 0.5 give 1.
  return p ? Vector3::Scale(FreshScale(*p), t.localScale) : t.localScale.value();
}

struct TransformCacheTest : ::testing::Test {
  World world;
  Scene& scene = world.CreateActiveScene("Test");

  // Every object of the scene, its kept values against fresh ones.
  void ExpectFresh(const std::string& when) {
    SCOPED_TRACE(when);
    // An explicit stack visits the tree. An object is read before its children are pushed, so
    // parents are read ahead of their descendants.
    std::vector<const GameObject*> stack;
    for (const auto& r : scene.roots())
      stack.push_back(r.get());
    while (!stack.empty()) {
      const GameObject* g = stack.back();
      stack.pop_back();
      SCOPED_TRACE(g->path());
      const Transform& t = g->transform();
      // EXPECT_EQ takes no tolerance, so the Fresh functions must apply the same operations in the
      // same order as the transform; another grouping could differ in the last bits.
      EXPECT_EQ(t.position(), FreshPosition(t));
      EXPECT_EQ(t.rotation(), FreshRotation(t));
      EXPECT_EQ(t.lossyScale(), FreshScale(t));
      for (const auto& c : g->children())
        stack.push_back(c.get());
    }
  }
};

TEST_F(TransformCacheTest, KeptWorldValuesFollowEveryChangeOfTheChain) {
  GameObject& root = scene.CreateObject("Root");
  GameObject& mid = root.AddChild("Mid");
  GameObject& leaf = mid.AddChild("Leaf");
  GameObject& other = scene.CreateObject("Other");
  root.transform().localPosition = {10, 2, -3};
  root.transform().localRotation = Quaternion::Euler(10, 35, 5);
  root.transform().localScale = {2, 1.5f, 0.5f};
  mid.transform().localPosition = {0.3f, 7, 1};
  mid.transform().localRotation = Quaternion::AngleAxis(33, Vector3(1, 2, 3));
  leaf.transform().localPosition = {1, 1, 1};
  other.transform().localPosition = {-50, 0, 9};
  other.transform().localRotation = Quaternion::Euler(0, 90, 0);
  ExpectFresh("built");
  // Nothing changed since the last call, so this pass checks the values as they stand after being
  // read once.
  ExpectFresh("read twice");

  const Vector3 leafBefore = leaf.transform().position();
  // Only the root's local value is written, but what Mid and Leaf keep depends on it, so the
  // change has to reach two levels down.
  root.transform().localPosition += Vector3(1, 0, 0);
  EXPECT_NE(leaf.transform().position(), leafBefore) << "a grandparent's move reaches the leaf";
  ExpectFresh("root moved by +=");
  root.transform().Rotate(Vector3(0, 15, 0));
  ExpectFresh("root turned about its own axis");
  mid.transform().SetPositionAndRotation({4, 5, 6}, Quaternion::Euler(0, 0, 30));
  ExpectFresh("mid placed in the world");
  root.transform().localScale *= 2.0f;
  ExpectFresh("root scaled by *=");
  leaf.transform().LookAt({100, 0, 0});
  leaf.transform().Translate({0, 1, 0}, Space::World);
  ExpectFresh("leaf turned and moved");

  // With false the local values stay and the world pose changes with the new parent. The default
  // used below does the opposite and rewrites the local values.
  mid.SetParent(&other, false);
  ExpectFresh("mid reparented keeping its local values");
  mid.SetParent(&root);
  ExpectFresh("mid reparented keeping its world pose");
  mid.SetParent(nullptr);
  ExpectFresh("mid at the root");
  mid.SetParent(&root);

  GameObject& copy = scene.Instantiate(mid, &other);
  ExpectFresh("a copy under another parent");
  const Vector3 copyLeaf = copy.FindChild("Leaf")->transform().position();
  mid.transform().localPosition = {9, 9, 9};
  EXPECT_EQ(copy.FindChild("Leaf")->transform().position(), copyLeaf)
      << "the copy keeps its own values";
  // The copy hangs under Other, so this turn must move the copy's leaf although none of its own
  // local values changed.
  other.transform().localRotation = Quaternion::Euler(0, 45, 0);
  EXPECT_NE(copy.FindChild("Leaf")->transform().position(), copyLeaf);
  ExpectFresh("the original and the copy's parent changed");
  GameObject& rootCopy = scene.Instantiate(leaf);
  // Leaf's local position is relative to Mid, so a copy without a parent needs new local values to
  // stand at the same world point.
  EXPECT_EQ(rootCopy.transform().position(), leaf.transform().position())
      << "a copy at the root stands where the original stands";
  ExpectFresh("a copy at the root");

  // A local value read out is a plain value: changing it moves nothing.
  Vector3 value = leaf.transform().localPosition;
  const Vector3 leafNow = leaf.transform().position();
  value = Vector3(1000, 1000, 1000);
  EXPECT_EQ(leaf.transform().position(), leafNow);
  ExpectFresh("a copied local value changed");

  scene.Destroy(&mid);
  world.Step(0.02);
  ExpectFresh("mid destroyed");
}

// The one write the transform could not see, a member of a local value, does not compile; whole
// values and the arithmetic on them do.
template <class T>
concept WritesALocalMember = requires(T& t) {
  // Never executed: a requires expression only asks whether the line would compile for T. Because
  // T is a template parameter, a line that does not compile makes the concept false instead of
  // stopping the build.
  t.localPosition.x = 5.0f;
};
template <class T>
concept WritesALocalMemberThroughArrow = requires(T& t) {
  t.localPosition->x = 5.0f;
};
template <class T>
concept WritesAWholeLocal = requires(T& t, Vector3 v, Quaternion q) {
  t.localPosition = v;
  t.localPosition += v;
  t.localRotation = t.localRotation * q;
  t.localScale *= 2.0f;
};
static_assert(!WritesALocalMember<Transform>);
static_assert(!WritesALocalMemberThroughArrow<Transform>);
// Keeps the two asserts above meaningful: they would also hold if the local values could not be
// written at all.
static_assert(WritesAWholeLocal<Transform>);

}  // namespace
}  // namespace cg
