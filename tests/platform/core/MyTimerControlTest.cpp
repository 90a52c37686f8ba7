// MyTimerControlTest.cpp -- the wall-clock countdown against a simulated clock.
#include "platform/core/MyTimerControl.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"

namespace cg {
namespace {

// Drives a countdown timer with a simulated clock that the tests move by hand, so the end of a
// countdown can be hit to the millisecond. The fixture installs its clock as the wall clock before
// each test and puts null back afterwards. In between, a test starts the timer, advances the clock
// and polls. IsTimeUp reports an end once and stops the timer, while IsTimeUpAlways also answers
// true when nothing is running.
class MyTimerControlTest : public ::testing::Test {
 protected:
  void SetUp() override { SetWallClock(&clock_); }
  void TearDown() override { SetWallClock(nullptr); }
  SimulatedClock clock_;
  MyTimerControl timer_;
};

TEST_F(MyTimerControlTest, ANewOrStoppedTimerIsNeverUpButAlwaysElapsed) {
  EXPECT_FALSE(timer_.IsTimeUp());
  EXPECT_TRUE(timer_.IsTimeUpAlways());
  EXPECT_EQ(timer_.TimeRemaining(), 0);

  timer_.StartTimer(5000);
  timer_.StopTimer();
  clock_.AdvanceMs(10000);
  EXPECT_FALSE(timer_.IsTimeUp());
  EXPECT_TRUE(timer_.IsTimeUpAlways());
  EXPECT_EQ(timer_.TimeRemaining(), 0);
}

TEST_F(MyTimerControlTest, TheEndIsReportedExactlyOnceAtTheFirstPollAfterIt) {
  timer_.StartTimer(20000);
  EXPECT_EQ(timer_.startTime, clock_.NowUtcMs());
  clock_.AdvanceMs(19999);
  EXPECT_FALSE(timer_.IsTimeUp());
  EXPECT_EQ(timer_.TimeRemaining(), 1);
  // The game pauses; wall-clock time runs on and nobody polls.
  clock_.AdvanceMs(5001);
  // 19999 + 5001 = 25000 ms have passed of 20000, so the remainder goes negative instead of
  // stopping at zero.
  EXPECT_EQ(timer_.TimeRemaining(), -5000);
  EXPECT_TRUE(timer_.isRunning);
  EXPECT_TRUE(timer_.IsTimeUp());
  EXPECT_FALSE(timer_.IsTimeUp());
  EXPECT_FALSE(timer_.isRunning);
}

TEST_F(MyTimerControlTest, ZeroDurationIsOverAtTheFirstPoll) {
  timer_.StartTimer(0);
  EXPECT_TRUE(timer_.IsTimeUp());
  EXPECT_FALSE(timer_.IsTimeUp());
  timer_.StartTimer(0);
  EXPECT_TRUE(timer_.IsTimeUpAlways());
  EXPECT_TRUE(timer_.IsTimeUpAlways());  // stopped now, so still elapsed
}

TEST_F(MyTimerControlTest, IsTimeUpAlwaysStopsTheTimerAtTheEnd) {
  timer_.StartTimer(100);
  EXPECT_FALSE(timer_.IsTimeUpAlways());
  clock_.AdvanceMs(100);
  EXPECT_TRUE(timer_.IsTimeUpAlways());
  EXPECT_FALSE(timer_.isRunning);
  EXPECT_FALSE(timer_.IsTimeUp());
}

TEST_F(MyTimerControlTest, RestartingAndDeviceClockChanges) {
  timer_.StartTimer(1000);
  clock_.AdvanceMs(900);
  timer_.StartTimer(1000);  // restart from now
  clock_.AdvanceMs(900);
  EXPECT_FALSE(timer_.IsTimeUp());

  clock_.AdvanceMs(-60000);  // clock set back: the end moves away
  // The clock now stands 900 - 60000 = -59100 ms from the restart, so 1000 + 59100 = 60100 ms
  // remain.
  EXPECT_EQ(timer_.TimeRemaining(), 60100);
  EXPECT_FALSE(timer_.IsTimeUp());
  clock_.AdvanceMs(3600000);  // set forward: the end comes at once
  EXPECT_TRUE(timer_.IsTimeUp());
}

TEST_F(MyTimerControlTest, ExtremeDurationsDoNotOverflow) {
  timer_.StartTimer(INT64_MAX);
  clock_.AdvanceMs(1);
  EXPECT_FALSE(timer_.IsTimeUp());
  // Adding this duration to any positive start time would exceed 64 bits, so the remainder must
  // come out right without that sum.
  EXPECT_EQ(timer_.TimeRemaining(), INT64_MAX - 1);
  timer_.StartTimer(INT64_MIN);
  EXPECT_TRUE(timer_.IsTimeUp());
}

}  // namespace
}  // namespace cg
