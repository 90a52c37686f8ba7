// ClipLibraryTest.cpp -- the synthesized clips: present, sane, repeatable, loops that wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace cg {
namespace {

// Measures the synthesized clips by their numbers: length, peak, energy, mean level and the join
// at the ends, then checks that seeds repeat and that unknown names fail softly. The AudioClip
// tests cover both ways to build a clip, from ready samples and from a function that runs on first
// access. Warnings are part of the result, so a LogCapture has to be live before the call that may
// log.
TEST(ClipLibrary, EveryNamedClipExistsWithItsLengthAndSaneSamples) {
  struct Case {
    std::string_view name;
    float seconds;
    bool loops;
  };
  const Case cases[] = {
      {ClipLibrary::kHelicopterRotor, 2.0f, true}, {ClipLibrary::kJetEngine, 3.0f, true},
      {ClipLibrary::kMissileLaunch, 3.0f, false},  {ClipLibrary::kExplosion, 4.0f, false},
      {ClipLibrary::kCrash, 3.5f, false},          {ClipLibrary::kLockSearch, 1.0f, true},
      {ClipLibrary::kLocked, 0.5f, true},          {ClipLibrary::kRadarSweep, 2.0f, true},
      {ClipLibrary::kElectricMotor, 1.5f, true},   {ClipLibrary::kUIClick, 0.05f, false},
      {ClipLibrary::kAlarm, 1.0f, true},           {ClipLibrary::kNoLock, 0.26f, false},
  };
  // The loop visits only listed names, so this count is what fails when the library gains a clip
  // without a row here.
  EXPECT_EQ(ClipLibrary::Names().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    AudioClipPtr clip = ClipLibrary::Get(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), ClipLibrary::kSampleRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
    float peak = 0.0f;
    double energy = 0.0;
    for (float v : clip->samples()) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f) << "audible";
    // Mean square, so 1e-4 is an RMS of 0.01. One full-scale sample in a second of silence at
    // 44100 Hz gives only about 2.3e-5.
    EXPECT_GT(energy / clip->frames(), 1e-4) << "not just a click";
    // Centred on zero: a clip that sits off it, looped under a battle, shifts the whole mix.
    double sum = 0.0;
    for (float v : clip->samples())
      sum += v;
    EXPECT_LT(std::fabs(sum / static_cast<double>(clip->frames())), 1e-3) << "DC offset";
    const auto& s = clip->samples();
    if (c.loops) {
      // The wrap from the last sample to the first is no bigger a jump than the clip's usual
      // sample-to-sample steps, so a looping source does not tick once a period.
      double steps = 0.0;
      for (std::size_t i = 1; i < s.size(); ++i)
        steps += std::fabs(s[i] - s[i - 1]);
      double typical = steps / static_cast<double>(s.size() - 1);
      // The 0.05 floor serves smooth clips: a typical step of 0.002 would allow a jump of just
      // 0.012, while one of 0.02 allows 0.12.
      EXPECT_LE(std::fabs(s.front() - s.back()), std::max(6.0 * typical, 0.05));
    } else {
      EXPECT_LT(std::fabs(s.back()), 0.02f) << "one-shots end in silence";
    }
  }
  // Compares the pointers, so both calls must return the same clip object, not merely equal
  // samples.
  EXPECT_EQ(ClipLibrary::Get(ClipLibrary::kCrash), ClipLibrary::Get("Crash")) << "shared";
}

TEST(ClipLibrary, UnknownNamesGiveNullAndAWarning) {
  LogCapture log;
  EXPECT_EQ(ClipLibrary::Get("Kazoo"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kazoo"));
}

TEST(ClipSynth, SameSeedSameSoundOtherSeedOtherSound) {
  auto a = ClipSynth::Explosion("a", 22050, 1u);
  auto b = ClipSynth::Explosion("b", 22050, 1u);
  auto c = ClipSynth::Explosion("c", 22050, 2u);
  // The two clips differ only in name, so exact equality also shows that the name does not feed
  // the noise.
  EXPECT_EQ(a->samples(), b->samples());
  EXPECT_NE(a->samples(), c->samples());
  EXPECT_EQ(ClipSynth::HelicopterRotor("r", 44100, 3u)->sampleRate(), 44100);
  EXPECT_NEAR(ClipSynth::HelicopterRotor("r", 44100, 3u)->length(), 2.0f, 1e-3);
}

TEST(AudioClip, DropsAPartialFrameAndKeepsRateAndChannelsPositive) {
  // 201 values over 2 channels make 100 whole frames, and the odd value is dropped.
  AudioClip stereo("s", 100, 2, std::vector<float>(201, 0.5f));
  EXPECT_EQ(stereo.frames(), 100u);
  EXPECT_EQ(stereo.samples().size(), 200u);
  EXPECT_FLOAT_EQ(stereo.length(), 1.0f);
  // Frame 100 and channel 2 are each one past the last; both read as silence, not as a
  // neighbouring 0.5.
  EXPECT_EQ(stereo.Sample(100, 0), 0.0f);
  EXPECT_EQ(stereo.Sample(0, 2), 0.0f);
  AudioClip odd("o", 0, 0, {0.1f});
  EXPECT_EQ(odd.sampleRate(), 1);
  EXPECT_EQ(odd.channels(), 1);
}

TEST(AudioClip, AMadeOnFirstUseClipKnowsItsLengthAndMakesItsSamplesOnce) {
  int made = 0;
  AudioClip clip("lazy", 100, 2, 50, [&made] {
    ++made;
    return std::vector<float>(60, 0.25f);  // 30 frames short
  });
  EXPECT_EQ(clip.frames(), 50u);
  EXPECT_FLOAT_EQ(clip.length(), 0.5f);
  EXPECT_EQ(made, 0) << "nothing mixed it yet";
  LogCapture log;
  // The first read runs the function. Frame 10, channel 1 is interleaved index 21, within the 60
  // values made; frame 40 starts at index 80, beyond them.
  EXPECT_EQ(clip.Sample(10, 1), 0.25f);
  EXPECT_EQ(clip.Sample(40, 0), 0.0f) << "padded with silence to its length";
  EXPECT_EQ(clip.samples().size(), 100u);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "lazy"));
}

TEST(ClipSynth, EveryRecipeMakesExactlyTheLengthItAnnounces) {
  const int r = ClipLibrary::kSampleRate;
  const std::vector<AudioClipPtr> clips = {
      ClipSynth::HelicopterRotor("HelicopterRotor", r, 1u),
      ClipSynth::JetEngine("JetEngine", r, 1u),
      ClipSynth::MissileLaunch("MissileLaunch", r, 1u),
      ClipSynth::Explosion("Explosion", r, 1u),
      ClipSynth::Crash("Crash", r, 1u),
      ClipSynth::LockSearch("LockSearch", r),
      ClipSynth::Locked("Locked", r),
      ClipSynth::RadarSweep("RadarSweep", r),
      ClipSynth::ElectricMotor("ElectricMotor", r, 1u),
      ClipSynth::UIClick("UIClick", r),
      ClipSynth::Alarm("Alarm", r),
      ClipSynth::NoLock("NoLock", r),
  };
  LogCapture log;
  for (const AudioClipPtr& clip : clips) {
    SCOPED_TRACE(clip->name());
    // Read before samples(), so it is the length the clip states up front.
    const std::size_t announced = clip->frames();
    EXPECT_EQ(clip->samples().size(), announced);
  }
  // The size check alone would miss a wrong recipe, because short output is padded to the
  // announced length; the warning gives it away.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "no recipe was cut or padded";
}

}  // namespace
}  // namespace cg
