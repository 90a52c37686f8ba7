// AudioSystemTest.cpp -- the per-frame step: real time, global pause, inactive objects.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

// Drives AudioSystem through World::Step and checks it from two ends: the state of the AudioSource
// objects and what the NullAudioBackend was last told. The fixture installs audio on its own world
// and hands out sources with a silent clip that stay idle until a test plays them. The system is
// reached through a shared Instance, so the destructor lifts the pause and uninstalls while world
// and backend, both members, are still alive. The last test installs without a backend and cleans
// up by hand.
struct SystemFixture : ::testing::Test {
  World world;
  Scene& scene = world.CreateActiveScene("Audio");
  NullAudioBackend backend;
  AudioClipPtr clip = ClipSynth::Silence("ten", 1000, 10.0f);

  SystemFixture() { InstallAudio(world, &backend); }
  ~SystemFixture() override {
    AudioSystem::Instance().SetGlobalPause(false);
    UninstallAudio(world);
  }
  AudioSource& MakeSource(const char* name) {
    auto& s = scene.CreateObject(name).AddComponent<AudioSource>();
    s.clip = clip;
    return s;
  }
};

TEST_F(SystemFixture, SourcesAdvanceOnRealTimeEvenWhenTheGameIsPaused) {
  AudioSource& a = MakeSource("A");
  a.Play();
  world.Step(0.1);
  EXPECT_NEAR(a.time, 0.1f, 1e-5);
  Time::SetTimeScale(0.0f);
  world.Step(0.1);
  EXPECT_NEAR(a.time, 0.2f, 1e-5);
  // A long hitch counts as the frame's clamped real time, like everything else in the frame.
  world.Step(5.0);
  // With the clamp at 0.333 s this is 0.2 + 0.333 = 0.533, not 5.2; the time scale is still 0
  // here.
  EXPECT_NEAR(a.time, 0.2f + world.time().maximumDeltaTime, 1e-5);
  EXPECT_EQ(backend.lastVoiceCount(), 1u);
}

TEST_F(SystemFixture, OnlyStartedSourcesOnActiveObjectsPlayAndHidingOneStopsIt) {
  AudioSource& playing = MakeSource("Playing");
  AudioSource& paused = MakeSource("Paused");
  AudioSource& hidden = MakeSource("Hidden");
  AudioSource& disabled = MakeSource("Disabled");
  MakeSource("Idle");
  playing.Play();
  paused.Play();
  paused.Pause();
  hidden.Play();
  disabled.Play();
  world.Step(0.25);
  // Four, not three: a paused source keeps its voice, and only Idle, which never had Play called,
  // is left out.
  EXPECT_EQ(backend.lastVoiceCount(), 4u);
  hidden.gameObject().SetActive(false);
  disabled.enabled = false;
  world.Step(0.25);
  EXPECT_EQ(backend.lastVoiceCount(), 2u);
  EXPECT_NEAR(playing.time, 0.5f, 1e-5);
  EXPECT_EQ(paused.time, 0.0f);
  EXPECT_TRUE(paused.isPaused());
  // Hiding or disabling is a stop, not a pause: the position goes back to 0 instead of holding the
  // 0.25 s already played.
  for (AudioSource* s : {&hidden, &disabled}) {
    EXPECT_FALSE(s->isPlaying()) << s->name();
    EXPECT_EQ(s->time, 0.0f) << s->name();
  }
  // Back again, a plain source stays stopped; a play-on-awake one starts over.
  hidden.playOnAwake = true;
  hidden.gameObject().SetActive(true);
  disabled.enabled = true;
  world.Step(0.25);
  EXPECT_TRUE(hidden.isPlaying());
  // 0.25 and not 0.5: the restart begins at 0, and the step after reactivation already plays.
  EXPECT_NEAR(hidden.time, 0.25f, 1e-5);
  EXPECT_FALSE(disabled.isPlaying());

  // Started and hidden within one frame: stopped all the same.
  playing.gameObject().SetActive(false);
  world.Step(0.25);
  EXPECT_FALSE(playing.isPlaying());
}

TEST_F(SystemFixture, PlayingAnInactiveSourceWarnsAndDoesNothing) {
  AudioSource& s = MakeSource("Hidden");
  s.gameObject().SetActive(false);
  LogCapture log;
  // No step follows, so the refusal has to come from Play itself, not from a later frame.
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot play a disabled audio source: Hidden"));
}

TEST_F(SystemFixture, GlobalPauseHoldsEverySourceAndTellsTheBackend) {
  AudioSource& a = MakeSource("A");
  a.Play();
  world.Step(0.1);
  AudioSystem::Instance().SetGlobalPause(true);
  EXPECT_TRUE(backend.paused());
  world.Step(0.2);
  EXPECT_NEAR(a.time, 0.1f, 1e-5);
  EXPECT_TRUE(a.isPlaying()) << "a global pause is not the source's own pause";
  AudioSystem::Instance().SetGlobalPause(false);
  world.Step(0.2);
  // 0.1 + 0.2: the step spent under the pause is dropped; catching it up would give 0.5.
  EXPECT_NEAR(a.time, 0.3f, 1e-5);
}

TEST_F(SystemFixture, MasterVolumeIsClampedAndForwarded) {
  AudioSystem::Instance().SetMasterVolume(2.0f);
  EXPECT_EQ(backend.masterVolume(), 1.0f);
  AudioSystem::Instance().SetMasterVolume(0.5f);
  EXPECT_EQ(backend.masterVolume(), 0.5f);
  // Puts full volume back on the shared system, since the fixture's destructor sets only the pause
  // itself.
  AudioSystem::Instance().SetMasterVolume(1.0f);
}

TEST_F(SystemFixture, ADestroyedSourceLeavesTheMixAtTheEndOfTheFrame) {
  AudioSource& a = MakeSource("A");
  a.Play();
  world.Step(0.1);
  EXPECT_EQ(backend.lastVoiceCount(), 1u);
  scene.Destroy(&a.gameObject());
  world.Step(0.1);
  // Destroy is deferred, yet the step that carries it out already ends with no voice in the mix.
  EXPECT_EQ(backend.lastVoiceCount(), 0u);
}

TEST_F(SystemFixture, ThreeDSourcesFadeWithDistanceAndPanFromTheListener) {
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<AudioListener>();
  // Turned to face -X, so its right hand points at +Z.
  camera.transform().SetRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));
  struct Case {
    const char* what;
    Vector3 position;
    float blend;
    float gain, pan;
  };
  // The gains fit 1/distance with the distance held to 1..500, blended from 1 by the 3D share: at
  // 4 units and blend 0.5, 1 + 0.5 * (0.25 - 1) = 0.625. Pan is positive to the right, reaches 0.8
  // fully to one side and scales with the blend, so half 3D on the left gives -0.4.
  const Case cases[] = {
      {"2D ignores the listener", {0, 0, 10}, 0.0f, 1.0f, 0.0f},
      {"3D at 10 units on the right", {0, 0, 10}, 1.0f, 0.1f, 0.8f},
      {"3D straight ahead", {-4, 0, 0}, 1.0f, 0.25f, 0.0f},
      {"half 3D on the left", {0, 0, -4}, 0.5f, 0.625f, -0.4f},
      {"inside minDistance", {0, 0.5f, 0}, 1.0f, 1.0f, 0.0f},
      {"beyond maxDistance holds", {0, 0, 1000}, 1.0f, 1.0f / 500.0f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& s = MakeSource(c.what);
    s.transform().SetPosition(c.position);
    s.spatialBlend = c.blend;
    s.Play();
    world.Step(0.01);
    EXPECT_NEAR(s.spatialGain(), c.gain, 1e-5);
    EXPECT_NEAR(s.pan(), c.pan, 1e-5);
    // Immediate, so the next case steps without this source; s must not be used past this point.
    scene.DestroyImmediate(&s.gameObject());
  }
  // Without a listener (or with it switched off) everything is heard as 2D.
  camera.SetActive(false);
  AudioSource& s = MakeSource("far");
  s.transform().SetPosition({0, 0, 100});
  s.spatialBlend = 1.0f;
  s.Play();
  world.Step(0.01);
  // With an active listener, 100 units at full 3D would give 0.01 instead.
  EXPECT_EQ(s.spatialGain(), 1.0f);
  EXPECT_EQ(s.pan(), 0.0f);
}

TEST_F(SystemFixture, DopplerRaisesTheApproachAndLowersTheRetreatAndPlaybackFollows) {
  scene.CreateObject("Main Camera").AddComponent<AudioListener>();
  AudioSource& jet = MakeSource("Jet");
  jet.spatialBlend = 1.0f;
  jet.dopplerLevel = 1.0f;
  // Far enough out that the approach, 41 moves of 17.15 or about 703 units, never passes the
  // listener and turns into a retreat.
  jet.transform().SetPosition({0, 0, 2000});
  jet.Play();
  world.Step(0.1);  // the first step only notes the distance
  EXPECT_FLOAT_EQ(jet.doppler(), 1.0f);
  // Closing at 171.5 units/s (half the speed of sound) doubles the pitch once settled.
  for (int i = 0; i < 40; ++i) {
    jet.transform().SetPosition(jet.transform().position() - Vector3(0, 0, 17.15f));
    world.Step(0.1);
  }
  // 343 / (343 - 171.5) = 2. The factor settles over several frames, so it is read only after 40
  // steps.
  EXPECT_NEAR(jet.doppler(), 2.0f, 0.02f);
  const float before = jet.time;
  jet.transform().SetPosition(jet.transform().position() - Vector3(0, 0, 17.15f));
  world.Step(0.1);
  EXPECT_NEAR(jet.time - before, 0.2f, 0.01f);  // the heard clip runs at pitch x Doppler
  for (int i = 0; i < 40; ++i) {
    jet.transform().SetPosition(jet.transform().position() + Vector3(0, 0, 17.15f));
    world.Step(0.1);
  }
  // Retreating at the same speed gives 343 / (343 + 171.5), about 0.667.
  EXPECT_NEAR(jet.doppler(), 343.0f / 514.5f, 0.02f);
  // A level of 0 (the default) and a 2D source keep the plain pitch.
  AudioSource& plain = MakeSource("Plain");
  plain.spatialBlend = 1.0f;
  plain.Play();
  for (int i = 0; i < 5; ++i) {
    // Moves 100 units per 0.1 s step, 1000 units/s, so a Doppler shift that got through would be
    // plain to see.
    plain.transform().SetPosition({0, 0, 1000.0f - 100.0f * static_cast<float>(i)});
    world.Step(0.1);
  }
  EXPECT_FLOAT_EQ(plain.doppler(), 1.0f);
}

TEST(AudioSystemInstall, WithoutABackendTheBuiltInNullOneKeepsTime) {
  World world;
  Scene& scene = world.CreateActiveScene("Audio");
  auto& s = scene.CreateObject("A").AddComponent<AudioSource>();
  s.clip = ClipSynth::Silence("one", 1000, 1.0f);
  // The source exists before the install, so the system has to handle components already in the
  // scene.
  InstallAudio(world, nullptr);
  ASSERT_NE(AudioSystem::Instance().backend(), nullptr);
  EXPECT_EQ(AudioSystem::Instance().backend()->name(), "null");
  s.Play();
  world.Step(0.3);
  EXPECT_NEAR(s.time, 0.3f, 1e-5);
  world.Step(0.3);
  world.Step(0.3);
  world.Step(0.3);
  // Four steps of 0.3 s make 1.2 s, past the end of the 1 s clip; each is below the frame clamp,
  // so none is shortened.
  EXPECT_FALSE(s.isPlaying());
  UninstallAudio(world);
  EXPECT_EQ(AudioSystem::Instance().backend(), nullptr);
}

}  // namespace
}  // namespace cg
