// WindowTest.h -- the base of every test that opens a real window: SDL's offscreen driver when
// there is no display (a real GL context through EGL, no X server), no sound device, the screen
// and quality state put back afterwards, and a skip on a machine with no GL context at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Screen.h"
#include "platform/render/QualitySettings.h"

namespace cg {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // A derived SetUp calls this first and returns when IsSkipped().
  void SetUp() override {
    SetUpTestSuite();  // also for suites that declare their own
    savedScreen_ = Screen::State();
    savedQuality_ = QualitySettings::State();
    SdlWindow probe;
    WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.hidden = true;
    std::string why;
    if (!probe.Open(config, &why)) GTEST_SKIP() << "no GL context: " << why;
  }
  void TearDown() override {
    Screen::State() = savedScreen_;
    QualitySettings::State() = savedQuality_;
  }

 private:
  ScreenState savedScreen_;
  QualityState savedQuality_;
};

}  // namespace cg
