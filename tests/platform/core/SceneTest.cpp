// SceneTest.cpp -- objects, look-ups, weak references, template copies and deferred destroy.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

// A stand-in for a flight path: refs to its own checkpoints and to an object outside.
class PathProbe : public Behaviour {
  CG_COMPONENT(PathProbe)
 public:
  Ref<GameObject> gameMaster;
  std::vector<Ref<GameObject>> checkPoints;
  // Points at its own component, to check that the reference in a copy ends up on the copy and not
  // on the original.
  Ref<PathProbe> self;
  float speed = 5.0f;
  // Not among the reflected fields, yet a copy carries its value over; the copy test relies on
  // that.
  int awakeCalls = 0;
  void Awake() override { ++awakeCalls; }
};
CG_REFLECT(PathProbe, CG_FIELD(gameMaster), CG_FIELD(checkPoints), CG_FIELD(self), CG_FIELD(speed))

class Marker : public Behaviour {
  CG_COMPONENT(Marker)
};
CG_REFLECT(Marker)

// A port: a small interface a component implements, found by type like the component.
class Counter {
 public:
  virtual ~Counter() = default;
  virtual int Count() const = 0;
};
class CountingMarker : public Behaviour, public Counter {
  CG_COMPONENT(CountingMarker)
 public:
  int Count() const override { return 7; }
};
CG_REFLECT(CountingMarker)
// Holds a counter found on its own object, as a behaviour holds a collaborator above its folder.
class CounterUser : public Behaviour {
  CG_COMPONENT(CounterUser)
 public:
  // Typed by the interface, which is not itself a Component, so setting it by name has to get from
  // the component it is given to that component's Counter side.
  Ref<Counter> counter;
};
CG_REFLECT(CounterUser, CG_FIELD(counter))

struct SceneFixture : ::testing::Test {
  World world;
  // Initialised from world, so world must stay declared above it.
  Scene& scene = world.CreateActiveScene("Test");
};

TEST_F(SceneFixture, FindSeesActiveObjectsOnlyChildLookupSeesAll) {
  GameObject& a = scene.CreateObject("A");
  GameObject& b = a.AddChild("B");
  GameObject& hidden = a.AddChild("Hidden");
  hidden.SetActive(false);
  GameObject& deep = hidden.AddChild("Deep");
  EXPECT_EQ(scene.Find("B"), &b);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  // Deep is active in itself, but its parent is not, and that is enough to hide it from Find.
  EXPECT_EQ(scene.Find("Deep"), nullptr);
  EXPECT_EQ(a.FindChild("Hidden"), &hidden);
  EXPECT_EQ(a.FindChild("Hidden/Deep"), &deep);
  EXPECT_EQ(a.FindChild("b"), nullptr) << "names are case-sensitive";
  // First in hierarchy order wins.
  GameObject& second = scene.CreateObject("B");
  EXPECT_EQ(scene.Find("B"), &b);
  b.SetActive(false);
  // An inactive first match does not end the search: it goes on to the next active object of that
  // name.
  EXPECT_EQ(scene.Find("B"), &second);
}

TEST_F(SceneFixture, ComponentsByTypeAndByClassName) {
  GameObject& o = scene.CreateObject("O");
  auto& probe = o.AddComponent<PathProbe>();
  EXPECT_EQ(o.GetComponent<PathProbe>(), &probe);
  EXPECT_EQ(o.GetComponent("PathProbe"), &probe);
  EXPECT_EQ(o.GetComponent("Marker"), nullptr);
  TypeRegistry::Add(PathProbe::StaticType());
  EXPECT_EQ(TypeRegistry::Find("PathProbe"), &PathProbe::StaticType());
  EXPECT_EQ(scene.FindObjectsOfType<PathProbe>().size(), 1u);
}

TEST_F(SceneFixture, RefReadsEmptyFromTheFrameAfterDestroy) {
  GameObject& o = scene.CreateObject("Doomed");
  o.AddChild("Kid").AddComponent<Marker>();
  Ref<GameObject> ref(&o);
  Ref<Marker> kid(o.FindChild("Kid")->GetComponent<Marker>());
  scene.Destroy(&o);
  EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
  world.Step(0.02);
  EXPECT_FALSE(ref);
  // Only the parent was destroyed, but its whole subtree goes with it, so a reference to a
  // component on the child empties too.
  EXPECT_FALSE(kid);
  EXPECT_EQ(scene.Find("Doomed"), nullptr);
}

TEST_F(SceneFixture, APortIsFoundByTypeHeldByRefSetByNameAndRedirectedInACopy) {
  GameObject& holder = scene.CreateObject("Holder");
  holder.AddComponent<Marker>();
  auto& marker = holder.AddComponent<CountingMarker>();
  auto& user = holder.AddComponent<CounterUser>();
  Counter* found = holder.GetComponent<Counter>();
  // Counter is the second base of CountingMarker and normally lies at another address than the
  // component, so the look-up has to return the adjusted pointer.
  ASSERT_EQ(found, static_cast<Counter*>(&marker)) << "the one that implements it, not the first";
  EXPECT_EQ(scene.CreateObject("Bare").GetComponent<Counter>(), nullptr);

  EXPECT_TRUE(user.SetField("counter", Value(Ref<Component>(&marker))));
  ASSERT_EQ(user.counter.get(), found);
  EXPECT_EQ(user.counter->Count(), 7);
  // The refused set must leave the earlier reference in place: the copy check below needs
  // user.counter to point at marker still.
  EXPECT_FALSE(user.SetField("counter", Value(Ref<Component>(holder.GetComponent<Marker>()))))
      << "a component that does not implement the port does not fit";
  EXPECT_NE(user.Dump().find("Holder"), std::string::npos) << user.Dump();

  GameObject& copy = scene.Instantiate(holder, nullptr);
  auto* copied = copy.GetComponent<CounterUser>();
  EXPECT_EQ(copied->counter.get(), copy.GetComponent<Counter>()) << "redirected into the copy";

  // Destroys the one component and not its object, so user lives on and its reference can be read
  // after the step.
  scene.Destroy(&marker);
  world.Step(0.02);
  EXPECT_FALSE(user.counter) << "empty once its implementer is destroyed";
}

TEST_F(SceneFixture, CopyRedirectsReferencesIntoTheCopyAndKeepsOutsideOnes) {
  GameObject& master = scene.CreateObject("GameMaster");
  GameObject& container = scene.CreateObject("Mi-8_Conteiner");
  GameObject& aircraft = container.AddChild("MI-8");
  GameObject& path = container.AddChild("Path");
  auto& probe = aircraft.AddComponent<PathProbe>();
  // The master lies outside the container that is copied, the checkpoints and the probe itself
  // inside it. That decides which references are redirected and which are kept.
  probe.gameMaster = &master;
  for (int i = 0; i < 3; ++i)
    probe.checkPoints.emplace_back(&path.AddChild("cp" + std::to_string(i)));
  probe.self = &probe;
  probe.speed = 42;

  GameObject& copy = scene.Instantiate(container, nullptr);
  auto* cprobe = copy.FindChild("MI-8")->GetComponent<PathProbe>();
  ASSERT_NE(cprobe, nullptr);
  ASSERT_NE(cprobe, &probe);
  EXPECT_EQ(cprobe->gameMaster.get(), &master);
  ASSERT_EQ(cprobe->checkPoints.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Each reference must land on the object at the same place in the copy, in the same order:
    // element 1 on the copy's own Path/cp1.
    EXPECT_EQ(cprobe->checkPoints[i].get(), copy.FindChild("Path/cp" + std::to_string(i)));
    EXPECT_NE(cprobe->checkPoints[i].get(), probe.checkPoints[i].get());
  }
  EXPECT_EQ(cprobe->self.get(), cprobe);
  EXPECT_EQ(cprobe->speed, 42);
  // One call for the original when the component was added, then one for the copy on top of the
  // copied 1.
  EXPECT_EQ(cprobe->awakeCalls, 2) << "the copy is awoken at once (its count was copied)";
  // The original is untouched.
  EXPECT_EQ(probe.checkPoints[0].get(), path.FindChild("cp0"));
}

TEST_F(SceneFixture, CopyOfAnInactiveTemplateWakesWhenActivated) {
  GameObject& tmpl = scene.CreateObject("Template");
  tmpl.SetActive(false);
  tmpl.AddComponent<PathProbe>();
  GameObject& copy = scene.Instantiate(tmpl);
  auto* p = copy.GetComponent<PathProbe>();
  // Awake is held back while the object is inactive, for the copy as for its template. Activation
  // runs it at once, but Start waits for the next step.
  EXPECT_FALSE(p->awoken());
  copy.SetActive(true);
  EXPECT_TRUE(p->awoken());
  world.Step(0.02);
  EXPECT_TRUE(p->started());
}

TEST_F(SceneFixture, SetParentKeepsWorldPose) {
  GameObject& parent = scene.CreateObject("P");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().localRotation = Quaternion::AngleAxis(90, Vector3::up());
  parent.transform().localScale = {2, 2, 2};
  GameObject& child = scene.CreateObject("C");
  child.transform().localPosition = {10, 0, 4};
  child.SetParent(&parent);
  // The child stood at (10, 0, 4) before it had a parent. Under a parent at x = 10, turned 90
  // degrees and scaled by 2, that takes a local position of (-2, 0, 0), so the local values must
  // have been rewritten.
  EXPECT_NEAR(child.transform().position().z, 4, 1e-4f);
  EXPECT_NEAR(child.transform().position().x, 10, 1e-4f);
  // The parent scales by 2, so the child's local scale has to become 0.5 for the world scale to
  // stay 1.
  EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-5f);
  // Local +Z of the parent points to world +X, scaled by 2.
  EXPECT_NEAR(parent.transform().TransformPoint({0, 0, 1}).x, 12, 1e-4f);
  // The inverse undoes the steps in reverse order: 12 - 10 = 2 along world X, turned back to local
  // Z, divided by 2 gives 1.
  EXPECT_NEAR(parent.transform().InverseTransformPoint({12, 0, 0}).z, 1, 1e-4f);
}

TEST_F(SceneFixture, FieldsAndOperationsByName) {
  GameObject& o = scene.CreateObject("O");
  GameObject& target = scene.CreateObject("T");
  auto& p = o.AddComponent<PathProbe>();
  EXPECT_TRUE(p.SetField("speed", 7));  // ints widen to float
  EXPECT_EQ(p.speed, 7.0f);
  EXPECT_TRUE(p.SetField("gameMaster", Ref<GameObject>(&target)));
  EXPECT_EQ(p.gameMaster.get(), &target);
  EXPECT_FALSE(p.SetField("speed", std::string("fast")));
  EXPECT_FALSE(p.SetField("noSuchField", 1));
  // Still 7, so the refused string before it left the field as it was.
  EXPECT_NE(p.Dump().find("speed = 7"), std::string::npos) << p.Dump();
}

}  // namespace
}  // namespace cg

// The scene answers look-ups from its lists by class and by name; these cases hold them to
// what a walk of the tree in hierarchy order gives.
namespace cg {
namespace {

class Probe : public Behaviour {
  CG_COMPONENT(Probe)
 public:
  // Names each probe in the results, so that a wrong order shows up as a readable list and not as
  // addresses.
  std::string tag;
};
CG_REFLECT(Probe, CG_FIELD(tag))

// A Probe by another class name: found as a Probe, not as a Marker.
class SubProbe final : public Probe {
  CG_COMPONENT(SubProbe)
};
CG_REFLECT(SubProbe, CG_FIELD(tag))

// What the old walk returned: depth first, an object's components before its children.
std::vector<Probe*> Walk(const Scene& s, bool includeInactive) {
  std::vector<Probe*> out;
  // Built from the roots and not from the scene's by-class look-ups, so the two sides of a
  // comparison are reached by different calls.
  for (const auto& r : s.roots())
    for (Probe* p : r->GetComponentsInChildren<Probe>(includeInactive))
      out.push_back(p);
  return out;
}

std::vector<std::string> Tags(const std::vector<Probe*>& v) {
  std::vector<std::string> out;
  for (Probe* p : v)
    out.push_back(p->tag);
  return out;
}

TEST_F(SceneFixture, ByClassLookUpsFollowHierarchyOrderThroughEveryChange) {
  auto add = [](GameObject& g, const char* tag, bool sub = false) -> Probe& {
    // Both arms yield a Probe&, since a SubProbe converts to its base; the caller need not know
    // which class was added.
    Probe& p = sub ? g.AddComponent<SubProbe>() : g.AddComponent<Probe>();
    p.tag = tag;
    return p;
  };
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  GameObject& a1 = a.AddChild("A1");
  // Added in the order b, a1, a, a-second, a2, which differs from hierarchy order, so a look-up
  // that returned creation order would fail the first check.
  add(b, "b");
  add(a1, "a1", true);
  add(a, "a");
  add(a, "a-second");
  GameObject& a2 = a.AddChild("A2");
  add(a2, "a2");
  // Compares three look-ups with the walk at one moment: active objects only, inactive ones
  // included, and the first match, which is null when nothing active is left.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(Tags(scene.FindObjectsOfType<Probe>()), Tags(Walk(scene, false)));
    EXPECT_EQ(Tags(scene.FindObjectsOfType<Probe>(true)), Tags(Walk(scene, true)));
    auto walk = Walk(scene, false);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), walk.empty() ? nullptr : walk.front());
  };
  check("built out of order");
  EXPECT_EQ(Tags(scene.FindObjectsOfType<Probe>()),
            (std::vector<std::string>{"a", "a-second", "a1", "a2", "b"}));
  EXPECT_EQ(scene.FindObjectsOfType<SubProbe>().size(), 1u);
  EXPECT_TRUE(scene.FindObjectsOfType<Marker>().empty());

  a1.SetActive(false);
  check("a child deactivated");
  a1.SetActive(true);
  check("and reactivated");
  a.SetActive(false);
  check("a root deactivated");
  // A's subtree holds a, a-second, a1 and a2, so switching off that one root hides four probes at
  // once.
  EXPECT_EQ(Tags(scene.FindObjectsOfType<Probe>()), std::vector<std::string>{"b"});
  a.SetActive(true);

  a2.SetParent(&b);
  a1.SetParent(nullptr);
  check("reparented");
  // a2 now follows b as B's child. A1 became a root behind B, so a1 comes last although it once
  // preceded both.
  EXPECT_EQ(Tags(scene.FindObjectsOfType<Probe>()),
            (std::vector<std::string>{"a", "a-second", "b", "a2", "a1"}));

  GameObject& copy = scene.Instantiate(b);
  // Reaches the copied A2 below the copy as well, so both copied probes get the suffix and can be
  // told from their originals.
  for (Probe* p : copy.GetComponentsInChildren<Probe>())
    p->tag += "-copy";
  check("a copy");

  // Destroyed this frame: still there until the frame ends, then gone, its refs empty.
  Ref<Probe> doomed = b.GetComponent<Probe>();
  scene.Destroy(&b);
  check("destroy queued");
  EXPECT_TRUE(doomed);
  world.Step(0.02);
  check("destroyed");
  EXPECT_FALSE(doomed);
  // a2 went with B, under which it had been moved. The copy is a root of its own and keeps both
  // its probes.
  EXPECT_EQ(Tags(scene.FindObjectsOfType<Probe>()),
            (std::vector<std::string>{"a", "a-second", "a1", "b-copy", "a2-copy"}));

  // A component destroyed on its own leaves the lists; so does one of an object destroyed at once.
  scene.Destroy(a.GetComponent<Probe>());
  // GetComponent returned the first of A's two probes, so a goes and a-second stays.
  world.Step(0.02);
  check("a component destroyed");
  // No step follows, so the copy's two probes must be out of the look-ups as soon as this call
  // returns.
  scene.DestroyImmediate(&copy);
  check("destroyed at once");
  EXPECT_EQ(Tags(scene.FindObjectsOfType<Probe>()), (std::vector<std::string>{"a-second", "a1"}));
}

TEST_F(SceneFixture, FindByNameFollowsRenamesDestroysAndHierarchyOrder) {
  GameObject& holder = scene.CreateObject("Holder");
  GameObject& early = scene.CreateObject("Early");
  GameObject& second = early.AddChild("Target");
  GameObject& leaf = second.AddChild("Leaf");
  GameObject& first = holder.AddChild("Target");  // created later, earlier in hierarchy order
  EXPECT_EQ(scene.Find("Target"), &first);
  // Holder's Target comes first but has no Leaf, so the search must go back and try the one under
  // Early.
  EXPECT_EQ(scene.Find("Target/Leaf"), &leaf) << "a path tries every object of its first name";
  holder.SetParent(&early);  // now after Early/Target
  EXPECT_EQ(scene.Find("Target"), &second);
  // Holder was the first root before this round trip and is the last one after it, so its Target
  // stays behind Early's.
  holder.SetParent(nullptr);
  EXPECT_EQ(scene.Find("Target"), &second) << "a root moved to the end of the roots";

  second.SetName("Renamed");
  // The old name must stop finding the object at once and fall through to the next Target, with no
  // step in between.
  EXPECT_EQ(scene.Find("Target"), &first);
  EXPECT_EQ(scene.Find("Renamed"), &second);
  second.SetName("Target");
  second.SetActive(false);
  EXPECT_EQ(scene.Find("Target"), &first);
  EXPECT_EQ(scene.Find("Target/Leaf"), nullptr) << "the only Leaf is under an inactive Target";
  EXPECT_EQ(early.FindChild("Target"), &second) << "direct child look-up sees inactive ones";
  second.SetActive(true);
  Ref<GameObject> gone(&leaf);
  scene.Destroy(&second);
  EXPECT_EQ(scene.Find("Target"), &second) << "queued, not yet gone";
  world.Step(0.02);
  EXPECT_FALSE(gone);
  EXPECT_EQ(scene.Find("Target"), &first);
  EXPECT_EQ(scene.Find("Target/Leaf"), nullptr);
  // Leaf was a child of the destroyed Target, so it cannot be found by its bare name either.
  EXPECT_EQ(scene.Find("Leaf"), nullptr);
}

}  // namespace
}  // namespace cg
