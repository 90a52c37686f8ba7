// AudioMixerTest.cpp -- the device-side mix: gain, pitch and resampling, pause, hand-over.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/PeakLimiter.h"

namespace cg {
namespace {

// A constant signal makes the output independent of the read position, so gains show directly.
// Rounding guards the frame count against float error in rate * seconds, and each frame holds one
// sample per channel.
AudioClipPtr Constant(float value, int rate, float seconds, int channels = 1) {
  auto frames = static_cast<std::size_t>(std::lround(rate * seconds));
  return std::make_shared<const AudioClip>("dc", rate, channels,
                                           std::vector<float>(frames * channels, value));
}

// A ramp whose sample value is its own frame index / 1000, to read positions off the output.
AudioClipPtr Ramp(int frames) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i)
    s[i] = static_cast<float>(i) / 1000.0f;
  // At 1000 Hz, index / 1000 is also the time in seconds, so an output of 0.5 means the mixer read
  // at 0.5 s. Only values under the 0.89 output ceiling can be read this way.
  return std::make_shared<const AudioClip>("ramp", 1000, 1, std::move(s));
}

struct MixerFixture : ::testing::Test {
  // At 1000 Hz one output frame is 1 ms, so Mix(100) advances a voice 0.1 s at pitch 1.
  AudioMixer mixer{1000, 2};
  std::vector<float> out;
  std::uint32_t serial = 1;

  AudioMixer::Voice MakeVoice(std::uint64_t id, AudioClipPtr clip) {
    AudioMixer::Voice v;
    v.id = id;
    v.clip = std::move(clip);
    v.seekSerial = serial;
    return v;
  }
  // Taken by value because the mixer empties the vector it is handed; the copy lets a test pass a
  // temporary list.
  void Submit(std::vector<AudioMixer::Voice> voices) { mixer.Submit(voices); }
  void Mix(std::size_t frames) {
    // -9 lies outside the range of real samples, so a frame the mixer failed to write stands out.
    out.assign(frames * 2, -9.0f);
    mixer.Mix(out.data(), frames);
  }
};

TEST_F(MixerFixture, AppliesVolumeMuteMasterFadeAndPanAndLimitsTheSum) {
  // A sum past the limiter's knee is held under the ceiling, the louder the nearer to it.
  const float two = PeakLimiter::AllowedPeak(1.0f), three = PeakLimiter::AllowedPeak(1.5f);
  struct Case {
    const char* what;
    float volume;
    bool mute;
    float master;
    int voices;
    float spatialGain;
    float pan;
    float left, right;
  };
  const Case cases[] = {
      {"plain", 1.0f, false, 1.0f, 1, 1.0f, 0.0f, 0.5f, 0.5f},
      {"half volume", 0.5f, false, 1.0f, 1, 1.0f, 0.0f, 0.25f, 0.25f},
      {"muted", 1.0f, true, 1.0f, 1, 1.0f, 0.0f, 0.0f, 0.0f},
      {"master", 1.0f, false, 0.5f, 1, 1.0f, 0.0f, 0.25f, 0.25f},
      {"volume above 1", 2.0f, false, 1.0f, 1, 1.0f, 0.0f, 0.5f, 0.5f},
      {"broken volume is silence", NAN, false, 1.0f, 1, 1.0f, 0.0f, 0.0f, 0.0f},
      {"3D fade", 1.0f, false, 1.0f, 1, 0.5f, 0.0f, 0.25f, 0.25f},
      {"hard right", 1.0f, false, 1.0f, 1, 1.0f, 1.0f, 0.0f, 0.5f},
      {"a bit left", 1.0f, false, 1.0f, 1, 1.0f, -0.5f, 0.5f, 0.25f},
      {"two reach full scale", 1.0f, false, 1.0f, 2, 1.0f, 0.0f, two, two},
      {"three above it", 1.0f, false, 1.0f, 3, 1.0f, 0.0f, three, three},
  };
  auto clip = Constant(0.5f, 1000, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AudioMixer::Voice> voices;
    for (int i = 0; i < c.voices; ++i) {
      auto v = MakeVoice(i + 1, clip);
      v.volume = c.volume;
      v.mute = c.mute;
      v.spatialGain = c.spatialGain;
      v.pan = c.pan;
      voices.push_back(v);
    }
    ++serial;
    mixer.SetMasterVolume(c.master);
    Submit(voices);
    Mix(10);
    for (std::size_t f = 0; f < 10; ++f) {
      EXPECT_NEAR(out[2 * f], c.left, 1e-6);
      EXPECT_NEAR(out[2 * f + 1], c.right, 1e-6);
    }
  }
}

TEST_F(MixerFixture, PitchAndSampleRateSetTheReadSpeed) {
  // The ramp clip is at 1000 Hz like the output: pitch 1 reads one clip frame per output frame.
  struct Case {
    float pitch;
    int clipRate;
    double expectSeconds;  // position after 100 output frames (0.1 s)
  };
  // Clip frames read per output frame are pitch * clipRate / 1000, so the position in seconds
  // depends on pitch alone: at 500 Hz, 100 output frames read 50 clip frames, still 0.1 s. An
  // infinite pitch holds the voice in place.
  const Case cases[] = {{1.0f, 1000, 0.1},     {2.0f, 1000, 0.2},  {0.5f, 1000, 0.05},
                        {1.0f, 500, 0.1},      {1.0f, 2000, 0.1},  {0.0f, 1000, 0.0},
                        {INFINITY, 1000, 0.0}, {100.0f, 1000, 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.clipRate);
    auto v = MakeVoice(1, Constant(0.1f, c.clipRate, 1.0f));
    v.pitch = c.pitch;
    v.loop = true;  // a capped pitch of 16 reads 1.6 s of the 1 s clip: wraps to 0.6
    v.seekSerial = ++serial;
    Submit({v});
    Mix(100);
    ASSERT_TRUE(mixer.VoicePosition(1).has_value());
    EXPECT_NEAR(*mixer.VoicePosition(1), c.expectSeconds, 1e-9);
  }
}

TEST_F(MixerFixture, ResamplesByInterpolatingBetweenFrames) {
  auto v = MakeVoice(1, Ramp(1000));
  v.pitch = 0.5f;  // half a clip frame per output frame
  Submit({v});
  Mix(5);
  // Reads fall at clip frames 0, 0.5, 1, 1.5 and 2; the half steps tell interpolation from picking
  // the nearest frame.
  const float expect[] = {0.0f, 0.0005f, 0.001f, 0.0015f, 0.002f};
  for (int f = 0; f < 5; ++f) {
    EXPECT_NEAR(out[f * 2], expect[f], 1e-6) << f;
    EXPECT_NEAR(out[f * 2 + 1], expect[f], 1e-6) << f;
  }
}

TEST_F(MixerFixture, StartsAtTheSnapshotPositionAndKeepsItsOwnCursorBetweenSnapshots) {
  auto v = MakeVoice(1, Ramp(1000));
  v.time = 0.5;
  Submit({v});
  Mix(1);
  EXPECT_NEAR(out[0], 0.5f, 1e-6);
  Mix(99);
  EXPECT_NEAR(*mixer.VoicePosition(1), 0.6, 1e-9);

  // The model lags a little (frame timing): the mixer plays on without a jump.
  v.time = 0.6 - AudioMixer::kMaxDrift / 2;
  Submit({v});
  Mix(1);
  EXPECT_NEAR(out[0], 0.6f, 1e-6);
  // Drifted too far: follow the model.
  v.time = 0.2;
  Submit({v});
  Mix(1);
  EXPECT_NEAR(out[0], 0.2f, 1e-6);
  // A seek jumps even when close.
  v.time = 0.25;
  // The cursor stands at 0.201 s after the last mix, so the new serial is what forces the jump to
  // 0.25.
  v.seekSerial = ++serial;
  Submit({v});
  Mix(1);
  EXPECT_NEAR(out[0], 0.25f, 1e-6);
}

TEST_F(MixerFixture, PausedVoicesAndAGlobalPauseHoldSilently) {
  auto v = MakeVoice(1, Constant(0.5f, 1000, 1.0f));
  Submit({v});
  Mix(100);
  v.paused = true;
  Submit({v});
  Mix(100);
  // Exact zeros from the first sample: a pause takes effect without a fade, and the cursor stays
  // at 0.1 s.
  for (float s : out)
    EXPECT_EQ(s, 0.0f);
  EXPECT_NEAR(*mixer.VoicePosition(1), 0.1, 1e-9);

  v.paused = false;
  Submit({v});
  mixer.SetPaused(true);
  Mix(100);
  for (float s : out)
    EXPECT_EQ(s, 0.0f);
  EXPECT_NEAR(*mixer.VoicePosition(1), 0.1, 1e-9);
  mixer.SetPaused(false);
  Mix(100);
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_NEAR(*mixer.VoicePosition(1), 0.2, 1e-9);
}

TEST_F(MixerFixture, EndsOrWrapsAtTheClipEnd) {
  auto once = MakeVoice(1, Constant(0.5f, 1000, 0.1f));
  auto looped = MakeVoice(2, Constant(0.25f, 1000, 0.1f));
  looped.loop = true;
  Submit({once, looped});
  // Both clips are 100 frames long. Frame 99 is the last with both, 0.5 + 0.25; from frame 100
  // only the loop is left, and 150 - 100 = 50 frames puts it at 0.05 s.
  Mix(150);
  EXPECT_FLOAT_EQ(out[99 * 2], 0.75f);
  EXPECT_FLOAT_EQ(out[100 * 2], 0.25f) << "the one-shot ended";
  EXPECT_FLOAT_EQ(out[149 * 2], 0.25f) << "the loop goes on";
  EXPECT_FALSE(mixer.VoicePosition(1).has_value());
  EXPECT_NEAR(*mixer.VoicePosition(2), 0.05, 1e-9);
  // Muted voices run out the same way, silently.
  auto muted = MakeVoice(3, Constant(0.5f, 1000, 0.1f));
  muted.mute = true;
  Submit({muted});
  Mix(150);
  EXPECT_FALSE(mixer.VoicePosition(3).has_value());
}

TEST_F(MixerFixture, VoicesLeftOutOfASnapshotFallSilent) {
  Submit({MakeVoice(1, Constant(0.5f, 1000, 1.0f)), MakeVoice(2, Constant(0.25f, 1000, 1.0f))});
  Mix(10);
  EXPECT_FLOAT_EQ(out[0], 0.75f);
  // A snapshot replaces the whole list: voice 1 needs no stop call, leaving it out is enough.
  Submit({MakeVoice(2, Constant(0.25f, 1000, 1.0f))});
  Mix(10);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  Submit({});
  Mix(10);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(AudioMixerChannels, MapsMonoAndStereoClipsOntoTheOutput) {
  std::vector<float> lr;
  for (int i = 0; i < 100; ++i) {
    lr.push_back(0.2f);
    lr.push_back(0.6f);
  }
  auto stereo = std::make_shared<const AudioClip>("lr", 1000, 2, lr);
  std::vector<float> out(20);
  AudioMixer::Voice v;
  v.id = 1;
  v.clip = stereo;

  AudioMixer toStereo(1000, 2);
  std::vector<AudioMixer::Voice> list{v};
  toStereo.Submit(list);
  toStereo.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], 0.6f);

  AudioMixer toMono(1000, 1);
  // Submit emptied the list, so it is filled again. The mono output is the mean of both channels,
  // (0.2 + 0.6) / 2 = 0.4.
  list = {v};
  toMono.Submit(list);
  toMono.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 0.4f);
}

TEST(AudioMixerLimiter, ALoudMixStaysUnderTheCeilingWithoutFlatTops) {
  // Three loud engines at once, as a busy battle has them: their sum is three times the
  // ceiling. Its tops come out scaled down, never as runs of samples held at one value.
  AudioMixer mixer(44100, 2);
  auto engine = ClipSynth::Tone("engine", 44100, 1.0f, 60.0f, 0.9f);
  std::vector<AudioMixer::Voice> voices;
  for (std::uint64_t id = 1; id <= 3; ++id) {
    AudioMixer::Voice v;
    v.id = id;
    v.clip = engine;
    v.loop = true;
    voices.push_back(v);
  }
  mixer.Submit(voices);
  std::vector<float> block(512 * 2);
  float previous = 0.0f, loudest = 0.0f;
  std::size_t run = 1, longestRun = 1;
  for (int b = 0; b < 86; ++b) {  // a second
    mixer.Mix(block.data(), 512);
    for (std::size_t f = 0; f < 512; ++f) {
      const float left = block[2 * f];
      loudest = std::max(loudest, std::fabs(left));
      run = left == previous && left != 0.0f ? run + 1 : 1;
      longestRun = std::max(longestRun, run);
      previous = left;
    }
  }
  EXPECT_GT(loudest, PeakLimiter::kKneeLevel) << "loud";
  EXPECT_LT(loudest, PeakLimiter::kCeiling);
  EXPECT_EQ(longestRun, 1u) << "flat tops";
}

TEST(AudioMixerThreads, HandOverWhileTheDeviceThreadMixes) {
  // Main thread submits frames while another thread mixes, as SDL's callback does; run under
  // the sanitizer builds this is the race check of the hand-over.
  AudioMixer mixer(44100, 2);
  auto clip = ClipSynth::Tone("t", 22050, 0.5f, 440.0f);
  std::atomic<bool> done{false};
  std::atomic<int> mixes{0};
  std::thread device([&] {
    std::vector<float> buffer(512 * 2);
    while (!done.load()) {
      mixer.Mix(buffer.data(), 512);
      for (float s : buffer)
        ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f);
      mixes.fetch_add(1);
    }
  });
  std::vector<AudioMixer::Voice> voices;
  // Runs for at least 2000 hand-overs and goes on until 50 mixes are done, so a slow start of the
  // other thread cannot end the test before the two overlap.
  for (int frame = 0; frame < 2000 || mixes.load() < 50; ++frame) {
    for (int i = 0; i < 1 + frame % 64; ++i) {
      AudioMixer::Voice v;
      v.id = static_cast<std::uint64_t>(i + 1);
      v.clip = clip;
      v.time = (frame % 100) * 0.004;
      v.loop = i % 2 == 0;
      v.pitch = 0.5f + 0.05f * static_cast<float>(i % 20);
      // Ten frames share a serial, so seeks and plain updates both occur. The vector can be
      // refilled without clearing because Submit leaves it empty.
      v.seekSerial = static_cast<std::uint32_t>(frame / 10);
      voices.push_back(v);
    }
    mixer.Submit(voices);
    EXPECT_TRUE(voices.empty());
    if (frame % 100 == 0) mixer.SetPaused(frame % 200 == 0);
    mixer.SetMasterVolume(0.8f);
  }
  // The flag must be set before join, or the mixing loop would never end.
  done = true;
  device.join();
  EXPECT_GE(mixes.load(), 50);
}

}  // namespace
}  // namespace cg
