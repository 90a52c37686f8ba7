// SoundTest.cpp -- segment playback, engine fade, scene pause/resume, movement and aiming sounds.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "presentation/AudioControl.h"
#include "presentation/AudioStartPlaybackController.h"
#include "presentation/MovementSoundControl.h"
#include "presentation/SoundControl.h"
#include "presentation/SoundPitchControl.h"
#include "presentation/VolumeDistanceControl.h"

namespace {

using namespace cg;

// At 1000 samples a second on one channel, a sample is one millisecond, so 1.5 s is 1500 zero
// samples. The length is cut down to whole samples.
AudioClipPtr SilentClip(float seconds) {
  const int rate = 1000;
  return std::make_shared<AudioClip>("Silence", rate, 1,
                                     std::vector<float>(static_cast<std::size_t>(seconds * rate)));
}

// World and scene with audio installed for the length of a test. The world has to be declared
// before the scene, because the scene's initialiser calls it. The destructor body runs before
// members are destroyed, so audio is removed while the world still exists.
struct SoundFixture {
  World world;
  Scene& scene = world.CreateActiveScene("T");
  SoundFixture() { InstallAudio(world, nullptr); }
  ~SoundFixture() { UninstallAudio(world); }

  // The returned source belongs to the scene. Tests add the component under test to the same
  // object, before the first frame.
  AudioSource& Source(const std::string& name, float seconds) {
    auto& s = scene.CreateObject(name).AddComponent<AudioSource>();
    s.clip = SilentClip(seconds);
    return s;
  }
  void Step(int frames, double dt = 0.02) {
    for (int i = 0; i < frames; ++i)
      world.Step(dt);
  }
};

TEST(AudioStartPlaybackController, PlaysTheTrimmedSegmentOnce) {
  SoundFixture f;
  AudioSource& source = f.Source("S", 2.0f);
  auto& player = source.gameObject().AddComponent<AudioStartPlaybackController>();
  // Half a second is cut from each end of the 2 s clip, so the segment runs from 0.5 to 1.5 and
  // lasts 1 s.
  player.startMilliseconds = 500;
  player.endMilliseconds = 500;
  f.Step(1);
  player.PlayAudioSource();
  EXPECT_FLOAT_EQ(source.time, 0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(player.isPlaing);
  f.Step(45);  // 0.9 s
  EXPECT_TRUE(source.isPlaying());
  // 51 frames of 0.02 s make 1.02 s, just over the segment's length, while the clip itself still
  // has sound left.
  f.Step(6);  // past 1 s
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(player.isPlaing);
}

TEST(AudioStartPlaybackController, LoopRestartsFromTheCutEverySecondOfGameTime) {
  SoundFixture f;
  AudioSource& source = f.Source("S", 2.0f);
  auto& player = source.gameObject().AddComponent<AudioStartPlaybackController>();
  player.startMilliseconds = 500;
  player.endMilliseconds = 500;
  player.PlayRepeat = true;
  f.Step(1);
  f.Step(1);  // the first physics step after Start begins the loop
  ASSERT_TRUE(player.isPlaing);
  // Frames of 1/64 s add up exactly, so each restart lands on a whole second.
  const double dt = 1.0 / 64.0;
  // Restart times are measured from here, a moment after the loop began, which is why the checks
  // allow one frame of difference.
  const double started = f.world.time().time;
  std::vector<double> restarts;
  float last = source.time;
  // 202 frames are about 3.16 s: room for the third restart and not for a fourth.
  for (int i = 0; i < 64 * 3 + 10; ++i) {
    f.Step(1, dt);
    // Playback position only grows within a pass, so a smaller value than in the last frame marks
    // a jump back to the cut.
    if (source.time < last) restarts.push_back(f.world.time().time - started);
    last = source.time;
  }
  ASSERT_EQ(restarts.size(), 3u);
  EXPECT_NEAR(restarts[0], 1.0, dt + 1e-9);
  EXPECT_NEAR(restarts[1], 2.0, dt + 1e-9);
  EXPECT_NEAR(restarts[2], 3.0, dt + 1e-9);
  EXPECT_LE(source.time, 1.5f + 1e-3f);  // never plays into the cut end

  // Clearing PlayRepeat and stopping ends it at once.
  player.PlayRepeat = false;
  player.StopAudioSource();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioStartPlaybackController, APausedGameHoldsTheSegmentsEnd) {
  SoundFixture f;
  // The clip is much longer than the whole test, so the source cannot fall silent by running out
  // of sound, and the stop at the end must come from the segment's timer.
  AudioSource& source = f.Source("S", 10.0f);
  auto& player = source.gameObject().AddComponent<AudioStartPlaybackController>();
  player.endMilliseconds = 9000;  // a 1 s segment of game time
  f.Step(1);
  player.PlayAudioSource();
  f.Step(25);  // 0.5 s in
  ASSERT_TRUE(player.isPlaing);
  Time::SetTimeScale(0.0f);
  f.Step(100);  // 2 s of real time, none of game time: the segment's end does not come
  EXPECT_TRUE(player.isPlaing);
  Time::SetTimeScale(1.0f);
  f.Step(20);  // 0.4 s more: still inside the segment
  EXPECT_TRUE(player.isPlaing);
  f.Step(15);  // past it
  EXPECT_FALSE(player.isPlaing);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioStartPlaybackController, PlayingAgainRestartsTheSegmentAndItsTimer) {
  SoundFixture f;
  AudioSource& source = f.Source("S", 1.0f);
  auto& player = source.gameObject().AddComponent<AudioStartPlaybackController>();
  // No cuts are set, so the segment is the whole 1 s clip.
  f.Step(1);
  player.PlayAudioSource();
  f.Step(40);  // 0.8 s
  player.PlayAudioSource();
  EXPECT_FLOAT_EQ(source.time, 0.0f);
  f.Step(40);  // 0.8 s after the restart: the first timer would have ended it by now
  EXPECT_TRUE(source.isPlaying());
  // 52 frames after the restart are 1.04 s, past the end of the second timer.
  f.Step(12);
  EXPECT_FALSE(source.isPlaying());
}

TEST(SoundControl, MutedUntilTheFlightAndFadingWithHeight) {
  SoundFixture f;
  AudioSource& source = f.Source("Rotor", 2.0f);
  // Volume and pitch are set before the first frame, which is when the control takes them as its
  // initial values.
  source.volume = 0.8f;
  source.pitch = 1.2f;
  auto& sound = source.gameObject().AddComponent<SoundControl>();
  source.transform().localPosition = {0, 400, 0};
  f.Step(1);
  EXPECT_TRUE(source.mute);
  EXPECT_FLOAT_EQ(sound.initialVolume, 0.8f);
  // Starting the fade stores the current height, 400, as the full-volume height.
  sound.StarStoptVolumeReducing(true);
  EXPECT_FLOAT_EQ(sound.maxHeight, 400.0f);
  struct Case {
    float height, volume, pitch;
  };
  // Both values scale with height / 400. At 300 that is 0.75, giving 0.8 * 0.75 = 0.6 and 1.2 *
  // 0.75 = 0.9. At 100 the products would be 0.2 and 0.3, but both are held at 0.6, and a height
  // below zero gives the same.
  for (Case c : {Case{300, 0.6f, 0.9f}, Case{100, 0.6f, 0.6f}, Case{-20, 0.6f, 0.6f}}) {
    source.transform().localPosition = {0, c.height, 0};
    f.Step(1);
    EXPECT_NEAR(source.volume, c.volume, 1e-5f) << c.height;
    EXPECT_NEAR(source.pitch, c.pitch, 1e-5f) << c.height;
  }
  // Ending the fade puts the initial values back in the call itself, with no frame needed.
  sound.StarStoptVolumeReducing(false);
  EXPECT_FLOAT_EQ(source.volume, 0.8f);
  EXPECT_FLOAT_EQ(source.pitch, 1.2f);
  sound.SoundOnOff(true);
  EXPECT_FALSE(source.mute);
}

TEST(AudioControl, ResumesExactlyTheSourcesThatWerePlaying) {
  SoundFixture f;
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 5; ++i)
    sources.push_back(&f.Source("S" + std::to_string(i), 10.0f));
  auto& control = f.scene.CreateObject("Audio").AddComponent<AudioControl>();
  control.ResumePausedAudio();  // nothing paused yet: nothing happens
  EXPECT_FALSE(sources[0]->isPlaying());
  sources[1]->Play();
  sources[3]->Play();
  f.Step(10);
  control.PauseAllAudio();
  for (AudioSource* s : sources)
    EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(control.allAudioSources.size(), 5u);
  // The paused list has a slot for each source found. Those that were playing fill it from the
  // front in the order they were found, and the rest stay empty.
  ASSERT_EQ(control.pausedAudioSources.size(), 5u);
  EXPECT_TRUE(control.pausedAudioSources[0] == sources[1]);
  EXPECT_TRUE(control.pausedAudioSources[1] == sources[3]);
  EXPECT_FALSE(control.pausedAudioSources[2]);
  const float heldAt = sources[1]->time;
  f.Step(10);
  EXPECT_FLOAT_EQ(sources[1]->time, heldAt);
  // A source destroyed during the pause leaves a dead entry in the list, which the resume has to
  // pass over. The final loop leaves out index 3, whose pointer is no longer valid.
  f.scene.DestroyImmediate(&sources[3]->gameObject());
  control.ResumePausedAudio();
  EXPECT_TRUE(sources[1]->isPlaying());
  EXPECT_FLOAT_EQ(sources[1]->time, heldAt);
  for (int i : {0, 2, 4})
    EXPECT_FALSE(sources[i]->isPlaying()) << i;
}

TEST(MovementSoundControl, LoopsWhileMovingAndTreatsTinyMovesAsStill) {
  SoundFixture f;
  AudioSource& source = f.Source("Head", 1.5f);
  auto& player = source.gameObject().AddComponent<AudioStartPlaybackController>();
  auto& movement = source.gameObject().AddComponent<MovementSoundControl>();
  // Movement is judged every 0.1 s, that is every five frames, so the frame counts below include
  // at least one check.
  movement.checkInterval = 0.1f;
  f.Step(1);
  // Half a millimetre-sized step, 0.0005 units, is below what counts as movement.
  source.transform().localPosition = {0, 0, 0.0005f};
  f.Step(10);
  EXPECT_FALSE(movement.previousMovementDenection);
  EXPECT_FALSE(player.PlayRepeat);
  // Turning on the spot counts as movement too, so the position is left alone here.
  source.transform().Rotate(Vector3::up(), 5.0f);
  f.Step(6);
  EXPECT_TRUE(movement.previousMovementDenection);
  EXPECT_TRUE(player.PlayRepeat);
  EXPECT_TRUE(source.isPlaying());
  // 0.2 s without a change covers a check that sees no movement, which clears the repeat and stops
  // the sound.
  f.Step(10);  // standing still again
  EXPECT_FALSE(movement.previousMovementDenection);
  EXPECT_FALSE(player.PlayRepeat);
  EXPECT_FALSE(source.isPlaying());
}

TEST(SoundPitchControl, PitchChangesOnlyOnAChangeOfReloadState) {
  SoundFixture f;
  AudioSource& source = f.Source("Lock", 1.0f);
  auto& pitch = source.gameObject().AddComponent<SoundPitchControl>();
  f.Step(1);
  pitch.SelectedLauncherReloadedSound(false);
  EXPECT_FLOAT_EQ(source.pitch, 1.0f);  // a first call with false changes nothing
  pitch.SelectedLauncherReloadedSound(true);
  EXPECT_FLOAT_EQ(source.pitch, 0.92f);
  // Going back to false gives 0.86 and not the starting pitch of 1: each direction of change has
  // its own value.
  pitch.SelectedLauncherReloadedSound(false);
  EXPECT_FLOAT_EQ(source.pitch, 0.86f);
}

TEST(VolumeDistanceControl, VolumeFallsAsTheRateRises) {
  SoundFixture f;
  AudioSource& source = f.Source("Aim", 1.0f);
  auto& player = source.gameObject().AddComponent<AudioStartPlaybackController>();
  auto& volume = source.gameObject().AddComponent<VolumeDistanceControl>();
  f.Step(1);
  // Volume is 1 - rate, kept between 0.3 and 1. A rate of 0.2 gives 0.8, 0.9 would give 0.1 and is
  // raised to 0.3, and rates outside 0 to 1 end at the nearer limit.
  const std::pair<float, float> cases[] = {
      {0.9f, 0.3f}, {0.2f, 0.8f}, {0.0f, 1.0f}, {-3.0f, 1.0f}, {7.0f, 0.3f}};
  for (auto [rate, expected] : cases) {
    volume.ReduceVolumeBasedOnHeight(true, rate);
    EXPECT_NEAR(source.volume, expected, 1e-6f) << rate;
  }
  // The call only asks for the loop; the sound is checked after the next frame. Switching off
  // below takes effect at once.
  EXPECT_TRUE(player.PlayRepeat);
  f.Step(1);
  EXPECT_TRUE(source.isPlaying());
  volume.ReduceVolumeBasedOnHeight(false, 0.0f);
  EXPECT_FALSE(player.PlayRepeat);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
