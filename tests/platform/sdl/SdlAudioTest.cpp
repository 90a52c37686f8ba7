// SdlAudioTest.cpp -- the SDL sound backend on SDL's dummy and disk drivers, and without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

// Picks SDL's audio driver for one test; the backend quits the subsystem it started, so the
// next test opens afresh.
struct DriverScope {
  // Must come before the backend is created, because SDL reads the variable when its audio starts.
  // The 1 replaces a value already set. Declared first, it is also destroyed last, after the
  // backend.
  explicit DriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~DriverScope() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudio, WithoutADeviceFallsBackToTheNullBackendAndSaysSo) {
  DriverScope driver("nosuchdriver");
  // Listens before the backend is created, since the warning comes during creation.
  LogCapture log;
  auto backend = CreateSdlAudioBackend();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->name(), "null");
  EXPECT_FALSE(backend->hasDevice());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No sound device"));
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the failed attempt leaves SDL as it was";
}

TEST(SdlAudio, PlaysThroughADeviceAndKeepsTheModelsPosition) {
  DriverScope driver("dummy");
  auto backend = CreateSdlAudioBackend();
  ASSERT_TRUE(backend->hasDevice());
  EXPECT_EQ(backend->name(), "sdl");
  World world;
  Scene& scene = world.CreateActiveScene("Audio");
  // The world gets a bare pointer, so the backend is declared before the world and outlives it.
  InstallAudio(world, backend.get());
  auto& s = scene.CreateObject("A").AddComponent<AudioSource>();
  s.clip = ClipSynth::Tone("tone", 22050, 1.0f, 440.0f);
  s.loop = true;
  s.pitch = 2.0f;
  s.Play();
  for (int i = 0; i < 30; ++i)
    world.Step(1.0 / 60.0);
  EXPECT_NEAR(s.time, 0.0f, 1e-4) << "30 frames at pitch 2 are one whole loop";
  AudioSystem::Instance().SetGlobalPause(true);
  // Under global pause the world steps on but the source's position must not.
  world.Step(0.1);
  EXPECT_NEAR(s.time, 0.0f, 1e-4);
  AudioSystem::Instance().SetGlobalPause(false);
  world.Step(0.1);
  // 0.1 s at pitch 2 moves the clip on by 0.2 s.
  EXPECT_NEAR(s.time, 0.2f, 1e-4);
  UninstallAudio(world);
}

// The disk driver writes what the callback mixed to a file, in real time.
TEST(SdlAudio, TheDeviceHearsVolumeAndMute) {
  auto file = std::filesystem::temp_directory_path() / "cg_sdl_audio_test.raw";
  // Clears a leftover file, so that the samples read below come from this run.
  std::filesystem::remove(file);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  {
    // The inner block destroys the backend, and so closes the device, before the file is read.
    DriverScope driver("disk");
    auto backend = CreateSdlAudioBackend();
    ASSERT_TRUE(backend->hasDevice());
    World world;
    Scene& scene = world.CreateActiveScene("Audio");
    InstallAudio(world, backend.get());
    auto& loud = scene.CreateObject("Loud").AddComponent<AudioSource>();
    // A constant level makes every mixed sample predictable: 0.8 x 0.5 = 0.4.
    loud.clip = std::make_shared<const AudioClip>("dc", 22050, 1, std::vector<float>(22050, 0.8f));
    loud.volume = 0.5f;
    loud.loop = true;
    loud.Play();
    auto& muted = scene.CreateObject("Muted").AddComponent<AudioSource>();
    // Same clip, so any sound from the muted source would push samples away from 0.4.
    muted.clip = loud.clip;
    muted.loop = true;
    muted.mute = true;
    muted.Play();
    for (int i = 0; i < 20; ++i) {
      world.Step(1.0 / 60.0);
      // The device pulls sound on its own thread in real time, so the loop waits about one frame
      // per step, some 320 ms in all.
      SDL_Delay(16);
    }
    UninstallAudio(world);
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float v = 0.0f;
  // A cut-off value at the end fails the read and is dropped.
  while (in.read(reinterpret_cast<char*>(&v), sizeof v))
    samples.push_back(v);
  std::filesystem::remove(file);
  ASSERT_GT(samples.size(), 4096u);
  std::size_t loudSamples = 0;
  for (float x : samples) {
    // Zero is allowed because the device may run before the source starts or after it ends.
    EXPECT_TRUE(x == 0.0f || std::fabs(x - 0.4f) < 1e-5) << x;
    if (x != 0.0f) ++loudSamples;
  }
  EXPECT_GT(loudSamples, samples.size() / 2) << "0.8 x volume 0.5, the muted source adds nothing";
}

}  // namespace
}  // namespace cg
