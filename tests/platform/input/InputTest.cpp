// InputTest.cpp -- scripted input read back frame by frame through the Input statics.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace cg {
namespace {

// Plays scripted device events into a world and reads them back through the Input statics. Each
// test queues events on script, calls Step to run one frame, and then looks at what that frame
// shows. Events without At come with the next frame, while At(n) names the frame counted from the
// first Step as 1. The constructor installs script as the world's backend and the destructor
// uninstalls it while both members still exist, so no test is left with another's backend.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    world.CreateActiveScene("Test");
    InstallInput(world, &script);
  }
  ~InputTest() override { UninstallInput(world); }
  void Step() { world.Step(0.02); }

  World world;
  ScriptedInput script;
};

TEST_F(InputTest, KeyDownAndUpOnlyInTheFrameOfTheChange) {
  script.PressKey(KeyCode::Space);
  script.At(4).ReleaseKey(KeyCode::Space);
  struct Expect {
    bool held, down, up;
  };
  // One row per frame: pressed in frame 1, merely held in 2 and 3, released in 4 by At(4), and
  // quiet in 5. The down and up flags each last a single frame.
  const Expect frames[] = {{true, true, false},
                           {true, false, false},
                           {true, false, false},
                           {false, false, true},
                           {false, false, false}};
  for (const Expect& e : frames) {
    Step();
    SCOPED_TRACE(Time::frameCount());
    EXPECT_EQ(Input::GetKey(KeyCode::Space), e.held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), e.up);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  }
}

TEST_F(InputTest, RepeatedPressOfAHeldKeyIsNoNewPress) {
  script.PressKey(KeyCode::Escape);
  Step();
  script.PressKey(KeyCode::Escape);
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  // Down reports a change from released to held, so a second press without a release in between
  // does not raise it again.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, MouseButtonsAndOutOfRangeButtons) {
  // A click is a press and a release, but they are shown in successive frames so that the press
  // can be seen. Button 1 is only pressed and stays held.
  script.PressMouse(1).ClickMouse(0, Vector2(10, 20));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(2));
  // Numbers outside the known buttons read as not pressed instead of failing.
  EXPECT_FALSE(Input::GetMouseButton(3));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, AxesAreDeltasOfOneFrame) {
  script.SetAxis("Mouse X", 1.5f).SetAxis("Mouse X", 0.5f).SetAxis("Mouse ScrollWheel", -0.1f);
  script.At(3).SetAxis("Mouse Y", 2.0f);
  Step();
  // Movements of one axis within a frame add up: 1.5 + 0.5 = 2.0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Step();
  // With no new event the axis falls back to 0; it does not keep its last value.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
}

TEST_F(InputTest, TouchPhasesAndMovement) {
  script.BeginTouch(7, Vector2(100, 100));
  script.At(2).MoveTouch(7, Vector2(110, 95)).BeginTouch(8, Vector2(300, 300));
  script.At(4).EndTouch(7);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Movement is measured from the previous frame: (110, 95) - (100, 100) = (10, -5).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -5));
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 95));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());
  Step();
  // An ended touch is still listed for the frame that reports its end, and is gone in the next.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // GetTouch takes a position in the list, not a finger id, so finger 8 moves down to index 0 once
  // finger 7 is gone.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsItsPress) {
  script.BeginTouch(0, Vector2(5, 5)).EndTouch(0);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // The end is held back by one frame, so code that polls once per frame sees Began and then
  // Ended.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TextIsPerFrameAndDropsControlCharacters) {
  script.TypeText("ab\bc\n").TypeText("\xD0\x96");
  Step();
  // The text of both calls is joined, the backspace and the newline are dropped, and the bytes
  // above the ASCII range come through unchanged.
  EXPECT_EQ(Input::inputString(), "abc\xD0\x96");
  Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, EventsForAPassedFrameArriveAtTheNextPoll) {
  Step();
  Step();
  // Two frames have already run, so frame 1 is past; the event is delivered late, in the third
  // frame, and not lost.
  script.At(1).PressKey(KeyCode::Return);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(script.empty());
}

TEST_F(InputTest, WithoutBackendEverythingIsReleased) {
  script.PressKey(KeyCode::Space);
  Step();
  // Space is still held when the backend is taken away. No release event will ever come for it, so
  // the next frame must clear the key by itself.
  InstallInput(world, nullptr);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TextInputRequestsReachTheBackendOnce) {
  InputSystem::Instance().SetTextInputActive(true);
  // No Step lies between the request and the check: the backend is told directly, not at the next
  // poll.
  EXPECT_TRUE(script.textInputActive());
  InputSystem::Instance().SetTextInputActive(false);
  EXPECT_FALSE(script.textInputActive());
}

}  // namespace
}  // namespace cg
