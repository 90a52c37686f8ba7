// ApplicationTest.cpp -- the frame-rate target the window loop paces itself by.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/Screen.h"

namespace cg {
namespace {

TEST(ApplicationTest, TargetFrameRateIsKeptOnTheScreenAndNoneBelowOne) {
  ScreenState saved = Screen::State();
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Screen::State().targetFrameRate, 60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  Application::SetTargetFrameRate(0);  // as fast as the platform allows
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Screen::State() = saved;
}

}  // namespace
}  // namespace cg
