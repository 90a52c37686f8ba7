// TargetFrameTest.cpp -- target frames: size by distance, colour by the aircraft's flags and
// its change at the next recalculation, on screen only, and removal with the aircraft.
#include <gtest/gtest.h>

#include <string>

#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/weapons/BatteryFixture.h"
#include "weapons/FrameLODSelect.h"
#include "weapons/SetTargetFrame.h"
#include "weapons/TargetFrameContloller.h"

namespace cg_test {
namespace {

// Checks a target frame from the outside: an aircraft gets its flags, a frame is requested for it,
// the world runs some steps, and the frame's visibility, size, picture and colour are read back.
// Aimed comes before FrameFor, since the request carries the aiming type the path has at that
// moment. Later changes are made on the path alone, so the frame has to pick them up by itself
// while the world steps.
struct FrameTest : BatteryFixture {
  // A frame for `path` as its flight path asks for one.
  TargetFrameContloller& FrameFor(TrajectoryCreator& path) {
    frames->GetComponent<SetTargetFrame>()->SetFrame(&path.gameObject(), path.aiminType);
    GameObject* inFrames = frames->FindChild(names::kInProgress);
    // The request's result is not used; the newest frame is taken as the last child, so this read
    // must directly follow the request.
    return *inFrames->GetChild(inFrames->childCount() - 1)->GetComponent<TargetFrameContloller>();
  }
  // A shoulder missile (1) or a battery missile (2) aims at it, with tracking owned.
  TrajectoryCreator& Aimed(Vector3 at, int type) {
    TrajectoryCreator& path = AddAircraft("IL-76", at);
    path.canShowTargetingFrame = true;
    path.aimingMissileNum = 1;
    path.aiminType = type;
    return path;
  }
  static bool Shown(TargetFrameContloller& c) { return c.frame->activeSelf(); }
  // SetColor paints all three pictures alike, so the first one tells the colour even while another
  // is shown.
  static Color ColorOf(TargetFrameContloller& c) {
    return c.frameLODSelect->rawImageFrameLOD0->color;
  }
};

TEST(TargetFrameTest, GrowsAsTheAircraftComesNearAndSwitchesPicturesByDistance) {
  struct Case {
    float distance;
    float scale;
    int picture;
  };
  // The expected scale is 0.5 at both 2000 and 5000 while the picture changes from 1 to 2, so size
  // and picture are checked independently.
  for (Case c :
       {Case{1000, 1.25f, 0}, Case{2000, 0.5f, 1}, Case{5000, 0.5f, 2}, Case{0.001f, 2.0f, 0}}) {
    FrameTest f;
    TargetFrameContloller& frame = f.FrameFor(f.Aimed({0, 0, c.distance}, 1));
    f.Step(2);
    ASSERT_TRUE(FrameTest::Shown(frame)) << c.distance;
    EXPECT_NEAR(frame.frame->transform().localScale->x, c.scale, 1e-4f) << c.distance;
    FrameLODSelect& lod = *frame.frameLODSelect;
    EXPECT_EQ(lod.FrameLOD0->activeSelf(), c.picture == 0) << c.distance;
    EXPECT_EQ(lod.FrameLOD1->activeSelf(), c.picture == 1) << c.distance;
    EXPECT_EQ(lod.FrameLOD2->activeSelf(), c.picture == 2) << c.distance;
  }
}

TEST(TargetFrameTest, ColourFollowsTheFlagsAtTheNextRecalculation) {
  FrameTest f;
  TrajectoryCreator& path = f.Aimed({0, 100, 1500}, 2);
  TargetFrameContloller& frame = f.FrameFor(path);
  f.Step(2);
  EXPECT_EQ(FrameTest::ColorOf(frame), Color::green()) << "a battery missile";

  path.aiminType = 1;  // a shoulder missile follows
  // Seven frames after the start the old colour must still stand; the next five must bring the new
  // one.
  f.Step(5);
  EXPECT_EQ(FrameTest::ColorOf(frame), Color::green()) << "not before the next recalculation";
  f.Step(5);
  EXPECT_EQ(FrameTest::ColorOf(frame), Color::red());

  // aiminType stays 1, so blue instead of red shows that the type no longer decides once the count
  // is 0.
  path.aimingMissileNum = 0;  // both ended; the radar highlights it
  path.showeTrgetInFrame = true;
  f.Step(10);
  EXPECT_EQ(FrameTest::ColorOf(frame), Color::blue());
  EXPECT_TRUE(frame.targetName->activeSelf()) << "a highlighted aircraft shows its name";
  EXPECT_EQ(frame.targetName_label->text, "IL-76");

  path.showeTrgetInFrame = false;
  f.Step(10);
  EXPECT_FALSE(FrameTest::Shown(frame)) << "no longer wanted";
}

TEST(TargetFrameTest, ShowsOnlyOnScreenAndInFrontAndComesBackOneFrameAfterReturning) {
  // The first place is behind the view; the second is in front but about 76 degrees to the side
  // (4000 across, 1000 ahead).
  for (Vector3 away : {Vector3(0, 0, -1500), Vector3(4000, 0, 1000)}) {
    FrameTest f;
    TrajectoryCreator& path = f.Aimed(away, 1);
    TargetFrameContloller& frame = f.FrameFor(path);
    f.Step(25);
    EXPECT_FALSE(FrameTest::Shown(frame)) << "behind or beside the view";
    path.transform().SetPosition({0, 0, 1500});
    f.Step();
    // Without this check between the two steps, a frame that came back at once would pass as well.
    EXPECT_FALSE(FrameTest::Shown(frame));
    f.Step();
    EXPECT_TRUE(FrameTest::Shown(frame)) << "back one frame after it returned";
    // Centred on the aircraft: the middle of a 1280 x 720 screen.
    Rect r = RectTransform::ScreenRectOf(*frame.frame);
    EXPECT_NEAR(r.center().x, 640.0f, 1.0f);
    EXPECT_NEAR(r.center().y, 360.0f, 1.0f);
  }
}

TEST(TargetFrameTest, GoesWhenTheAircraftIsHitOrRemoved) {
  FrameTest f;
  TrajectoryCreator& hit = f.Aimed({0, 0, 1000}, 1);
  TrajectoryCreator& removed = f.Aimed({100, 0, 1000}, 1);
  f.FrameFor(hit);
  f.FrameFor(removed);
  GameObject* inFrames = f.frames->FindChild(names::kInProgress);
  f.Step(2);
  // Both frames must exist first, or the final count of 0 would prove nothing.
  ASSERT_EQ(inFrames->childCount(), 2u);
  // The hit aircraft stays in the scene with only its flag set, while the other object is
  // destroyed, so both ways of ending are covered.
  hit.hitedFlag = true;
  f.scene->Destroy(&removed.gameObject());
  f.Step(11);
  EXPECT_EQ(inFrames->childCount(), 0u);
}

}  // namespace
}  // namespace cg_test
