// bench_audio.cpp -- the mixer's cost for 64 playing sources, the per-frame audio step, and
// synthesizing the clip library.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace cg {
namespace {

// The library's 22 050 Hz clips resampled to a 44 100 Hz stereo device with varied pitches,
// all looping so none runs out: what a busy battle sounds like. One iteration is one device buffer
// of 1024 frames (23 ms); "cpu_per_audio_second" is the mixing time per second of sound.
void BM_Mix(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool muted = state.range(1) != 0;
  AudioMixer mixer(44100, 2);
  const std::vector<std::string> names = ClipLibrary::Names();
  std::vector<AudioMixer::Voice> voices;
  for (int i = 0; i < count; ++i) {
    AudioMixer::Voice v;
    v.id = static_cast<std::uint64_t>(i + 1);
    v.clip = ClipLibrary::Get(names[i % names.size()]);
    v.loop = true;
    v.pitch = 0.6f + 0.02f * static_cast<float>(i % 40);
    v.volume = 0.2f;
    v.mute = muted;
    v.time = 0.01 * i;
    voices.push_back(v);
  }
  mixer.Submit(voices);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1024);
  state.counters["cpu_per_audio_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1024.0 / 44100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix)->Args({64, 0})->Args({64, 1})->Args({8, 0})->Unit(benchmark::kMicrosecond);

// The main-thread side for 64 playing sources among 2 000 scene objects: finding the
// sources, advancing them and building the mixer's snapshot.
void BM_AudioFrame(benchmark::State& state) {
  World world;
  Scene& scene = world.CreateActiveScene("Bench");
  NullAudioBackend backend;
  InstallAudio(world, &backend);
  AudioClipPtr clip = ClipLibrary::Get(ClipLibrary::kJetEngine);
  for (int i = 0; i < 2000; ++i) {
    GameObject& o = scene.CreateObject("object");
    if (i % 31 == 0) {
      auto& s = o.AddComponent<AudioSource>();
      s.clip = clip;
      s.loop = true;
      s.Play();
    }
  }
  for (auto _ : state)
    AudioSystem::Instance().Advance(scene, 1.0 / 60.0);
  state.counters["voices"] = static_cast<double>(backend.lastVoiceCount());
  UninstallAudio(world);
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond);

// Every clip of the library made from scratch (the start-up cost).
void BM_SynthesizeLibrary(benchmark::State& state) {
  const int r = ClipLibrary::kSampleRate;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ClipSynth::HelicopterRotor("a", r, 1u));
    benchmark::DoNotOptimize(ClipSynth::JetEngine("a", r, 2u));
    benchmark::DoNotOptimize(ClipSynth::MissileLaunch("a", r, 3u));
    benchmark::DoNotOptimize(ClipSynth::Explosion("a", r, 4u));
    benchmark::DoNotOptimize(ClipSynth::Crash("a", r, 5u));
    benchmark::DoNotOptimize(ClipSynth::LockSearch("a", r));
    benchmark::DoNotOptimize(ClipSynth::Locked("a", r));
    benchmark::DoNotOptimize(ClipSynth::RadarSweep("a", r));
    benchmark::DoNotOptimize(ClipSynth::ElectricMotor("a", r, 6u));
    benchmark::DoNotOptimize(ClipSynth::UIClick("a", r));
    benchmark::DoNotOptimize(ClipSynth::Alarm("a", r));
  }
}
BENCHMARK(BM_SynthesizeLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cg
BENCHMARK_MAIN();
