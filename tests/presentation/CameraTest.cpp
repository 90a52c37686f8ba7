// CameraTest.cpp -- first-person look rates and limits, camera switching and the orbit camera.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "presentation/CameraCommand.h"
#include "presentation/CameraController.h"
#include "presentation/FirstPersonCamera.h"
#include "presentation/LookSettingsLink.h"
#include "presentation/ThirdPersonCamera.h"

namespace cg_test {

using namespace cg;

// Stand-ins for the settings objects: only the fields the look reads.
class FPSControl : public Behaviour {
  CG_COMPONENT(FPSControl)
 public:
  // Tests lower this to 10 to check that the turn per pixel does not depend on the reported frame
  // rate.
  float currentFPS = 60.0f;
};
class SettingsControl : public Behaviour {
  CG_COMPONENT(SettingsControl)
 public:
  // Pixel movement counts in inverse proportion to this: at 0.5 the same drag turns the view twice
  // as far as at 1.
  float resolutionScale = 1.0f;
};
CG_REFLECT(FPSControl, CG_FIELD(currentFPS))
CG_REFLECT(SettingsControl, CG_FIELD(resolutionScale))
// The look's test plays the settings folder: these stand-ins are what it links.
[[maybe_unused]] const bool kFpsLinked =
    LookSettingsLink::RegisterFps(LookSettingsLink::For(&FPSControl::currentFPS));
// The initialiser runs the registration during static initialisation, ahead of the tests; the bool
// itself is never read, hence maybe_unused.
[[maybe_unused]] const bool kSettingsLinked =
    LookSettingsLink::RegisterSettings(LookSettingsLink::For(&SettingsControl::resolutionScale));

namespace {

// Yaw is checked in two places: the running total in look->horizontalRotation, and the transform
// of body, a sibling of the camera object that the look turns through playerBody.
struct LookTest : ::testing::Test {
  World world;
  ScriptedInput input;
  Scene* scene = nullptr;
  FirstPersonCamera* look = nullptr;
  GameObject* body = nullptr;
  FPSControl* fps = nullptr;
  SettingsControl* settings = nullptr;

  void SetUp() override {
    Log::SetMuted(true);
    InstallInput(world, &input);
    scene = &world.CreateActiveScene("MainScene");
    GameObject& gs = scene->CreateObject("GameSetttings");
    fps = &gs.AddChild("FPScontrol").AddComponent<FPSControl>();
    settings = &gs.AddChild("SettingsControl").AddComponent<SettingsControl>();
    GameObject& player = scene->CreateObject("Player");
    body = &player.AddChild("Body");
    look = &player.AddChild("Main Camera").AddComponent<FirstPersonCamera>();
    // Set before the first step, so that no stepped frame of the look runs without a body to turn.
    look->playerBody = body;
    world.Step(0.02);
  }
  // input is declared after world and so is destroyed first; uninstalling here detaches it while
  // both still exist.
  void TearDown() override { UninstallInput(world); }
  // Each phase gets its own step, so the look sees the finger at its starting point before it
  // moves. Ending the touch lets the next Drag begin at another place without the jump counting as
  // movement.
  void Drag(Vector2 from, Vector2 to) {
    input.BeginTouch(0, from);
    world.Step(0.02);
    input.MoveTouch(0, to);
    world.Step(0.02);
    input.EndTouch(0);
    world.Step(0.02);
  }
};

TEST_F(LookTest, TenPixelsTurnThreeTenthsOfADegreeAtAnyFrameRate) {
  Drag({100, 100}, {110, 100});
  EXPECT_NEAR(look->horizontalRotation, 0.36f, 1e-5);
  EXPECT_NEAR(body->transform().localEulerAngles().y, 0.36f, 1e-3);
  // A slow machine turns as far for the same hand movement, by finger and by mouse.
  fps->currentFPS = 10;
  // Rotation adds up over the whole test: 0.36 from the first drag plus 0.36 from this one gives
  // 0.72.
  Drag({100, 100}, {110, 100});
  EXPECT_NEAR(look->horizontalRotation, 0.72f, 1e-5);
  input.PressKey(KeyCode::Space);
  input.SetAxis("Mouse X", 1.0f);
  // A step of 0.1 seconds matches the 10 frames per second set above.
  world.Step(0.1);
  input.ReleaseKey(KeyCode::Space);
  world.Step(0.1);
  // One frame of mouse movement adds 1 * 60 * 0.0205 = 1.23 degrees, making 1.95; the step after
  // Space was released adds nothing.
  EXPECT_NEAR(look->horizontalRotation, 0.72f + 60 * 0.0205f, 1e-4);
  settings->resolutionScale = 0.5f;  // a scaled-down render turns further for the same pixels
  Drag({100, 100}, {110, 100});
  // At half scale the 10 pixels turn 0.72 degrees instead of 0.36, so the total is 1.95 + 0.72 =
  // 2.67.
  EXPECT_NEAR(look->horizontalRotation, 0.72f + 60 * 0.0205f + 0.72f, 1e-4);
}

TEST_F(LookTest, PitchStaysWithinNinetyDegreesAndYawAccumulates) {
  // Repeated drags push well past the limit, so the exact -90 shows a clamp and not a chance sum.
  for (int i = 0; i < 5; ++i)
    Drag({100, 0}, {100, 5000});  // finger up raises the view
  EXPECT_FLOAT_EQ(look->verticalRotation, -90.0f);
  for (int i = 0; i < 5; ++i)
    Drag({100, 5000}, {100, 0});
  EXPECT_FLOAT_EQ(look->verticalRotation, 90.0f);
  for (int i = 0; i < 3; ++i)
    Drag({0, 0}, {5000, 0});
  // Each drag turns 5000 * 0.036 = 180 degrees, so three give 540: yaw is neither clamped nor
  // wrapped at 360.
  EXPECT_NEAR(look->horizontalRotation, 3 * 5000 * 0.036f, 1e-2);
  EXPECT_GT(look->horizontalRotation, 360.0f);
}

TEST_F(LookTest, MouseTurnsOnlyWithSpaceHeld) {
  input.SetAxis("Mouse X", 2.0f);
  world.Step(0.02);
  EXPECT_FLOAT_EQ(look->horizontalRotation, 0.0f);
  input.PressKey(KeyCode::Space);
  // Two units on the axis give 2 * 1.23 = 2.46 degrees; the movement made without Space is not
  // added afterwards.
  input.SetAxis("Mouse X", 2.0f);
  world.Step(0.02);
  EXPECT_NEAR(look->horizontalRotation, 2.0f * 60 * 0.0205f, 1e-4);
}

TEST_F(LookTest, OnlyTheFirstFingerTurnsAndPauseOrBriefingFreezes) {
  input.BeginTouch(0, {100, 100}).BeginTouch(1, {500, 500});
  world.Step(0.02);
  // Finger 0 stays still while finger 1 travels 400 pixels, so any yaw here could come only from
  // the second finger.
  input.MoveTouch(0, {100, 100}).MoveTouch(1, {900, 500});
  world.Step(0.02);
  EXPECT_FLOAT_EQ(look->horizontalRotation, 0.0f);
  // With the flag off, a 100-pixel move of the first finger, otherwise worth 3.6 degrees, has no
  // effect.
  look->onPlayerRotating = false;
  input.MoveTouch(0, {200, 100});
  world.Step(0.02);
  EXPECT_FLOAT_EQ(look->horizontalRotation, 0.0f);
}

TEST(CameraCommandTest, PairsAreTrimmedAndLaterOnesWin) {
  // "junk" has no equals sign and "a=b=c" has two, so both are dropped; the second CamIndex
  // replaces the first, leaving two pairs.
  auto pairs = CameraCommand::Parse(" CamIndex = 2 ;junk; a=b=c ;CamIndex=5;zoomSpeed=1.5");
  EXPECT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs["CamIndex"], "5");
  EXPECT_EQ(pairs["zoomSpeed"], "1.5");
}

TEST(CameraControllerTest, SetCameraWrapsTheIndexAndSwitchSkipsMissingOnes) {
  Log::SetMuted(true);
  World world;
  Scene& scene = world.CreateActiveScene("Cams");
  std::vector<GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    GameObject& rig = scene.CreateObject("Rig" + std::to_string(i));
    GameObject& holder = rig.AddChild("Holder");
    objects.push_back(&holder.AddChild("Cam"));
    objects.back()->AddComponent<Camera>();
  }
  auto& controller = scene.CreateObject("Controller").AddComponent<CameraController>();
  // Collects the three cameras and leaves the last one, index 2, as the only one checked active.
  controller.UpdateCameras("");
  EXPECT_EQ(controller.camerasNum, 3);
  EXPECT_EQ(controller.currentCameraIndex, 2);
  EXPECT_TRUE(objects[2]->activeSelf());
  EXPECT_FALSE(objects[0]->activeSelf());

  // The index wraps by the camera count: 5 % 3 = 2 keeps the present camera, and 4 % 3 = 1 below
  // changes it.
  controller.SetCamera("CamIndex=5");
  EXPECT_EQ(controller.currentCameraIndex, 2);
  controller.SetCamera("CamIndex=4");
  EXPECT_EQ(controller.currentCameraIndex, 1);
  EXPECT_TRUE(objects[1]->activeSelf());
  EXPECT_FALSE(objects[2]->activeSelf());

  // objects[2] dangles from here on, so the later checks touch only objects[0].
  scene.DestroyImmediate(objects[2]);
  // Moving on from index 1 lands on the destroyed camera: the index still advances to 2, and
  // CamSkip records that there was nothing to show.
  controller.SwitchCamera("");
  EXPECT_TRUE(controller.CamSkip);
  EXPECT_EQ(controller.currentCameraIndex, 2);
  // Starting from the missing slot, the next switch wraps from 2 to 0, finds a live camera and
  // clears CamSkip.
  controller.SwitchCamera("");
  EXPECT_FALSE(controller.CamSkip);
  EXPECT_EQ(controller.currentCameraIndex, 0);
  EXPECT_TRUE(objects[0]->activeSelf());
}

TEST(ThirdPersonCameraTest, SetUpAndZoomLimits) {
  Log::SetMuted(true);
  World world;
  Scene& scene = world.CreateActiveScene("Orbit");
  GameObject& rig = scene.CreateObject("Rig");
  GameObject& view = rig.AddChild("CameraView");
  // Hidden first, so that the check after set-up proves CameraSetUpFunc activates the view.
  view.SetActive(false);
  auto& orbit = rig.AddComponent<ThirdPersonCamera>();
  orbit.CameraSetUpFunc("startZoom=4; maxZoom=6; zoomSpeed=2");
  ASSERT_TRUE(orbit.CaminItialized);
  EXPECT_TRUE(view.activeSelf());
  EXPECT_FLOAT_EQ(view.transform().localPosition.z, 4.0f);
  orbit.SetMouseWheelZoom(-5);  // 4 + 10, past maxZoom
  EXPECT_FLOAT_EQ(view.transform().localPosition.z, 6.0f);
  // A positive wheel value moves the other way: 6 - 50 * 2 = -94, which stops at the lower limit
  // of 1, a value the command string did not set.
  orbit.SetMouseWheelZoom(50);
  EXPECT_FLOAT_EQ(view.transform().localPosition.z, 1.0f);

  // The capture must exist before the call whose error it is to record. A value that does not
  // parse is logged and leaves sensitivity at 2.
  LogCapture log;
  orbit.CameraSetUpFunc("sensitivity=fast");
  EXPECT_FLOAT_EQ(orbit.sensitivity, 2.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to parse data for sensitivity"));
}

}  // namespace
}  // namespace cg_test
