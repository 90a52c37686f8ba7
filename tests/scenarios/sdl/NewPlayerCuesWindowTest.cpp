// NewPlayerCuesWindowTest.cpp -- what the game tells a new player, met in a real window with real
// SDL key and mouse events: FIRE without a lock buzzes and blinks the sight and the first
// battle's hint names the lock; the pause panel's MAIN MENU says where the next battle starts;
// the settings window's volume and mute are saved and silence the next battle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "battle/BriefingController.h"
#include "battle/ButtonsActions.h"
#include "battle/ControlsHint.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoadData.h"
#include "platform/app/AppOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/io/TempFolder.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/StartMenuScene.h"
#include "tests/support/NewPlayerWindow.h"

namespace cg {
namespace {

// Both prefixes end in a slash, so a control's name is appended directly to make a full scene
// path.
constexpr const char* kScreenParts = "ScreenArea/MainScreenParts/";
constexpr const char* kPausePanel = "ScreenArea/PausePanel/";

// The loudest sample of a 16-bit PCM WAV file as the game records it (44-byte header).
int LoudestSample(const std::string& path) {
  // The whole file is read into memory. A file that cannot be opened gives no bytes, so the result
  // is then 0, the same as for silence.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int loudest = 0;
  // Samples are two bytes each; testing i + 1 keeps a stray last byte from being read as half a
  // sample.
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first. Going through unsigned char stops a byte of 0x80 or more from
    // spreading its sign into the high half: bytes 2C 01 give 300, and FF FF give -1.
    const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8));
    // Widened to int before abs, so the lowest sample, -32768, counts as 32768 instead of
    // overflowing.
    loudest = std::max(loudest, std::abs(static_cast<int>(v)));
  }
  return loudest;
}

class NewPlayerCuesWindowTest : public NewPlayerWindow {
 protected:
  // Takes the path from the controller's own button rather than spelling it out. The battle scene
  // must already be loaded and active, since the briefing is looked up at the moment of the call.
  std::string CloseBriefingPath() {
    auto* briefing =
        world_.activeScene()->Find("ScreenArea/Briefing")->GetComponent<BriefingController>();
    return briefing->closeButton->gameObject().path();
  }
};

TEST_F(NewPlayerCuesWindowTest, FireWithoutALockBuzzesAndBlinksTheRingAndTheHintNamesTheLock) {
  ASSERT_TRUE(scenes_.LoadSceneNow("MainScene"));
  Scene& scene = *world_.activeScene();
  auto* ring = scene.Find("Player/Main Camera/SightRing")->GetComponent<LineRenderer>();
  GameObject* buzz = scene.Find("Player/Main Camera/NoLockSound");
  ASSERT_NE(buzz, nullptr) << "no sound for a shot without a lock";
  auto* buzzSource = buzz->GetComponent<AudioSource>();
  auto* hint = scene.Find("ScreenArea/ControlsHint")->GetComponent<ControlsHint>();
  ASSERT_TRUE(ring && buzzSource && hint);
  // The button, then the desktop's Space with the left button, each with nothing in the ring.
  const Vector2 middle(static_cast<float>(Screen::width()) * 0.5f,
                       static_cast<float>(Screen::height()) * 0.5f);
  // Keys are frame numbers. The mouse click at 52 falls between Space going down at 50 and up at
  // 56, so it counts as the key-and-button shot. The long gap after frame 10 lets the first cue
  // die away before the second begins.
  const std::map<std::int64_t, WindowAct> acts = {
      {2, ClickOn(CloseBriefingPath())},
      {10, ClickOn(std::string(kScreenParts) + "FireButton")},
      {50, Hold(SDLK_SPACE)},
      {52, ClickAt([middle] { return middle; })},
      {56, LetGo(SDLK_SPACE)},
  };
  Color idle;
  std::string hintText;
  bool hintFits = false, buzzedAtButton = false, buzzedAtKeys = false;
  int blinkFrames = 0, blinkFramesAtKeys = 0;
  bool backToIdle = false;
  WindowedResult r = Play(80, acts, [&](std::int64_t frame) {
    // Frame 8 lies after the briefing is closed and before the first shot, so the colour read here
    // is the ring's resting one, against which later frames are compared.
    if (frame == 8) {
      idle = ring->startColor;
      hintText = hint->hintLabel->text;
      hintFits =
          hint->hintLabel->enabled && hint->hintLabel->PreferredHeight() <=
                                          hint->hintLabel->GetComponent<RectTransform>()->height();
    }
    // A flash shows as a drop in green of more than 0.1: from a resting 0.8, anything under 0.7
    // counts. Frames up to 8 are left out because idle is not set before then.
    const bool blinking = frame > 8 && ring->startColor.g < idle.g - 0.1f;
    // Frames 11 to 39 belong to the button's shot. The sound is remembered once heard, since it
    // may end before the window of frames does.
    if (frame > 10 && frame < 40) {
      blinkFrames += blinking ? 1 : 0;
      buzzedAtButton = buzzedAtButton || buzzSource->isPlaying();
    }
    // Checked before Space goes down at 50; without it, a flash or buzz left over from the button
    // could pass for the answer to the keys. Exact equality works because the colour must return
    // to the very value read at frame 8.
    if (frame == 46) backToIdle = ring->startColor.g == idle.g && !buzzSource->isPlaying();
    if (frame > 52 && frame < 80) {
      blinkFramesAtKeys += blinking ? 1 : 0;
      buzzedAtKeys = buzzedAtKeys || buzzSource->isPlaying();
    }
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_NE(hintText.find("Keep the aircraft in the ring until it turns red"), std::string::npos)
      << hintText;
  EXPECT_TRUE(hintFits) << "the hint's three lines overrun its box";
  EXPECT_TRUE(buzzedAtButton);
  EXPECT_GT(blinkFrames, 0) << "the ring did not flash";
  EXPECT_TRUE(backToIdle) << "the ring kept its flash colour";
  EXPECT_TRUE(buzzedAtKeys) << "Space with the left button found no lock silently";
  EXPECT_GT(blinkFramesAtKeys, 0);
}

TEST_F(NewPlayerCuesWindowTest, MainMenuOnThePausePanelSaysWhereTheNextBattleStarts) {
  struct Case {
    int best;
    const char* note;
    const char* menuLevel;  // what the menu's CONTINUE then offers
  };
  // The next battle starts from the best level rounded down to a ten: 23 gives 20, while 3 gives
  // 0, which leaves nothing to continue from.
  const Case cases[] = {
      {3, "Not saved yet: next time from the start", ""},
      {23, "Continue next time from level 20", "(Lvl: 20)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    ASSERT_TRUE(scenes_.LoadSceneNow("MainScene"));
    {
      auto tree = Saves().LoadGameData();
      tree->playerData->BestLockLevelScore = c.best;
      // Reset in each round so that the start level left by the round before cannot affect the
      // note or the menu.
      tree->playerData->StartLockLevelScore = 0;
      Saves().SaveGameData(tree);
    }
    const std::map<std::int64_t, WindowAct> acts = {
        {2, ClickOn(CloseBriefingPath())},
        {8, Tap(SDLK_ESCAPE)},
        {14, ClickOn(std::string(kPausePanel) + "MenuButton")},
    };
    std::string shown;
    bool noteFits = false;
    // The note is read at frame 12, between Escape at 8 and the click at 14 that leaves the
    // battle. The remaining frames give the menu time to load. A failed ASSERT in this callback
    // leaves only the callback, so the loop runs on and shown stays empty.
    WindowedResult r = Play(120, acts, [&](std::int64_t frame) {
      if (frame != 12) return;
      // A search of the scene sees only what is shown.
      ASSERT_NE(world_.activeScene()->Find("ScreenArea/PausePanel"), nullptr) << "not paused";
      GameObject* note =
          world_.activeScene()->Find(std::string(kPausePanel) + "MenuButton/LeaveNote");
      ASSERT_NE(note, nullptr);
      auto* label = note->GetComponent<Text>();
      shown = label->text;
      noteFits = label->PreferredWidth() <= note->GetComponent<RectTransform>()->width();
    });
    ASSERT_TRUE(r.opened) << r.error;
    EXPECT_EQ(shown, c.note);
    EXPECT_TRUE(noteFits) << "the note runs past its button";
    ASSERT_EQ(world_.activeScene()->name(), "StartMenu") << "MAIN MENU did not lead there";
    GameObject* level =
        world_.activeScene()->Find(std::string(StartMenuPaths::continueBattle) + "/ContinueLevl");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<Text>()->text, c.menuLevel) << "the note promised otherwise";
  }
}

TEST_F(NewPlayerCuesWindowTest, VolumeAndMuteAreChosenSavedAndSilenceTheNextBattle) {
  ASSERT_TRUE(scenes_.LoadSceneNow("StartMenu"));
  Scene& menu = *world_.activeScene();
  // Gives back a function, so the row is located when the click is due. While the map is being
  // built the settings window is still closed and the dropdown could not be found.
  auto volumeRow = [&menu](int index) {
    return [&menu, index] {
      auto* volume = menu.Find(StartMenuPaths::soundVolume)->GetComponent<Dropdown>();
      return volume->ItemScreenRect(index).center();
    };
  };
  // Each click needs what the one before it opened: the window, then the list, then its row. The
  // caption is read at frame 14, before the list is touched.
  const std::map<std::int64_t, WindowAct> acts = {
      {10, ClickOn(StartMenuPaths::settings)},
      {16, ClickOn(StartMenuPaths::soundVolume)},
      {22, ClickAt(volumeRow(1))},
      {28, ClickOn(StartMenuPaths::mute)},
      {34, ClickOn(StartMenuPaths::settingsOk)},
  };
  std::string shownVolume;
  WindowedResult r = Play(44, acts, [&](std::int64_t frame) {
    if (frame == 14) {
      GameObject* volume = menu.Find(StartMenuPaths::soundVolume);
      ASSERT_NE(volume, nullptr) << "the settings have no volume";
      shownVolume = volume->GetComponent<Dropdown>()->captionString();
    }
  });
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_EQ(shownVolume, "100%") << "a new player hears everything";
  EXPECT_EQ(menu.Find(StartMenuPaths::settingsWindow), nullptr) << "OK closes the window";
  {
    auto tree = Saves().LoadGameData();
    // Row 1 of the list stands for 40%. Muting leaves this number as chosen, so unmuting can bring
    // it back, while the volume in force drops to 0.
    EXPECT_EQ(tree->settingsData->MasterVolume, 0.4f);
    EXPECT_TRUE(tree->settingsData->Mute);
  }
  EXPECT_EQ(AudioSystem::Instance().masterVolume(), 0.0f) << "OK applies it at once";

  // The next battle starts with what was saved: silent, however loud the sound was left. Then
  // unmuted, at 40%, the same FIRE is heard.
  const TempFolder recordings("cg-cues-sound");
  for (bool muted : {true, false}) {
    SCOPED_TRACE(muted ? "muted" : "unmuted");
    ASSERT_TRUE(scenes_.LoadSceneNow("MainScene"));
    {
      auto tree = Saves().LoadGameData();
      // Only the mute flag changes between rounds; the 0.4 saved from the menu stays for both.
      tree->settingsData->Mute = muted;
      Saves().SaveGameData(tree);
    }
    // Full volume is neither expected result, so the 0 or 0.4 read at frame 30 must have been set
    // by the battle itself.
    AudioSystem::Instance().SetMasterVolume(1.0f);
    options_.recordAudioPath = (recordings.path() / (muted ? "muted.wav" : "heard.wav")).string();
    // No real volume is negative, so a round that never reached frame 30 fails the comparison.
    float master = -1.0f;
    r = Play(40,
             {{2, ClickOn(CloseBriefingPath())},
              {10, ClickOn(std::string(kScreenParts) + "FireButton")}},
             [&](std::int64_t frame) {
               if (frame == 30) master = AudioSystem::Instance().masterVolume();
             });
    ASSERT_TRUE(r.opened) << r.error;
    EXPECT_EQ(master, muted ? 0.0f : 0.4f);
    // Muted must mean exact zeros in the recording. Unmuted needs a peak above 300, about 1% of
    // the 16-bit range, enough to tell sound from near silence.
    if (muted)
      EXPECT_EQ(LoudestSample(options_.recordAudioPath), 0);
    else
      EXPECT_GT(LoudestSample(options_.recordAudioPath), 300);
  }
}

}  // namespace
}  // namespace cg
