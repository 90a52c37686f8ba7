// MainSceneLookTest.cpp -- the battle's scenery as a player meets it: buttons big enough for a
// thumb, pictures that exist, woods drawn from shared meshes clear of river and roads, and a
// sky that follows the seed without touching the battle's random sequence.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "names/SceneNames.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneDesign.h"
#include "scenes/MainSceneWorld.h"
#include "scenes/Scenes.h"

namespace {

using namespace cg;

struct Battle {
  TempFolder data{"cg-look", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  SceneManager scenes{world};
  Scene* scene = nullptr;
  explicit Battle(std::uint64_t seed) {
    RegisterMainScene();
    Random::Seed(seed);
    EXPECT_TRUE(scenes.LoadSceneNow(names::kMainScene));
    scene = world.activeScene();
  }
};

void Walk(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  for (const auto& c : o.children())
    Walk(*c, visit);
}

TEST(MainSceneLook, EveryButtonIsAThumbWideAndEveryPictureExists) {
  Battle b(3);
  GameObject* screen = b.scene->Find(names::kScreenArea);
  ASSERT_NE(screen, nullptr);
  int buttons = 0;
  Walk(*screen, [&](GameObject& o) {
    if (o.GetComponent<Button>()) {
      ++buttons;
      auto* rect = o.GetComponent<RectTransform>();
      ASSERT_NE(rect, nullptr) << o.name();
      // On the 1280x720 reference screen the canvas scales from.
      EXPECT_GE(rect->sizeDelta.x, 48.0f) << o.name();
      EXPECT_GE(rect->sizeDelta.y, 48.0f) << o.name();
    }
    if (auto* image = o.GetComponent<Image>(); image && !image->sprite.empty()) {
      EXPECT_NE(TextureLibrary::Find(image->sprite), nullptr) << o.name() << " " << image->sprite;
    }
  });
  EXPECT_GE(buttons, 8);  // fire, pause, store, three systems, the pause panel's, the briefing's
}

TEST(MainSceneLook, WoodsShareTheirMeshesAndKeepClearOfWaterAndRoads) {
  Battle b(3);
  GameObject* woods = b.scene->Find("Woods");
  ASSERT_NE(woods, nullptr);
  std::set<const Mesh*> meshes;
  for (const auto& tree : woods->children()) {
    meshes.insert(tree->GetComponent<MeshRenderer>()->mesh.get());
    const Vector3 p = tree->transform().position();
    EXPECT_GT(DistanceToRiver(p.x, p.z), WorldDesign::riverHalfWidth) << p.x << " " << p.z;
    EXPECT_GT(DistanceToLine(WorldDesign::frontRoad, p.x, p.z), WorldDesign::roadHalfWidth);
  }
  EXPECT_GT(woods->childCount(), 300u);
  EXPECT_LE(meshes.size(), 2u);  // one instanced draw per kind of tree
  // The water lies in the valley the terrain carves for it, below the plain around the post.
  const Vector2 bend = WorldDesign::river[4];
  EXPECT_LT(DesignedTerrainHeight(bend.x, bend.y), WorldDesign::riverWaterHeight);
  EXPECT_GT(DesignedTerrainHeight(0, 0), WorldDesign::riverWaterHeight);
}

TEST(MainSceneLook, TheSkyFollowsTheSeedAndLeavesTheBattlesSequenceAlone) {
  std::set<BattleSkyKind> kinds;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Random::Seed(seed);
    const BattleSky first = ChooseBattleSky();
    const BattleSky again = ChooseBattleSky();
    EXPECT_EQ(first.kind, again.kind);
    EXPECT_EQ(first.haze, again.haze);
    kinds.insert(first.kind);
  }
  EXPECT_EQ(kinds.size(), 3u);  // day, dusk and night all come up
  Random::Seed(11);
  const int expected = Random::Range(0, 1000000);
  Random::Seed(11);
  ChooseBattleSky();
  EXPECT_EQ(Random::Range(0, 1000000), expected);
}

// --sky picks the kind whatever the seed; the seed keeps its haze, and a battle built then has
// that sky.
TEST(MainSceneLook, AChosenSkyWinsOverTheSeedsAndTheBattleKeepsItsSequence) {
  EXPECT_EQ(BattleSkyKindNamed("night"), BattleSkyKind::Night);
  EXPECT_EQ(BattleSkyKindNamed("dusk"), BattleSkyKind::Dusk);
  EXPECT_EQ(BattleSkyKindNamed("day"), BattleSkyKind::Day);
  EXPECT_FALSE(BattleSkyKindNamed("noon"));
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Random::Seed(seed);
    const BattleSky own = ChooseBattleSky();
    for (BattleSkyKind kind : {BattleSkyKind::Day, BattleSkyKind::Dusk, BattleSkyKind::Night}) {
      SetBattleSkyKind(kind);
      const BattleSky chosen = ChooseBattleSky();
      EXPECT_EQ(chosen.kind, kind);
      EXPECT_EQ(chosen.haze, own.haze);
    }
    SetBattleSkyKind(std::nullopt);
    EXPECT_EQ(ChooseBattleSky().kind, own.kind);
  }
  SetBattleSkyKind(BattleSkyKind::Night);
  Battle night(2);  // a day seed
  SetBattleSkyKind(std::nullopt);
  EXPECT_NE(night.scene->Find("NightLights"), nullptr);
}

}  // namespace
