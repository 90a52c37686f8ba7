// RenderListTest.cpp -- the frame's render components come in exactly the order a walk of the
// tree meets them, and the kept order follows every change of the tree: objects made, moved,
// activated or destroyed, during a frame or between two.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/Sky.h"

namespace cg {
namespace {

// What a walk of the tree draws: the scene's own look-up, filtered as the renderer filters.
std::vector<MeshRenderer*> WalkOrder(const Scene& scene) {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>())
    if (r->enabled && r->mesh) out.push_back(r);
  return out;
}

std::vector<std::string> Names(const std::vector<MeshRenderer*>& list) {
  std::vector<std::string> out;
  for (const MeshRenderer* r : list)
    out.push_back(r->gameObject().path());
  return out;
}

// Activates `target` from inside Update, as a game behaviour would half-way through a frame.
class ActivateInUpdate : public Behaviour {
  CG_COMPONENT(ActivateInUpdate)
 public:
  Ref<GameObject> target;
  void Update() override {
    if (target) target->SetActive(true);
  }
};
CG_REFLECT(ActivateInUpdate)

class RenderListTest : public ::testing::Test {
 protected:
  MeshRenderer& Mesh(GameObject& go) {
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.mesh = box_;
    return r;
  }
  World world_;
  Scene& scene_ = world_.CreateActiveScene("Test");
  std::shared_ptr<const cg::Mesh> box_ = MeshFactory::Box({1, 1, 1});
};

TEST_F(RenderListTest, MeshesComeInTheWalksOrderWhateverOrderTheyWereMadeIn) {
  // Few (sorted by the scene's look-up) and many (walked by it): both must agree with the list.
  for (int count : {6, 60}) {
    SCOPED_TRACE(count);
    World world;
    Scene& scene = world.CreateActiveScene("Order");
    std::vector<GameObject*> made;
    for (int i = 0; i < count; ++i) {
      GameObject& go = scene.CreateObject("o" + std::to_string(i));
      made.push_back(&go);
      // Every third gets two renderers; every fifth is moved under an earlier object, so
      // creation order and hierarchy order part ways.
      Mesh(go);
      if (i % 3 == 0) Mesh(go);
      if (i % 5 == 4) go.SetParent(made[static_cast<std::size_t>(i / 2)]);
    }
    // A parent that gets its renderer after its children, a disabled one, one without a mesh
    // and an inactive subtree: none of these may move or slip in.
    GameObject& late = scene.CreateObject("late");
    late.AddChild("child").AddComponent<MeshRenderer>().mesh = box_;
    Mesh(late);
    Mesh(*made[1]).enabled = false;
    made[2]->AddComponent<MeshRenderer>();
    made[3]->SetActive(false);
    made[4]->SetParent(nullptr);  // to the end of the roots

    RenderList list;
    list.Gather(scene);
    EXPECT_EQ(Names(list.meshRenderers), Names(WalkOrder(scene)));
    EXPECT_EQ(list.meshRenderers, WalkOrder(scene));
  }
}

TEST_F(RenderListTest, AnObjectActivatedDuringTheFrameIsDrawnInItsPlace) {
  GameObject& a = scene_.CreateObject("a");
  Mesh(a);
  GameObject& b = scene_.CreateObject("b");
  Mesh(b);
  // Made after b, drawn before it.
  GameObject& hidden = scene_.CreateObject("hidden");
  Mesh(hidden);
  hidden.SetParent(&a);
  hidden.SetActive(false);
  GameObject& doomed = scene_.CreateObject("doomed");
  Mesh(doomed);
  scene_.CreateObject("switch").AddComponent<ActivateInUpdate>().target = Ref<GameObject>(&hidden);

  world_.Step(0.02);  // Start
  scene_.Destroy(&doomed);
  world_.Step(0.02);  // Update activates; the destroy is flushed before drawing
  RenderList list;
  list.Gather(scene_);
  EXPECT_EQ(Names(list.meshRenderers), (std::vector<std::string>{"a", "a/hidden", "b"}));
}

TEST_F(RenderListTest, TheKeptOrderFollowsTheTreeFromOneFrameToTheNext) {
  GameObject& a = scene_.CreateObject("a");
  GameObject& b = scene_.CreateObject("b");
  GameObject& c = scene_.CreateObject("c");
  Mesh(a);
  Mesh(b);
  Mesh(c);
  RenderList list;
  list.Gather(scene_);
  ASSERT_EQ(Names(list.meshRenderers), (std::vector<std::string>{"a", "b", "c"}));

  struct Change {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> drawn;
  } changes[] = {
      {"an ancestor moves", [&] { a.SetParent(&c); }, {"b", "c", "c/a"}},
      {"a renderer is added", [&] { Mesh(b.AddChild("d")); }, {"b", "b/d", "c", "c/a"}},
      {"an object is hidden", [&] { b.SetActive(false); }, {"c", "c/a"}},
      {"and shown again", [&] { b.SetActive(true); }, {"b", "b/d", "c", "c/a"}},
      {"a renderer is switched off",
       [&] { c.GetComponent<MeshRenderer>()->enabled = false; },
       {"b", "b/d", "c/a"}},
      {"a renderer is destroyed",
       [&] {
         scene_.Destroy(b.GetComponent<MeshRenderer>());
         world_.Step(0.02);
       },
       {"b/d", "c/a"}},
      {"an object is destroyed",
       [&] {
         scene_.Destroy(&c);
         world_.Step(0.02);
       },
       {"b/d"}},
  };
  for (const Change& change : changes) {
    change.make();
    list.Gather(scene_);
    EXPECT_EQ(Names(list.meshRenderers), change.drawn) << change.what;
    EXPECT_EQ(list.meshRenderers, WalkOrder(scene_)) << change.what;
  }
}

TEST_F(RenderListTest, CamerasByDepthThenHierarchyAndTheFirstLightAndSkyInHierarchy) {
  GameObject& root = scene_.CreateObject("root");
  // Its light and sky are made first, but it ends up below `second` in the hierarchy.
  GameObject& nested = scene_.CreateObject("nested");
  nested.AddComponent<Light>();
  nested.AddComponent<Sky>();
  GameObject& second = scene_.CreateObject("second");
  nested.SetParent(&second);
  root.AddChild("off").AddComponent<Light>().enabled = false;
  second.AddComponent<Light>();
  second.AddComponent<Sky>();
  Camera& overlay = root.AddComponent<Camera>();
  overlay.depth = 1;
  Camera& mainA = second.AddComponent<Camera>();
  Camera& mainB = root.AddChild("cam").AddComponent<Camera>();
  LineRenderer& dot = root.AddComponent<LineRenderer>();
  dot.SetPositionCount(1);  // one point draws nothing

  RenderList list;
  list.Gather(scene_);
  EXPECT_EQ(list.cameras, (std::vector<Camera*>{&mainB, &mainA, &overlay}));
  EXPECT_EQ(list.light, second.GetComponent<Light>());
  EXPECT_EQ(list.sky, second.GetComponent<Sky>());
  EXPECT_TRUE(list.lines.empty());
  second.SetActive(false);
  list.Gather(scene_);
  EXPECT_EQ(list.light, nullptr);
  EXPECT_EQ(list.sky, nullptr);
  EXPECT_EQ(list.cameras, (std::vector<Camera*>{&mainB, &overlay}));
}

}  // namespace
}  // namespace cg
