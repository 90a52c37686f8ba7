// NightBattleTest.cpp -- at night a new player finds the enemy: the first aircraft of a battle
// from level 0 under the night sky shows in the bot's view, by lights a few pixels wide, within
// half a minute of the battle's start; aircraft in range out of view get an arrow at the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/CurrentAirCruftsState.h"
#include "battle/StartGameActions.h"
#include "battle/TrajectoryCreator.h"
#include "bot/BattleBot.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "presentation/KeepVisibleSize.h"
#include "scenes/BattleStaging.h"
#include "scenes/MainSceneWorld.h"
#include "scenes/SeededBattle.h"
#include "weapons/OffScreenTargetMarkers.h"
#include "weapons/TargetIndicator.h"

namespace cg_scenario {
namespace {

using namespace cg;

// A night battle from level 0, seeded; the sky's kind as --sky night sets it.
struct NightBattle : SeededBattle {
  explicit NightBattle(std::uint64_t seed)
      : SeededBattle((SetBattleSkyKind(BattleSkyKind::Night), seed)) {
    SetBattleSkyKind(std::nullopt);
  }
};

// The widest lamp of the aircraft in pixels on the main camera's screen, 0 when none shows.
float LampPixels(const GameObject& aircraft, const Camera& camera) {
  float widest = 0.0f;
  const float halfView = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  for (const KeepVisibleSize* lamp : aircraft.GetComponentsInChildren<KeepVisibleSize>()) {
    const Vector3 at = lamp->transform().position();
    const float d = Vector3::Distance(camera.transform().position(), at);
    const float radius = lamp->radius * lamp->transform().lossyScale().y;
    widest = std::max(widest,
                      2.0f * radius * static_cast<float>(Screen::height()) / (2.0f * halfView * d));
  }
  return widest;
}

bool OnScreen(const Camera& camera, Vector3 world) {
  const Vector3 p = camera.WorldToScreenPoint(world);
  return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(Screen::width()) &&
         p.y <= static_cast<float>(Screen::height());
}

TEST(NightBattle, TheBotsViewShowsTheFirstAircraftByItsLightsWithinHalfAMinute) {
  Log::SetMuted(true);
  NightBattle b(1);
  ASSERT_NE(b.scene, nullptr);
  ASSERT_NE(b.scene->Find("NightLights"), nullptr) << "the battle is not at night";
  StartBattleBot(b.world);
  auto* start = b.GameMaster().GetComponent<StartGameActions>();
  Ref<GameObject> first;
  std::optional<double> battleStart, shown;
  for (int frame = 0; frame < 60 * 45 && !shown; ++frame) {
    b.Seconds(1.0 / 60.0);
    if (!battleStart && !start->OneRun) battleStart = Time::time();
    CurrentAirCruftsState& list = b.Aircraft();
    if (!first && list.ScanCount() > 0) first = list.targetArray[0];
    const Camera* camera = Camera::main();
    if (!first || !camera) continue;
    // In the view, and its lights wide enough to see: at the entry plane the hull is a pixel.
    if (OnScreen(*camera, first->transform().position()) && LampPixels(*first, *camera) >= 2.9f)
      shown = Time::time();
  }
  StopBattleBot();
  Log::SetMuted(false);
  ASSERT_TRUE(battleStart);
  ASSERT_TRUE(shown) << "the first aircraft never showed in the bot's view";
  EXPECT_LE(*shown - *battleStart, 30.0);
}

// The aircraft within the sight's range, not hit, that the main camera does not show.
int InRangeOutOfView(SeededBattle& b, float range) {
  const Camera* camera = Camera::main();
  CurrentAirCruftsState& list = b.Aircraft();
  int count = 0;
  for (int i = 0; i < list.ScanCount(); ++i) {
    const GameObject* aircraft = list.targetArray[static_cast<std::size_t>(i)].get();
    const TrajectoryCreator* path = list.trajectoryCreator[static_cast<std::size_t>(i)].get();
    if (!aircraft || !path || path->hitedFlag) continue;
    const Vector3 at = aircraft->transform().position();
    if (Vector3::Distance(camera->transform().position(), at) <= range && !OnScreen(*camera, at))
      ++count;
  }
  return count;
}

// Aircraft in the sight's range that the view does not show get an arrow each at the screen's
// edge; the one the view turns to loses its arrow.
TEST(NightBattle, AircraftInRangeOutOfViewGetAnArrowAtTheEdge) {
  NightBattle b(7);
  BattleStaging staging(b);
  b.Seconds(0.5);
  ASSERT_TRUE(b.CloseBriefing());
  TrajectoryCreator* near = staging.WaitForAircraftWithin(900.0f, 60.0);
  ASSERT_NE(near, nullptr);
  auto* arrows = b.scene->Find("ScreenArea/MainScreenParts/TargetArrows")
                     ->GetComponent<OffScreenTargetMarkers>();
  ASSERT_NE(arrows, nullptr);
  const float range = arrows->sight->maxTargetingDistance;
  const int pool = static_cast<int>(arrows->arrows.size());

  // Facing away from it: an arrow for it and each other one out of view, inside the screen.
  const Vector3 at = near->transform().position();
  staging.Look(staging.Eye() - (at - staging.Eye()));
  b.Seconds(1.0 / 60.0);
  const int away = InRangeOutOfView(b, range);
  ASSERT_GE(away, 1);
  EXPECT_EQ(arrows->shown, std::min(away, pool));
  for (const Ref<GameObject>& arrow : arrows->arrows) {
    if (!arrow || !arrow->activeInHierarchy()) continue;
    const Rect r = RectTransform::ScreenRectOf(*arrow);
    EXPECT_GE(r.x, 0.0f);
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.xMax(), static_cast<float>(Screen::width()));
    EXPECT_LE(r.yMax(), static_cast<float>(Screen::height()));
  }

  // Facing it: its arrow goes.
  staging.Look(near->transform().position());
  b.Seconds(1.0 / 60.0);
  ASSERT_TRUE(OnScreen(*Camera::main(), near->transform().position()));
  EXPECT_EQ(arrows->shown, std::min(InRangeOutOfView(b, range), pool));
  EXPECT_LT(InRangeOutOfView(b, range), away);
}

}  // namespace
}  // namespace cg_scenario
