// EscapeReasonTest.cpp -- an aircraft that passes its last checkpoint costs a level, and the
// HUD says why beside the "-1"; the next kill takes the reason away with it.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "progress/CityesControl.h"
#include "scenes/SeededBattle.h"

namespace cg_scenario {
namespace {

using namespace cg;

constexpr const char* kLevelBox = "ScreenArea/MainScreenParts/ScoreHud/LevelScore/";

TEST(EscapeReason, TheHudSaysAnAircraftReachedTheCapitalThenLetsItFade) {
  Log::SetMuted(true);
  SeededBattle b(3, 60);  // above 25: no briefing, and MiG-31s that cross the map in a minute
  b.Seconds(0.2);
  Text* change =
      b.scene->Find(std::string(kLevelBox) + "LockLevelScore_Change")->GetComponent<Text>();
  GameObject* reasonObject = b.scene->Find(std::string(kLevelBox) + "LockLevelScore_Change_Reason");
  ASSERT_NE(reasonObject, nullptr);
  Text* reason = reasonObject->GetComponentInChildren<Text>();
  auto* city = b.scene->FindObjectOfType<CityesControl>();
  ASSERT_TRUE(change && reason && city);
  EXPECT_EQ(reason->color.a, 0.0f) << "nothing to explain yet";

  // Aircraft often get through in groups: each escape starts the words afresh.
  int escapes = 0;
  double sinceEscape = -1.0;
  bool sawWords = false, sawHeld = false, sawGone = false;
  for (int frame = 0; frame < 150 * 60 && !sawGone; ++frame) {
    b.Seconds(1.0 / 60.0);
    if (city->escapedTargetsNum != escapes) {
      escapes = city->escapedTargetsNum;
      sinceEscape = 0.0;
      EXPECT_EQ(change->text.rfind('-', 0), 0u) << change->text;
      EXPECT_EQ(reason->text, "Aircraft reached the capital");
      EXPECT_GT(reason->color.a, 0.9f);
      EXPECT_GT(reason->color.r, 0.9f) << "red, as the loss beside it";
      sawWords = true;
      continue;
    }
    if (sinceEscape < 0.0) continue;
    sinceEscape += 1.0 / 60.0;
    // Held long enough to read after the "-1" itself has faded, then gone.
    if (std::fabs(sinceEscape - 1.5) < 0.5 / 60.0) {
      EXPECT_LT(change->color.a, 0.01f);
      EXPECT_GT(reason->color.a, 0.9f);
      sawHeld = true;
    }
    if (std::fabs(sinceEscape - 3.1) < 0.5 / 60.0) {
      EXPECT_EQ(reason->color.a, 0.0f);
      sawGone = true;
    }
  }
  ASSERT_TRUE(sawWords) << "no aircraft got through";
  EXPECT_TRUE(sawHeld && sawGone);

  // A kill while the reason shows takes it away with the "-1".
  escapes = city->escapedTargetsNum;
  for (int frame = 0; frame < 150 * 60 && city->escapedTargetsNum == escapes; ++frame)
    b.Seconds(1.0 / 60.0);
  ASSERT_GT(city->escapedTargetsNum, escapes);
  b.Seconds(0.2);
  ASSERT_GT(reason->color.a, 0.5f);
  CurrentAirCruftsState& list = b.Aircraft();
  for (int i = 0; i < list.targetsNum; ++i) {
    TrajectoryCreator* t = list.trajectoryCreator[static_cast<std::size_t>(i)].get();
    if (t && t->secuencyIsPlaying && !t->hitedFlag) {
      while (!t->hitedFlag)
        t->SetDamage(100.0f);
      break;
    }
  }
  b.Seconds(0.1);
  EXPECT_EQ(change->text.rfind('+', 0), 0u) << change->text;
  EXPECT_EQ(reason->color.a, 0.0f);
  Log::SetMuted(false);
}

}  // namespace
}  // namespace cg_scenario
