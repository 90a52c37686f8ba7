// RecordingAudioBackendTest.cpp -- the recorded mix: a valid 16-bit WAV of the frames' real
// time, holding what the sources play, its peaks under full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

std::uint32_t Le32(const std::vector<char>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST(RecordingAudioBackend, WritesTheMixOfEachFrameAsPcmBelowFullScale) {
  const auto path = std::filesystem::temp_directory_path() / "cg-recording-test.wav";
  {
    World world;
    Scene& scene = world.CreateActiveScene("Audio");
    RecordingAudioBackend recorder(nullptr, path.string());
    ASSERT_TRUE(recorder.ok());
    InstallAudio(world, &recorder);
    // Three loud tones at once sum far above full scale.
    for (int i = 0; i < 3; ++i) {
      auto& s = scene.CreateObject("Tone").AddComponent<AudioSource>();
      s.clip = ClipSynth::Tone("tone", 44100, 2.0f, 440.0f, 0.9f);
      s.Play();
    }
    for (int f = 0; f < 60; ++f)
      world.Step(1.0 / 60.0);
    UninstallAudio(world);
    recorder.Finish();
    EXPECT_NEAR(static_cast<double>(recorder.framesWritten()), 44100.0, 2.0);
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Le32(bytes, 24), 44100u);  // rate
  EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44);
  EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
  int peak = 0;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    std::int16_t v;
    std::memcpy(&v, bytes.data() + i, 2);
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  EXPECT_GT(peak, 20000);  // the tones are there
  EXPECT_LT(peak, 32000);  // and held under full scale
}

}  // namespace
}  // namespace cg
