// SettingsTest.cpp -- the graphics level as renderer options, render size and far clip; the
// frame-rate cap and counter; the settings window showing and saving what is saved.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/FPSControl.h"
#include "menus/GraphicWindowControl.h"
#include "menus/SettingsButtsControl.h"
#include "menus/SettingsControl.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuFixture.h"

namespace cg_test {
namespace {

// Follows saved settings into the running state: a test writes the save, the first Step lets the
// controls read it, and the checks look at the screen, renderer, frame rate, sound and widgets.
// Save therefore has to come before the first Step. This fixture fixes the full size at 1920x1080,
// from which the expected render sizes follow, and does so after the base has copied the screen
// state, so the base destructor can put the earlier size back. Window builds on it with the
// settings menu and the button that opens it.
struct Settings : MenuScene {
  Settings() {
    Screen::State().width = 1920;
    Screen::State().height = 1080;
    GameObject& gs = *scene->Find("GameSetttings");
    fps = &gs.FindChild("FPScontrol")->AddComponent<FPSControl>();
    GameObject& counter = scene->CreateObject("FpsContainer");
    label = &counter.AddChild("FpsText").AddComponent<Text>();
    fps->fpsContainerObj = &counter;
    control = &gs.FindChild("SettingsControl")->AddComponent<SettingsControl>();
    camera = &scene->CreateObject("Main Camera").AddComponent<Camera>();
    control->myCamera = camera;
  }
  FPSControl* fps = nullptr;
  SettingsControl* control = nullptr;
  Camera* camera = nullptr;
  Text* label = nullptr;
};

TEST(SettingsTest, SavedGraphicsLevelSetsTheRendererTheRenderSizeAndTheFarClip) {
  Settings s;
  s.Save([](GameData& g) { g.settingsData->GraphicLevel = 1; });
  s.Step();
  // Level 1 has a scale of 0.6: 1920 * 0.6 = 1152 and 1080 * 0.6 = 648.
  EXPECT_EQ(Screen::width(), 1152);
  EXPECT_EQ(Screen::height(), 648);
  EXPECT_FLOAT_EQ(s.camera->farClipPlane, 5000.0f);
  EXPECT_FLOAT_EQ(s.control->resolutionScale, 0.6f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
  EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 1);
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);

  // The size is worked out from the full 1920, not from the 1152 now in force; otherwise a higher
  // level could not bring the size back up.
  s.control->GraphicQuality(3);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  EXPECT_EQ(QualitySettings::antiAliasing(), 2);
  EXPECT_FLOAT_EQ(s.camera->farClipPlane, 7000.0f);

  // Out of range: no row, the scale in force stays (and is applied again).
  s.control->GraphicQuality(0);
  s.control->GraphicQuality(9);
  // Level 0 set the scale to 0.4, and 9 leaves it there. Applying it twice still gives 1920 * 0.4
  // = 768, because the scale is not multiplied into the already reduced width.
  EXPECT_FLOAT_EQ(s.control->resolutionScale, 0.4f);
  EXPECT_EQ(Screen::width(), 768);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST(SettingsTest, FrameRateIndexTwoCapsAtSixtyAndTheCounterSettlesThere) {
  Settings s;
  s.Save([](GameData& g) {
    // MaxFps holds a position in the list 25, 30, 60, 90, not a rate, so 2 means 60.
    g.settingsData->MaxFps = 2;
    g.settingsData->FpsOn = true;
  });
  s.Step();
  s.Step();  // the cap applies on the counter's next frame
  EXPECT_EQ(s.fps->FrameRate, 60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  // Each frame moves the average a tenth of the way to the new frame time, so after 200 frames of
  // 1/60 s hardly anything of the starting value is left.
  s.Step(200);
  EXPECT_EQ(s.label->text, "FPS: 60");
  s.control->MaxFPS(4);  // not an index: nothing changes
  EXPECT_EQ(s.fps->FrameRate, 60);
  s.control->ShowFPS(false);
  s.Step();
  EXPECT_EQ(s.label->text, "");
}

TEST(SettingsTest, CounterRoundsHalvesToEvenAndAZeroAverageKeepsTheLastRate) {
  EXPECT_EQ(FPSControl::CounterText(59.6f), "FPS: 60");
  EXPECT_EQ(FPSControl::CounterText(60.5f), "FPS: 60");
  EXPECT_EQ(FPSControl::CounterText(61.5f), "FPS: 62");
  Settings s;
  // A frame of no length leaves the average at zero, which has no reciprocal; the rate keeps its
  // last value, here the initial 0.
  s.Step(1, 0.0);
  EXPECT_FLOAT_EQ(s.fps->currentFPS, 0.0f);
  s.Step(1, 0.1);  // a tenth of the new frame time: 0.01 s
  EXPECT_NEAR(s.fps->currentFPS, 100.0f, 0.01f);
}

// Adds the settings window to the scene. Its control sits on an object outside the menu, so hiding
// the menu does not switch the control off. The opener is a child of the buttons object, so its
// own click hides it as well.
struct Window : Settings {
  Window() {
    GameObject& buttons = scene->CreateObject("ButsSpace");
    GameObject& opener = buttons.AddChild("SettingsButton");
    opener.AddComponent<Button>();
    auto& butts = opener.AddComponent<SettingsButtsControl>();
    GameObject& menu = scene->CreateObject("SettingsMenu");
    quality = &menu.AddChild("GraphicQuality").AddComponent<Dropdown>();
    rate = &menu.AddChild("FpsMax").AddComponent<Dropdown>();
    toggle = &menu.AddChild("FpsToggle").AddComponent<Toggle>();
    ok = &menu.AddChild("OkButton").AddComponent<Button>();
    window = &scene->CreateObject("WindowControl").AddComponent<GraphicWindowControl>();
    window->ButsSpaceGO = &buttons;
    window->settingsMenu = &menu;
    window->graphicQuality = quality;
    window->fpsMax = rate;
    window->fpsToggle = toggle;
    window->okButton = ok;
    butts.ButsSpaceGO = &buttons;
    butts.settingsMenuGO = &menu;
    menu.SetActive(false);
    menuObject = &menu;
    buttonsObject = &buttons;
  }
  Dropdown* quality = nullptr;
  Dropdown* rate = nullptr;
  Toggle* toggle = nullptr;
  Button* ok = nullptr;
  GraphicWindowControl* window = nullptr;
  GameObject* menuObject = nullptr;
  GameObject* buttonsObject = nullptr;
};

TEST(SettingsTest, WindowShowsTheSavedChoicesAndOkSavesWhatIsShown) {
  Window w;
  w.Save([](GameData& g) {
    g.settingsData->GraphicLevel = 2;
    g.settingsData->MaxFps = 3;
    g.settingsData->FpsOn = true;
  });
  w.Step();
  // The saved numbers are positions in these lists: level 2 reads High and rate 3 reads 90.
  EXPECT_EQ(w.quality->options, (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(w.rate->options, (std::vector<std::string>{"25", "30", "60", "90"}));
  EXPECT_EQ(w.quality->captionString(), "High");
  EXPECT_EQ(w.rate->captionString(), "90");
  EXPECT_TRUE(w.toggle->isOn);

  w.buttonsObject->FindChild("SettingsButton")->GetComponent<Button>()->OnPointerClick();
  EXPECT_TRUE(w.menuObject->activeSelf());
  EXPECT_FALSE(w.buttonsObject->activeSelf());
  w.Step();
  // OK writes back whatever the widgets show, so they must have been filled from the save first,
  // or an untouched window would replace the player's choices with defaults.
  w.ok->OnPointerClick();  // nothing touched
  EXPECT_FALSE(w.menuObject->activeSelf());
  EXPECT_TRUE(w.buttonsObject->activeSelf());
  // Keeps the loaded record alive while the reference below points into it; a reference taken
  // through the temporary could dangle.
  std::shared_ptr<GameData> data = w.Saved();
  const SettingsData& saved = *data->settingsData;
  EXPECT_EQ(saved.GraphicLevel, 2);
  EXPECT_EQ(saved.MaxFps, 3);
  EXPECT_TRUE(saved.FpsOn);
  EXPECT_EQ(w.fps->FrameRate, 90);
  EXPECT_EQ(Screen::width(), 1632);  // 0.85 of 1920
}

TEST(SettingsTest, AnOutOfRangeSavedIndexIsLoggedAndLeavesTheDropdownAlone) {
  Window w;
  // Four levels make 0 to 3 valid, so 7 is refused and the dropdown stays at 0. The good rate
  // index in the same save must still get through.
  w.Save([](GameData& g) {
    g.settingsData->GraphicLevel = 7;
    g.settingsData->MaxFps = 1;
  });
  LogCapture log;
  w.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid option index: 7"));
  EXPECT_EQ(w.quality->value, 0);
  EXPECT_EQ(w.rate->value, 1);
}

TEST(SettingsTest, ASavedVolumeShowsAsTheNearestStepAndAppliesAsSavedUnlessMuted) {
  struct Case {
    float saved;
    int step;  // of 20%, 40%, 60%, 80%, 100%
  };
  // Step i stands for 0.2 * (i + 1). 0.45 is 0.05 from 40% and 0.15 from 60%, so it gives 1.
  // Values beyond either end take the end step, and NAN, which compares false with everything,
  // gives full volume.
  const Case cases[] = {{1.0f, 4},  {0.2f, 0}, {0.0f, 0}, {0.79f, 3},
                        {0.45f, 1}, {7.0f, 4}, {NAN, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(VolumeStepIndex(c.saved), c.step) << c.saved;

  Settings s;
  s.Save([](GameData& g) { g.settingsData->MasterVolume = 0.45f; });
  s.Step();
  EXPECT_FLOAT_EQ(AudioSystem::Instance().masterVolume(), 0.45f) << "what was saved, not a step";
  s.control->MuteSound(true);
  EXPECT_EQ(AudioSystem::Instance().masterVolume(), 0.0f);
  // Unmuted first, since a volume set while muted would not be heard. The 2.0 is then held to the
  // top of the range, 1.0.
  s.control->MuteSound(false);
  s.control->MasterVolume(2.0f);
  EXPECT_EQ(AudioSystem::Instance().masterVolume(), 1.0f);
}

}  // namespace
}  // namespace cg_test
