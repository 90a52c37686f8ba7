// ClickRoutingTest.cpp -- clicks and taps reach the topmost interactable widget only.
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace cg {

class ClickCounter : public Behaviour {
  CG_COMPONENT(ClickCounter)
 public:
  int count = 0;
  void Bump() { ++count; }
  void Add(int n) { count += n; }
};
CG_REFLECT(ClickCounter, CG_FIELD(count), CG_OP(Bump), CG_OP(Add))

class ClickThrower : public Behaviour {
  CG_COMPONENT(ClickThrower)
 public:
  // The message turns up in the log line that the throwing-listener test compares, so a change
  // here needs one there.
  void Explode() { throw std::runtime_error("click boom"); }
};
CG_REFLECT(ClickThrower, CG_OP(Explode))

namespace {

class ClickRoutingTest : public UiFixture {
 protected:
  // Makes a 200x100 button with its bottom-left corner at (x, y) in the parent. The listener keeps
  // the raw counter pointer, so the counter must live as long as the button can be clicked.
  Button& MakeButton(GameObject& parent, std::string name, float x, float y, int* counter) {
    GameObject& go = Widget(parent, std::move(name), x, y, 200, 100);
    go.AddComponent<Image>();
    auto& b = go.AddComponent<Button>();
    b.onClick.AddListener([counter] { ++*counter; });
    return b;
  }
  int back = 0, front = 0;
};

TEST_F(ClickRoutingTest, TopmostInteractableWidgetGetsTheClick) {
  MakeButton(*canvasObject, "Back", 100, 100, &back);
  MakeButton(*canvasObject, "Front", 150, 150, &front);  // later in the hierarchy: on top
  EXPECT_TRUE(ui::Click(*scene, Vector2(200, 200)));     // where both overlap
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  // Front starts at (150, 150), so this point misses it and falls inside Back, which spans (100,
  // 100) to (300, 200).
  EXPECT_TRUE(ui::Click(*scene, Vector2(120, 120)));  // only the back one
  EXPECT_EQ(back, 1);
  EXPECT_FALSE(ui::Click(*scene, Vector2(1000, 600)));  // nothing there
}

TEST_F(ClickRoutingTest, NonInteractableOrBlockingWidgetSwallowsTheClick) {
  MakeButton(*canvasObject, "Back", 100, 100, &back);
  Button& top = MakeButton(*canvasObject, "Front", 100, 100, &front);
  // Both buttons have the same rect. The one on top still takes the hit when it is not
  // interactable, so the click reaches neither listener.
  top.interactable = false;
  EXPECT_FALSE(ui::Click(*scene, Vector2(150, 150)));
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 0);
  // Press names its target by path but still respects what lies in front of it, so a covered
  // button refuses.
  EXPECT_FALSE(ui::Press(*scene, "Canvas/Back"));

  // Hidden, it no longer blocks; a panel in front does.
  top.gameObject().SetActive(false);
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Back"));
  EXPECT_EQ(back, 1);
  // Covers the whole canvas. An Image without a Button has no click of its own to handle, yet it
  // blocks the ones below.
  Widget(*canvasObject, "Panel", 0, 0, 1280, 720).AddComponent<Image>();
  EXPECT_FALSE(ui::Press(*scene, "Canvas/Back"));
  EXPECT_EQ(back, 1);
  // A panel that takes no hits lets the click through.
  scene->Find("Canvas/Panel")->GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Back"));
  EXPECT_EQ(back, 2);
}

TEST_F(ClickRoutingTest, ClickOnALabelGoesToItsButton) {
  Button& b = MakeButton(*canvasObject, "Button", 100, 100, &front);
  GameObject& label = b.gameObject().AddChild("Text");
  // Stretched over the whole button and drawn after it, the label is what the pointer hits first;
  // the click has to be passed up to the Button on its parent.
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<Text>().text = "OK";
  EXPECT_TRUE(ui::Click(*scene, Vector2(200, 150)));
  EXPECT_EQ(front, 1);
}

TEST_F(ClickRoutingTest, ScriptedMouseAndTouchClickThroughTheFrame) {
  MakeButton(*canvasObject, "Button", 100, 100, &front);
  // The press plays in the first Step and the release in the second; onClick fires on the release.
  input.ClickMouse(0, Vector2(150, 150));
  Step();
  EXPECT_EQ(front, 0);  // pressed, not yet released
  Step();
  EXPECT_EQ(front, 1);
  input.Tap(Vector2(150, 150));
  Step();
  Step();
  EXPECT_EQ(front, 2);
  // Pressed on the button, released away from it: no click.
  input.MoveMouse(Vector2(150, 150)).PressMouse(0);
  // The release is put two frames ahead so that the press gets a frame of its own. The first Step
  // presses, the second moves away and releases, and the third shows that no late click follows.
  input.At(Time::frameCount() + 2).MoveMouse(Vector2(900, 600)).ReleaseMouse(0);
  Step();
  Step();
  Step();
  EXPECT_EQ(front, 2);
  EXPECT_FALSE(EventSystem::Instance().IsPointerOverGameObject());
  // The right button does not click.
  input.ClickMouse(1, Vector2(150, 150));
  Step();
  Step();
  EXPECT_EQ(front, 2);
  // The right click still moved the pointer from (900, 600) back over the button, so hovering is
  // reported although nothing was clicked.
  EXPECT_TRUE(EventSystem::Instance().IsPointerOverGameObject());
}

TEST_F(ClickRoutingTest, AClickListenerThatThrowsIsLoggedAndTheOthersStillRun) {
  Button& button = MakeButton(*canvasObject, "Button", 100, 100, &front);
  auto& thrower = button.gameObject().AddComponent<ClickThrower>();
  button.onClick.AddPersistentListener(&thrower, "Explode");
  button.onClick.AddListener([] { throw std::runtime_error("lambda boom"); });
  // Runs last, after the front counter, Explode and the throwing lambda, so back goes up only if
  // both exceptions are caught one listener at a time.
  button.onClick.AddListener([this] { ++back; });
  LogCapture log;
  // The second click shows that a throw does not unhook the listeners after it: both counters
  // reach 2.
  for (int i = 0; i < 2; ++i) {
    input.ClickMouse(0, Vector2(150, 150));
    Step();
    Step();
  }
  EXPECT_EQ(front, 2);
  EXPECT_EQ(back, 2) << "a listener after the throwing one still runs";
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "UI event: ClickThrower.Explode on Canvas/Button threw: click boom; "
                           "the behaviour is disabled"));
  // The by-name listener has a behaviour as its target, and that is what gets disabled. The lambda
  // has none, so its log line names no object.
  EXPECT_FALSE(thrower.enabled);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "UI event: a click or value listener threw: lambda boom"));
}

TEST_F(ClickRoutingTest, EachFingerIsItsOwnPointerAndACancelledTouchDoesNotClick) {
  MakeButton(*canvasObject, "Left", 100, 100, &back);
  MakeButton(*canvasObject, "Right", 600, 100, &front);
  input.BeginTouch(0, Vector2(150, 150)).BeginTouch(1, Vector2(650, 150));
  Step();
  // Lifting finger 1 must click Right without touching the press that finger 0 holds on Left, so
  // each finger needs its own pressed widget.
  input.EndTouch(1);
  Step();
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);  // finger 0 is still down
  // The finger is still over Left, where an ordinary end would have clicked it; a cancel drops the
  // press instead.
  input.CancelTouch(0);
  Step();
  Step();
  EXPECT_EQ(back, 0);
}

TEST_F(ClickRoutingTest, LaterCanvasSortingOrderIsOnTop) {
  MakeButton(*canvasObject, "Button", 100, 100, &back);
  GameObject& overlay = scene->CreateObject("Overlay");
  overlay.AddComponent<Canvas>().sortingOrder = 5;
  MakeButton(overlay, "Cover", 100, 100, &front);
  // 10 beats the overlay's 5, so the sorting order decides here and not which canvas was created
  // later. Cover lies at the same place underneath and is refused.
  canvas->sortingOrder = 10;  // the first canvas now draws last
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Button"));
  EXPECT_EQ(back, 1);
  EXPECT_FALSE(ui::Press(*scene, "Overlay/Cover"));
}

TEST_F(ClickRoutingTest, TemplateCopiesKeepByNameCallsButNotRuntimeListeners) {
  int clicks = 0;
  GameObject& cell = Widget(*canvasObject, "Cell", 0, 0, 100, 100);
  cell.AddComponent<Image>();
  auto& button = cell.AddComponent<Button>();
  button.onClick.AddListener([&] { ++clicks; });
  ClickCounter& counter = cell.AddChild("Counter").AddComponent<ClickCounter>();
  button.onClick.AddPersistentListener(&counter, "Bump");

  GameObject& copy = scene->Instantiate(cell, canvasObject);
  copy.SetName("Copy");
  // Moved aside because a copy left at the cell's position would cover it, and the later press on
  // Canvas/Cell would be refused.
  copy.GetComponent<RectTransform>()->anchoredPosition = Vector2(500, 0);
  auto* copiedCounter = copy.FindChild("Counter")->GetComponent<ClickCounter>();
  // Counts runtime listeners only: the copy still has its persistent call to Bump, as the next
  // press shows.
  EXPECT_EQ(copy.GetComponent<Button>()->onClick.listenerCount(), 0);

  EXPECT_TRUE(ui::Press(*scene, "Canvas/Copy"));
  EXPECT_EQ(copiedCounter->count, 1);  // redirected to the copy's own counter
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Cell"));
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(clicks, 1);
}

// A misspelt operation, or one that wants arguments the click does not bring, is refused where
// it is bound (the scene builder), loudly, instead of doing nothing at every click.
TEST_F(ClickRoutingTest, ABindingToAnOperationTheTargetLacksIsRefusedWithAnError) {
  GameObject& cell = Widget(*canvasObject, "Cell", 0, 0, 100, 100);
  cell.AddComponent<Image>();
  auto& button = cell.AddComponent<Button>();
  ClickCounter& counter = cell.AddComponent<ClickCounter>();
  struct Case {
    Component* target;
    const char* op;
    const char* logged;
  };
  const Case refused[] = {
      {&counter, "Bmup", "ClickCounter on Canvas/Cell has no operation Bmup"},
      {&counter, "count", "has no operation count"},  // a field, not an operation
      {&counter, "Add", "has no operation Add taking 0 arguments"},
      {nullptr, "Bump", "no target to call Bump"},
  };
  for (const Case& c : refused) {
    LogCapture log;
    EXPECT_FALSE(button.onClick.AddPersistentListener(c.target, c.op)) << c.op;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.op;
  }
  EXPECT_TRUE(button.onClick.persistentCalls().empty());
  EXPECT_TRUE(button.onClick.AddPersistentListener(&counter, CG_OP_NAME(ClickCounter, Bump)));
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Cell"));
  EXPECT_EQ(counter.count, 1);
}

// The resting mouse's hover is not tested every frame, yet follows what changes under it: the
// pointer moving, a widget hidden at once, a widget sliding under it within a tenth of a second.
TEST_F(ClickRoutingTest, HoverFollowsThePointerAndTheWidgetsUnderIt) {
  Button& a = MakeButton(*canvasObject, "A", 100, 100, &back);
  Button& b = MakeButton(*canvasObject, "B", 600, 100, &front);
  input.MoveMouse(Vector2(150, 150));
  Step();
  EXPECT_TRUE(a.hovered());
  input.MoveMouse(Vector2(650, 150));
  Step();
  EXPECT_FALSE(a.hovered());
  EXPECT_TRUE(b.hovered());
  b.gameObject().SetActive(false);
  Step();
  EXPECT_FALSE(b.hovered());
  EXPECT_FALSE(EventSystem::Instance().IsPointerOverGameObject());
  // A slides under the resting pointer: a layout change no version shows.
  a.GetComponent<RectTransform>()->anchoredPosition = Vector2(600, 100);
  for (int frame = 0; frame < 6; ++frame)
    Step();
  EXPECT_TRUE(a.hovered());
  EXPECT_TRUE(EventSystem::Instance().IsPointerOverGameObject());
}

}  // namespace
}  // namespace cg
