// ControlsHintTest.cpp -- the first battle tells a new player how to turn and fire, and stops
// once the player has done both or a minute has passed.
#include <gtest/gtest.h>

#include "battle/ControlsHint.h"
#include "battle/GameActions.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "scenes/SeededBattle.h"

namespace cg_test {
namespace {

using namespace cg;

struct HintBattle : SeededBattle {
  explicit HintBattle(int startLevel = 0) : SeededBattle(7, startLevel) {
    hint = scene->Find("ScreenArea/ControlsHint")->GetComponent<ControlsHint>();
  }
  bool Showing() const { return hint->hintLabel && hint->hintLabel->enabled; }
  ControlsHint* hint = nullptr;
};

TEST(ControlsHint, ShowsAfterTheBriefingUntilThePlayerHasTurnedAndFired) {
  Log::SetMuted(true);
  HintBattle b;
  b.Seconds(0.5);
  EXPECT_FALSE(b.Showing()) << "not over the briefing";
  ASSERT_TRUE(b.CloseBriefing());
  b.Seconds(0.1);
  ASSERT_TRUE(b.Showing());
  EXPECT_NE(b.hint->hintLabel->text.find("SPACE"), std::string::npos);

  // Turning alone is half of it: the player still has to learn to fire.
  b.input.PressKey(KeyCode::Space);
  for (int i = 0; i < 10; ++i) {
    b.input.SetAxis("Mouse X", 3.0f);
    b.Seconds(1.0 / 60.0);
  }
  b.input.ReleaseKey(KeyCode::Space);
  b.Seconds(0.1);
  EXPECT_TRUE(b.Showing());
  // A shot starts the launcher's reload: that is the controller saying the player fired.
  b.GameMaster().GetComponent<GameActions>()->MANPADReloaded = false;
  b.Seconds(1.0 / 60.0);
  EXPECT_FALSE(b.Showing());
  Log::SetMuted(false);
}

TEST(ControlsHint, GoesAfterAMinuteAndNeverShowsInALaterBattle) {
  Log::SetMuted(true);
  {
    HintBattle b;
    b.Seconds(0.2);
    ASSERT_TRUE(b.CloseBriefing());
    b.Seconds(59.0);
    EXPECT_TRUE(b.Showing());
    b.Seconds(1.5);
    EXPECT_FALSE(b.Showing());
  }
  {
    HintBattle b(30);  // no briefing above 25; not a first battle either
    b.Seconds(5.0);
    EXPECT_FALSE(b.hint->hintShown);
    EXPECT_FALSE(b.Showing());
  }
  Log::SetMuted(false);
}

TEST(ControlsHint, StepsAsideForThePausePanelAndComesBackWithTheBattle) {
  Log::SetMuted(true);
  HintBattle b;
  b.Seconds(0.2);
  ASSERT_TRUE(b.CloseBriefing());
  b.Seconds(0.1);
  ASSERT_TRUE(b.Showing());
  ASSERT_TRUE(ui::QueueClick(b.input, *b.scene, "ScreenArea/MainScreenParts/PauseButton"));
  b.Seconds(0.1);
  ASSERT_TRUE(b.scene->Find("ScreenArea/PausePanel"));
  EXPECT_FALSE(b.Showing()) << "drawn across the pause panel";
  ASSERT_TRUE(ui::QueueClick(b.input, *b.scene, "ScreenArea/PausePanel/BackButton"));
  b.Seconds(0.1);
  EXPECT_TRUE(b.Showing());
  Log::SetMuted(false);
}

}  // namespace
}  // namespace cg_test
