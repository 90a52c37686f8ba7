// AudioSourceTest.cpp -- the playback model: advance, pause, stop, loop, pitch, mute, seeks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

struct SourceFixture : ::testing::Test {
  World world;
  Scene& scene = world.CreateActiveScene("Audio");
  AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
  NullAudioBackend backend;

  SourceFixture() { source.clip = ClipSynth::Silence("two", 1000, 2.0f); }
  // One frame of the backend with just this source, as the audio system would call it.
  void Advance(double seconds) {
    AudioSource* list[] = {&source};
    backend.Update(list, seconds);
  }
};

TEST_F(SourceFixture, PlaysOnRealTimeTimesPitchAndStopsAtTheEnd) {
  struct Case {
    float pitch;
    bool loop;
    std::vector<double> steps;
    float expectTime;
    bool expectPlaying;
  };
  const Case cases[] = {
      {1.0f, false, {0.5, 0.25}, 0.75f, true},
      {2.0f, false, {0.5}, 1.0f, true},
      {0.5f, false, {1.0}, 0.5f, true},
      {0.0f, false, {1.0}, 0.0f, true},        // pitch 0 holds in place
      {-1.0f, false, {1.0}, 0.0f, true},       // negative counts as 0
      {100.0f, true, {0.1}, 1.6f, true},       // capped at kMaxPitch (16)
      {1.0f, false, {1.5, 0.6}, 0.0f, false},  // non-looping: stops and resets at the end
      {1.0f, false, {2.0}, 0.0f, false},       // exactly the end counts as the end
      {1.0f, true, {1.5, 0.75}, 0.25f, true},  // looping wraps
      {2.0f, true, {2.25}, 0.5f, true},        // several wraps in one step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch) + (c.loop ? " loop" : " once"));
    source.Stop();
    source.pitch = c.pitch;
    source.loop = c.loop;
    source.Play();
    for (double s : c.steps)
      Advance(s);
    EXPECT_NEAR(source.time, c.expectTime, 1e-5);
    EXPECT_EQ(source.isPlaying(), c.expectPlaying);
  }
}

TEST_F(SourceFixture, PauseHoldsThePositionAndUnPauseResumesIt) {
  source.Play();
  Advance(0.4);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  Advance(1.0);
  EXPECT_NEAR(source.time, 0.4f, 1e-5);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  Advance(0.1);
  EXPECT_NEAR(source.time, 0.5f, 1e-5);

  // UnPause never starts a stopped source; Pause of a stopped one does nothing.
  source.Stop();
  source.Pause();
  source.UnPause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(source.isPaused());
}

TEST_F(SourceFixture, StopResetsAndPlayStartsFromTheSetPosition) {
  source.Play();
  Advance(0.7);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time, 0.0f);
  Advance(0.5);
  EXPECT_EQ(source.time, 0.0f);

  // The segment player's pattern: seek, then play; playing again restarts at the new mark.
  source.time = 0.5f;
  source.Play();
  Advance(0.25);
  EXPECT_NEAR(source.time, 0.75f, 1e-5);
  source.time = 0.5f;
  source.Play();
  EXPECT_NEAR(source.time, 0.5f, 1e-6);
  Advance(0.1);
  EXPECT_NEAR(source.time, 0.6f, 1e-5);

  // Play from a paused source resumes where it was.
  source.Pause();
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time, 0.6f, 1e-5);
}

TEST_F(SourceFixture, SeeksWhilePlayingAreSeenAndClamped) {
  source.Play();
  Advance(0.2);
  auto serial = source.seekSerial();
  Advance(0.2);
  EXPECT_EQ(source.seekSerial(), serial) << "plain advancing is no seek";
  source.time = 1.5f;
  Advance(0.1);
  EXPECT_NE(source.seekSerial(), serial);
  EXPECT_NEAR(source.time, 1.6f, 1e-5);

  source.time = -3.0f;  // before the start reads as the start
  Advance(0.1);
  EXPECT_NEAR(source.time, 0.1f, 1e-5);

  source.time = 5.0f;  // past the end of a non-looping clip ends it
  Advance(0.0);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time, 0.0f);
}

TEST_F(SourceFixture, MuteKeepsAdvancingSilently) {
  source.mute = true;
  source.Play();
  Advance(0.6);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time, 0.6f, 1e-5);
  source.mute = false;
  Advance(0.1);
  EXPECT_NEAR(source.time, 0.7f, 1e-5);
}

TEST_F(SourceFixture, NoClipOrAnEmptyClipNeverPlays) {
  source.clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.clip = ClipSynth::Silence("empty", 1000, 0.0f);
  source.Play();
  Advance(0.1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.clip->length(), 0.0f);
}

TEST_F(SourceFixture, LongPlaybackKeepsItsPrecision) {
  source.loop = true;
  source.Play();
  for (int i = 0; i < 60 * 600; ++i)
    Advance(1.0 / 60.0);  // ten minutes at 60 fps
  // 36000 frames of 1/60 s are 300 whole loops of the 2 s clip: back at the start.
  double t = source.exactTime();
  EXPECT_NEAR(std::min(t, 2.0 - t), 0.0, 1e-6);
  EXPECT_LT(std::min(source.time, 2.0f - source.time), 1e-4f);
}

TEST_F(SourceFixture, ReflectedFieldsAndOperationsWorkByName) {
  EXPECT_TRUE(source.SetField("volume", Value(0.25f)));
  EXPECT_TRUE(source.SetField("loop", Value(true)));
  EXPECT_EQ(source.volume, 0.25f);
  EXPECT_TRUE(source.loop);
  EXPECT_TRUE(source.Call("Play"));
  Value playing;
  EXPECT_TRUE(source.Call("isPlaying", {}, &playing));
  EXPECT_EQ(playing, Value(true));
  EXPECT_TRUE(source.Call("Stop"));
  EXPECT_FALSE(source.isPlaying());
  RegisterAudioTypes();
  EXPECT_EQ(TypeRegistry::Find("AudioSource"), &AudioSource::StaticType());
}

TEST_F(SourceFixture, CopiesTakeTheSettingsButNotThePlayback) {
  source.volume = 0.4f;
  source.pitch = 1.5f;
  source.loop = true;
  source.mute = true;
  source.spatialBlend = 1.0f;
  source.Play();
  Advance(0.5);
  GameObject& copy = scene.Instantiate(source.gameObject());
  auto* c = copy.GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, source.clip);
  EXPECT_EQ(c->volume, 0.4f);
  EXPECT_EQ(c->pitch, 1.5f);
  EXPECT_TRUE(c->loop);
  EXPECT_TRUE(c->mute);
  EXPECT_EQ(c->spatialBlend, 1.0f);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->time, 0.0f);
  EXPECT_NE(c->voiceId(), source.voiceId());
}

TEST_F(SourceFixture, PlayOnAwakeStartsAtCreationAndOnCopy) {
  GameObject& templ = scene.CreateObject("Template");
  templ.SetActive(false);
  auto& t = templ.AddComponent<AudioSource>();
  t.clip = source.clip;
  t.playOnAwake = true;
  EXPECT_FALSE(t.isPlaying()) << "inactive objects do not wake";
  GameObject& copy = scene.Instantiate(templ);
  copy.SetActive(true);
  EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace cg
