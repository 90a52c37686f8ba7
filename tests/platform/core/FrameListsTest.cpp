// FrameListsTest.cpp -- the passes visit only the behaviours that tick, in creation order, and
// see every enable, activation and destroy as it happens (the sanitizer build also checks the
// lists against every behaviour's state once a frame).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

std::vector<std::string>* g_listTrace = nullptr;

// Traces its hooks; `onUpdate` runs inside its Update, after the trace.
class Hooked : public Behaviour {
  CG_COMPONENT(Hooked)
 public:
  std::string tag = "h";
  std::function<void()> onUpdate;
  void Awake() override { Trace("Awake"); }
  void Start() override { Trace("Start"); }
  void Update() override {
    Trace("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Trace("LateUpdate"); }
  void OnDestroy() override { Trace("OnDestroy"); }

 private:
  void Trace(const char* hook) {
    if (g_listTrace) g_listTrace->push_back(tag + "." + hook);
  }
};
CG_REFLECT(Hooked, CG_FIELD(tag))

// A class that overrides no per-frame hook: in no pass at all.
class Quiet : public Behaviour {
  CG_COMPONENT(Quiet)
};
CG_REFLECT(Quiet)

class QuietChild : public Quiet {
  CG_COMPONENT(QuietChild)
};
CG_REFLECT(QuietChild)

struct FrameListsFixture : ::testing::Test {
  std::vector<std::string> trace;
  World world;
  Scene& scene = world.CreateActiveScene("Test");
  void SetUp() override { g_listTrace = &trace; }
  void TearDown() override { g_listTrace = nullptr; }
  Hooked& Add(const char* tag, GameObject* parent = nullptr) {
    auto& h = scene.CreateObject(tag, parent).AddComponent<Hooked>();
    h.tag = tag;
    return h;
  }
  // Only the Update lines of one frame.
  std::vector<std::string> Updates() {
    trace.clear();
    world.Step(0.02);
    std::vector<std::string> out;
    for (const auto& s : trace)
      if (s.ends_with(".Update")) out.push_back(s);
    return out;
  }
};

TEST_F(FrameListsFixture, ChangesMadeDuringAPassAreSeenAsTheyHappen) {
  Hooked& a = Add("a");
  Hooked& b = Add("b");
  Hooked& c = Add("c");
  Hooked& d = Add("d");
  GameObject& shelf = scene.CreateObject("Shelf");
  shelf.SetActive(false);
  Hooked& e = Add("e", &shelf);  // never active yet: not even awake
  world.Step(0.02);
  c.enabled = false;
  d.gameObject().SetActive(false);
  EXPECT_EQ(Updates(), (std::vector<std::string>{"a.Update", "b.Update"}));

  // a, earlier in creation order, turns the others around within the same pass.
  a.onUpdate = [&] {
    b.enabled = false;
    c.enabled = true;
    d.gameObject().SetActive(true);
    shelf.SetActive(true);  // e wakes now; it starts in the next frame's start pass
  };
  trace.clear();
  world.Step(0.02);
  std::vector<std::string> want = {"a.Update",     "e.Awake",      "c.Update",    "d.Update",
                                   "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"};
  EXPECT_EQ(trace, want);
  a.onUpdate = nullptr;

  // A later behaviour turning off an earlier one is seen from the next pass on.
  d.onUpdate = [&] { a.enabled = false; };
  trace.clear();
  world.Step(0.02);
  want = {"e.Start",  "a.Update",     "c.Update",     "d.Update",
          "e.Update", "c.LateUpdate", "d.LateUpdate", "e.LateUpdate"};
  EXPECT_EQ(trace, want);
  EXPECT_TRUE(e.started());
}

TEST_F(FrameListsFixture, DeactivatedAndReactivatedObjectsTickAgainWithoutASecondStart) {
  GameObject& parent = scene.CreateObject("P");
  Hooked& first = Add("first", &parent);
  Hooked& later = Add("later");
  world.Step(0.02);
  parent.SetActive(false);
  EXPECT_EQ(Updates(), std::vector<std::string>{"later.Update"});
  first.enabled = false;  // disabled while inactive, enabled again before reactivation
  first.enabled = true;
  parent.SetActive(true);
  trace.clear();
  world.Step(0.02);
  std::vector<std::string> want = {"first.Update", "later.Update", "first.LateUpdate",
                                   "later.LateUpdate"};
  EXPECT_EQ(trace, want) << "no Awake or Start again, and creation order kept";
  // Moved under an inactive parent and back: the same.
  GameObject& off = scene.CreateObject("Off");
  off.SetActive(false);
  later.gameObject().SetParent(&off);
  EXPECT_EQ(Updates(), std::vector<std::string>{"first.Update"});
  later.gameObject().SetParent(nullptr);
  EXPECT_EQ(Updates(), (std::vector<std::string>{"first.Update", "later.Update"}));
}

TEST_F(FrameListsFixture, ABehaviourEnabledAndDestroyedInOneFrameTicksThatFrameOnly) {
  Hooked& a = Add("a");
  Hooked& b = Add("b");
  world.Step(0.02);
  b.enabled = false;
  Ref<Hooked> ref(&b);
  a.onUpdate = [&] {
    b.enabled = true;
    scene.Destroy(&b.gameObject());  // deferred to the end of this frame
  };
  trace.clear();
  world.Step(0.02);
  std::vector<std::string> want = {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                   "b.OnDestroy"};
  EXPECT_EQ(trace, want);
  EXPECT_FALSE(ref);
  a.onUpdate = nullptr;
  EXPECT_EQ(Updates(), std::vector<std::string>{"a.Update"});
}

TEST_F(FrameListsFixture, CreationOrderHoldsWhenTheListsAreCompacted) {
  // Enough destroyed at once that the creation-order list is compacted at the frame's end.
  std::vector<Hooked*> all;
  for (int i = 0; i < 100; ++i)
    all.push_back(&Add(("n" + std::to_string(i)).c_str()));
  scene.CreateObject("Q").AddComponent<Quiet>();
  world.Step(0.02);
  std::vector<std::string> kept;
  for (int i = 0; i < 100; ++i) {
    if (i % 10 == 3)
      kept.push_back(all[static_cast<std::size_t>(i)]->tag + ".Update");
    else
      scene.Destroy(&all[static_cast<std::size_t>(i)]->gameObject());
  }
  world.Step(0.02);
  EXPECT_EQ(scene.behaviourCount(), kept.size() + 1);
  EXPECT_EQ(Updates(), kept);
  Add("new");
  all[13]->gameObject().SetActive(false);
  world.Step(0.02);  // "new" starts
  kept.erase(kept.begin() + 1);
  kept.push_back("new.Update");
  EXPECT_EQ(Updates(), kept);
}

TEST_F(FrameListsFixture, AClassFirstAddedAfterALookUpIsFoundByTheNextOne) {
  // The by-class look-ups remember which classes are a Quiet; a class new to the scene is not
  // among them until it is asked again.
  EXPECT_TRUE(scene.FindObjectsOfType<Quiet>().empty());
  GameObject& g = scene.CreateObject("G");
  QuietChild& child = g.AddComponent<QuietChild>();
  EXPECT_EQ(scene.FindObjectOfType<Quiet>(), &child);
  scene.Destroy(&child);
  world.Step(0.02);
  EXPECT_EQ(scene.FindObjectOfType<Quiet>(), nullptr);
  Quiet& plain = g.AddComponent<Quiet>();
  QuietChild& again = scene.CreateObject("H").AddComponent<QuietChild>();
  EXPECT_EQ(scene.FindObjectsOfType<Quiet>(), (std::vector<Quiet*>{&plain, &again}));
}

}  // namespace
}  // namespace cg
