// WindowClickTest.cpp -- real SDL mouse and finger events, pushed into the window loop's own
// event queue, reach the widgets: the path a player's click takes, with nothing around it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Screen pixels (origin bottom-left) to SDL window coordinates (origin top-left); the window's
// framebuffer is the screen here.
SDL_Point ToWindow(Vector2 p) {
  return SDL_Point{static_cast<int>(p.x), kHeight - static_cast<int>(p.y)};
}

void PushMouse(Uint32 type, Vector2 at) {
  if (type == SDL_MOUSEMOTION)
    PushMouseMotion(ToWindow(at));
  else
    PushMouseButton(type, ToWindow(at));
}

void PushFinger(Uint32 type, Vector2 at) {
  cg::PushFinger(type, at.x / kWidth, 1.0f - at.y / kHeight);
}

// One gesture: what goes down where, and where it comes up two frames later.
struct Gesture {
  const char* what;
  bool finger;
  const char* downOn;
  const char* upOn;
};

class WindowClickTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    options_.windowWidth = kWidth;
    options_.windowHeight = kHeight;
  }

  // A button at (x, y) from the canvas's bottom-left corner that counts its clicks.
  GameObject& AddButton(GameObject& canvas, const std::string& name, float x, float y) {
    GameObject& go = canvas.AddChild(name);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
    rt.anchoredPosition = Vector2(x, y);
    rt.sizeDelta = Vector2(100, 60);
    go.AddComponent<Image>();
    go.AddComponent<Button>().onClick.AddListener([this, name] { ++clicks_[name]; });
    return go;
  }

  AppOptions options_;
  std::map<std::string, int> clicks_;
};

TEST_F(WindowClickTest, RealMouseAndFingerEventsClickWidgetsOnceAndOnlyOnTarget) {
  World world;
  Scene& scene = world.CreateActiveScene("Clicks");
  scene.CreateObject("Main Camera").AddComponent<Camera>();
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>().scaleWithScreenSize = false;  // one unit, one pixel
  AddButton(canvas, "Open", 20, 20);
  AddButton(canvas, "Covered", 260, 200);
  // A panel in front of "Covered" that takes the pointer and does nothing with it.
  GameObject& panel = canvas.AddChild("Panel");
  auto& rt = panel.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
  rt.anchoredPosition = Vector2(240, 180);
  rt.sizeDelta = Vector2(150, 110);
  panel.AddComponent<Image>().color = Color(0, 0, 0, 0.5f);

  const std::map<std::string, Vector2> at = {
      {"Open", {70, 50}}, {"Covered", {310, 230}}, {"Nothing", {200, 150}}};
  const std::vector<Gesture> gestures = {
      {"mouse press and release on the button", false, "Open", "Open"},
      {"finger down and up on the button", true, "Open", "Open"},
      {"press on the button, release elsewhere", false, "Open", "Nothing"},
      {"finger down on the button, up elsewhere", true, "Open", "Nothing"},
      {"click on a button under a blocking panel", false, "Covered", "Covered"},
      {"tap on a button under a blocking panel", true, "Covered", "Covered"},
  };
  const std::map<std::string, int> expected = {{"Open", 2}, {"Covered", 0}};

  // Gesture i: down at frame 4i + 2, up at frame 4i + 4.
  options_.frames = static_cast<std::int64_t>(gestures.size()) * 4 + 3;
  std::vector<std::map<std::string, int>> after(gestures.size());
  WindowedResult r = RunWindowedLoop(options_, world, [&](World& w) {
    const auto frame = w.time().frameCount;
    if (frame < 2) return;
    const std::size_t i = static_cast<std::size_t>((frame - 2) / 4);
    const auto phase = (frame - 2) % 4;
    if (i > 0 && phase == 0) after[i - 1] = clicks_;
    if (i >= gestures.size()) return;
    const Gesture& g = gestures[i];
    if (phase == 0) {
      if (g.finger) {
        PushFinger(SDL_FINGERDOWN, at.at(g.downOn));
      } else {
        PushMouse(SDL_MOUSEMOTION, at.at(g.downOn));
        PushMouse(SDL_MOUSEBUTTONDOWN, at.at(g.downOn));
      }
    } else if (phase == 2) {
      if (g.finger) {
        PushFinger(SDL_FINGERMOTION, at.at(g.upOn));
        PushFinger(SDL_FINGERUP, at.at(g.upOn));
      } else {
        PushMouse(SDL_MOUSEMOTION, at.at(g.upOn));
        PushMouse(SDL_MOUSEBUTTONUP, at.at(g.upOn));
      }
    }
  });
  ASSERT_TRUE(r.opened) << r.error;
  after.back() = clicks_;

  std::map<std::string, int> before;
  for (std::size_t i = 0; i < gestures.size(); ++i) {
    SCOPED_TRACE(gestures[i].what);
    const bool shouldClick =
        std::string(gestures[i].downOn) == "Open" && std::string(gestures[i].upOn) == "Open";
    EXPECT_EQ(after[i]["Open"] - before["Open"], shouldClick ? 1 : 0);
    EXPECT_EQ(after[i]["Covered"], 0);
    before = after[i];
  }
  for (const auto& [name, count] : expected)
    EXPECT_EQ(clicks_[name], count) << name;
}

}  // namespace
}  // namespace cg
