// RadarTest.cpp -- the radar: highlighting for the up time, also of aircraft launched
// meanwhile; missile tracking on and off; an up time that runs out during a pause.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/SelectAndLaunchAircraft.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/World.h"
#include "tests/weapons/BatteryFixture.h"
#include "weapons/RadarAllSystemsControl.h"
#include "weapons/RadarNavigationControl.h"
#include "weapons/RadarSystemControl.h"
#include "weapons/RotatiomAroundY.h"

namespace cg_test {
namespace {

// The tests build this as a local object instead of using TEST_F, so the battery is set up where
// the variable is declared. Each test starts with the radar shown, tracking off and an up time of
// 10 seconds.
struct RadarTest : BatteryFixture {
  RadarTest() {
    // The first argument shows or hides the radar, the second switches missile tracking.
    radar->UnlockLockSystem(true, false);
    radar->SetParamsToSystem(10.0f);
  }
};

TEST(RadarTest, HighlightsEveryAircraftForTheUpTimeIncludingLateArrivals) {
  RadarTest f;
  TrajectoryCreator& early = f.AddAircraft("MI-8", {0, 150, 3000});
  f.radar->ActivateSystem();
  f.Step();
  EXPECT_TRUE(f.radar->IsSystemWorking());
  EXPECT_TRUE(early.showeTrgetInFrame);
  EXPECT_TRUE(f.radarNav->rotatiomAroundY->activate) << "the antenna spins";
  f.StepSeconds(5.0);
  // The mark is expected without a step in between, so it has to be set while the aircraft is
  // being added.
  TrajectoryCreator& late = f.AddAircraft("TU-160", {0, 900, 6000});
  EXPECT_TRUE(late.showeTrgetInFrame) << "launched while the radar is on";
  // The first frame, 5.0 and 4.9 seconds stay just under the 10; the next 0.2 pass it. The late
  // aircraft loses its mark at the same moment, with no period of its own.
  f.StepSeconds(4.9);
  EXPECT_TRUE(f.radar->IsSystemWorking());
  f.StepSeconds(0.2);
  EXPECT_FALSE(f.radar->IsSystemWorking());
  EXPECT_FALSE(early.showeTrgetInFrame);
  EXPECT_FALSE(late.showeTrgetInFrame);
  EXPECT_FALSE(f.aircraftLauncher->aimToFrameAllTargets);
  EXPECT_FALSE(f.radarNav->rotatiomAroundY->activate);
}

TEST(RadarTest, TrackingFollowsTheUpgradeAndHidingTheRadarSwitchesItOff) {
  RadarTest f;
  TrajectoryCreator& before = f.AddAircraft("MIG-31", {0, 700, 4000});
  f.radar->UnlockLockSystem(true, true);
  EXPECT_TRUE(before.canShowTargetingFrame);
  EXPECT_TRUE(f.aircraftLauncher->canTrackMissiles);
  TrajectoryCreator& after = f.AddAircraft("IL-76", {0, 500, 4000});
  EXPECT_TRUE(after.canShowTargetingFrame);

  f.radar->ActivateSystem();
  f.Step();
  // The tracking argument is still true, but a hidden radar overrides it. No frame runs before the
  // checks, so the call must undo tracking and highlighting itself.
  f.radar->UnlockLockSystem(false, true);  // the radar is switched off in the store
  EXPECT_FALSE(before.canShowTargetingFrame);
  EXPECT_FALSE(after.canShowTargetingFrame);
  EXPECT_FALSE(f.aircraftLauncher->canTrackMissiles);
  EXPECT_FALSE(f.radar->IsSystemWorking()) << "hiding the radar ends its highlighting";
  EXPECT_FALSE(after.showeTrgetInFrame);
  // Only the antenna disappears with the radar; the command center next to it stays visible.
  EXPECT_FALSE(f.turrets->FindChild("RadarTrack/Antena")->activeSelf());
  EXPECT_TRUE(f.turrets->FindChild("RadarTrack/ComandCenter")->activeSelf());
}

TEST(RadarTest, AnUpTimeThatEndsDuringAPauseEndsOnTheFirstFrameAfterIt) {
  RadarTest f;
  TrajectoryCreator& aircraft = f.AddAircraft("MI-8", {0, 150, 3000});
  f.radar->ActivateSystem();
  f.StepSeconds(2.0);
  Time::SetTimeScale(0.0f);
  // 2 and 9 seconds make 11, so the 10-second up time expires in the middle of the pause.
  f.StepSeconds(9.0);  // the wall clock runs on
  EXPECT_TRUE(f.radar->IsSystemWorking()) << "nothing happens while paused";
  EXPECT_TRUE(aircraft.showeTrgetInFrame);
  Time::SetTimeScale(1.0f);
  // One unpaused frame is enough: the paused seconds count, so no 8 seconds remain to be served.
  f.Step();
  EXPECT_FALSE(f.radar->IsSystemWorking());
  EXPECT_FALSE(aircraft.showeTrgetInFrame);
}

TEST(RadarTest, ASwitchOnDuringHighlightingStartsTheNextPeriodRightAfter) {
  RadarTest f;
  f.radar->SetParamsToSystem(1.0f);
  f.radar->ActivateSystem();
  f.Step();
  f.radar->ActivateSystem();  // pressed again while on: kept for later
  // Still inside the first 1-second period, so the second press must be waiting in startWork. The
  // 0.2 seconds below cross the end, where the flag is used up and the radar stays on.
  f.StepSeconds(0.9);
  EXPECT_TRUE(f.radarNav->startWork);
  f.StepSeconds(0.2);
  EXPECT_TRUE(f.radar->IsSystemWorking()) << "the second period follows at once";
  EXPECT_FALSE(f.radarNav->startWork);
}

TEST(RadarTest, AnUpTimeTooLongForTheCountdownLastsInsteadOfEndingAtOnce) {
  constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max();
  struct Case {
    float seconds;
    std::int64_t millis;
  };
  // Seconds become whole milliseconds with the fraction dropped: 0.0015 s is 1.5 ms and gives 1.
  // Negative and not-a-number inputs give 0. 9.3e15 s would be 9.3e18 ms, above the 64-bit limit
  // of about 9.22e18, so it is held at the limit, like infinity. The 1e18 goes through float
  // because float cannot hold it exactly.
  const Case cases[] = {
      {10.0f, 10000},
      {0.0015f, 1},
      {-3.0f, 0},
      {NAN, 0},
      {1e15f, static_cast<std::int64_t>(1e18f)},
      {9.3e15f, kLongest},
      {INFINITY, kLongest},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RadarSystemControl::HighlightingMillis(c.seconds), c.millis) << c.seconds;

  // The up-time line at level 1 200 (10 s growing 3% a level) through the battle's hand-over.
  RadarTest f;
  // This comes to about 2.5e16 seconds, finite as a float but too many milliseconds for 64 bits,
  // so it takes the clamped path.
  f.radar->SetParamsToSystem(10.0f * std::pow(1.03f, 1200.0f));
  f.radar->ActivateSystem();
  f.StepSeconds(30.0);
  EXPECT_TRUE(f.radar->IsSystemWorking()) << "the highlighting ended at once";
}

}  // namespace
}  // namespace cg_test
