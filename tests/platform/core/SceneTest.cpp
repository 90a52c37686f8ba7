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
  Ref<PathProbe> self;
  float speed = 5.0f;
  int awakeCalls = 0;
  void Awake() override { ++awakeCalls; }
};
CG_REFLECT(PathProbe, CG_FIELD(gameMaster), CG_FIELD(checkPoints), CG_FIELD(self), CG_FIELD(speed))

class Marker : public Behaviour {
  CG_COMPONENT(Marker)
};
CG_REFLECT(Marker)

struct SceneFixture : ::testing::Test {
  World world;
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
  EXPECT_EQ(scene.Find("Deep"), nullptr);
  EXPECT_EQ(a.FindChild("Hidden"), &hidden);
  EXPECT_EQ(a.FindChild("Hidden/Deep"), &deep);
  EXPECT_EQ(a.FindChild("b"), nullptr) << "names are case-sensitive";
  // First in hierarchy order wins.
  GameObject& second = scene.CreateObject("B");
  EXPECT_EQ(scene.Find("B"), &b);
  b.SetActive(false);
  EXPECT_EQ(scene.Find("B"), &second);
}

TEST_F(SceneFixture, ComponentsByTypeAndByClassName) {
  GameObject& o = scene.CreateObject("O");
  auto& probe = o.AddComponent<PathProbe>();
  EXPECT_EQ(o.GetComponent<PathProbe>(), &probe);
  EXPECT_EQ(o.GetComponent("PathProbe"), &probe);
  EXPECT_EQ(o.GetComponent("Marker"), nullptr);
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
  EXPECT_FALSE(kid);
  EXPECT_EQ(scene.Find("Doomed"), nullptr);
}

TEST_F(SceneFixture, CopyRedirectsReferencesIntoTheCopyAndKeepsOutsideOnes) {
  GameObject& master = scene.CreateObject("GameMaster");
  GameObject& container = scene.CreateObject("Mi-8_Conteiner");
  GameObject& aircraft = container.AddChild("MI-8");
  GameObject& path = container.AddChild("Path");
  auto& probe = aircraft.AddComponent<PathProbe>();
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
    EXPECT_EQ(cprobe->checkPoints[i].get(), copy.FindChild("Path/cp" + std::to_string(i)));
    EXPECT_NE(cprobe->checkPoints[i].get(), probe.checkPoints[i].get());
  }
  EXPECT_EQ(cprobe->self.get(), cprobe);
  EXPECT_EQ(cprobe->speed, 42);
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
  EXPECT_NEAR(child.transform().position().z, 4, 1e-4f);
  EXPECT_NEAR(child.transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-5f);
  // Local +Z of the parent points to world +X, scaled by 2.
  EXPECT_NEAR(parent.transform().TransformPoint({0, 0, 1}).x, 12, 1e-4f);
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
  EXPECT_NE(p.Dump().find("speed = 7"), std::string::npos) << p.Dump();
}

}  // namespace
}  // namespace cg
