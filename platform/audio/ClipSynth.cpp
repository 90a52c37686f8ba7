// ClipSynth.cpp -- procedural sound effects: noise, filters, envelopes, seamless loops.
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace cg {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: cheap, seeded and the same everywhere.
struct Noise {
  explicit Noise(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) * (2.0f / 4294967296.0f) - 1.0f;
  }
  std::uint32_t s;
};

// One-pole low-pass; cutoff may change per sample (the coefficient is kept while it does not).
struct LowPass {
  float Step(float x, float cutoffHz, int rate) {
    if (cutoffHz != cutoff) {
      cutoff = cutoffHz;
      a = 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(rate));
    }
    y += a * (x - y);
    return y;
  }
  float y = 0.0f;
  float cutoff = -1.0f;
  float a = 0.0f;
};

// Band-pass as the difference of two low-passes.
struct BandPass {
  float Step(float x, float lowHz, float highHz, int rate) {
    return hi.Step(x, highHz, rate) - lo.Step(x, lowHz, rate);
  }
  LowPass lo, hi;
};

std::size_t Frames(int rate, float seconds) {
  return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
}

float Seconds(std::size_t i, int rate) {
  return static_cast<float>(i) / static_cast<float>(rate);
}

// Scales the loudest sample to `peak`.
void Normalize(std::vector<float>& s, float peak) {
  float m = 0.0f;
  for (float v : s)
    m = std::max(m, std::fabs(v));
  if (m <= 0.0f) return;
  for (float& v : s)
    v *= peak / m;
}

// Takes `total` = loop + fade samples and folds the tail onto the head, so the loop's end runs
// on into its start without a click.
void FoldLoop(std::vector<float>& s, std::size_t fade) {
  if (fade == 0 || s.size() <= 2 * fade) return;
  std::size_t loop = s.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    s[i] = s[i] * w + s[loop + i] * (1.0f - w);
  }
  s.resize(loop);
}

// Takes a loop's mean off: a constant shift keeps the wrap seamless, and a loop that sits off
// zero (a rotor's thumps swing further up than down) pushes the whole mix off centre for as
// long as it plays.
void CentreLoop(std::vector<float>& s) {
  if (s.empty()) return;
  double sum = 0.0;
  for (float v : s)
    sum += v;
  const auto mean = static_cast<float>(sum / static_cast<double>(s.size()));
  for (float& v : s)
    v -= mean;
}

// A one-shot's slow drift (a boom's first half-wave is its strongest) taken out below `hz` by a
// one-pole high-pass, which, unlike taking the mean off, keeps silence at the ends silent.
void BlockDrift(std::vector<float>& s, int rate, float hz) {
  const float r = std::exp(-kTwoPi * hz / static_cast<float>(rate));
  float previousIn = 0.0f, previousOut = 0.0f;
  for (float& v : s) {
    const float out = v - previousIn + r * previousOut;
    previousIn = v;
    previousOut = out;
    v = out;
  }
}

// Short linear ramps at both ends, against clicks in one-shots.
void Edges(std::vector<float>& s, std::size_t in, std::size_t out) {
  in = std::min(in, s.size());
  out = std::min(out, s.size());
  for (std::size_t i = 0; i < in; ++i)
    s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i)
    s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Band limit: two one-pole low-passes in series. Nothing a clip holds reaches near the
// Nyquist frequency, so resampling to the device's rate leaves no mirrored whistles behind.
void Soften(std::vector<float>& s, int rate, float hz) {
  LowPass a, b;
  for (float& v : s)
    v = b.Step(a.Step(v, hz, rate), hz, rate);
}

AudioClipPtr Make(std::string name, int rate, std::vector<float> s) {
  return std::make_shared<const AudioClip>(std::move(name), rate, 1, std::move(s));
}

// A mono clip of `seconds` whose samples `make` synthesizes when first mixed.
template <class Make>
AudioClipPtr Lazy(std::string name, int rate, float seconds, Make make) {
  return std::make_shared<const AudioClip>(std::move(name), rate, 1, Frames(rate, seconds),
                                           AudioClip::Synthesizer(std::move(make)));
}

// A round beep: a sine with a touch of its octave; nothing above twice its pitch.
float Beep(float t, float hz) {
  float p = kTwoPi * hz * t;
  return std::sin(p) + 0.2f * std::sin(2.0f * p);
}

// Attack-hold-release gate for beeps.
float Gate(float t, float length, float ramp) {
  if (t < 0.0f || t > length) return 0.0f;
  return std::min({1.0f, t / ramp, (length - t) / ramp});
}

}  // namespace

AudioClipPtr ClipSynth::HelicopterRotor(std::string name, int rate, std::uint32_t seed) {
  // A five-blade main rotor at 3.2 turns a second: 16 blade passes a second, each a low
  // thump with a short dull slap; under it the turbine's drone and a faint whine.
  const float seconds = 2.0f;  // 32 passes: the loop is whole
  return Lazy(std::move(name), rate, seconds, [rate, seconds, seed] {
    const float bladeRate = 16.0f;
    std::size_t fade = Frames(rate, 0.1f);
    std::vector<float> s(Frames(rate, seconds) + fade);
    Noise noise(seed);
    LowPass slapFilter, slapFilter2, droneFilter, droneFilter2;
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float phase = std::fmod(t * bladeRate, 1.0f) / bladeRate;  // seconds since the last pass
      // Every other pass a little stronger: the advancing blade of a tilted disc.
      float accent = (static_cast<int>(t * bladeRate) % 2 == 0) ? 1.0f : 0.75f;
      float n = noise.Next();
      float slap = slapFilter2.Step(slapFilter.Step(n, 700.0f, rate), 700.0f, rate) *
                   std::exp(-phase / 0.010f) * 5.0f;
      float thump = std::sin(kTwoPi * 70.0f * phase) * std::exp(-phase / 0.018f);
      float drone = droneFilter2.Step(droneFilter.Step(n, 180.0f, rate), 180.0f, rate) * 5.0f;
      float whine =
          0.025f * std::sin(kTwoPi * 1210.0f * t) + 0.015f * std::sin(kTwoPi * 2420.0f * t);
      s[i] = accent * (slap + 1.1f * thump) + drone + whine;
    }
    FoldLoop(s, fade);
    Soften(s, rate, 6000.0f);
    CentreLoop(s);
    Normalize(s, 0.8f);
    return s;
  });
}

AudioClipPtr ClipSynth::JetEngine(std::string name, int rate, std::uint32_t seed) {
  // A deep roar that breathes slowly, a mid rumble and a turbine whine kept low: heard far
  // off, only the roar carries; the whine tells of a near pass.
  const float seconds = 3.0f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds, seed] {
    std::size_t fade = Frames(rate, 0.25f);
    std::vector<float> s(Frames(rate, seconds) + fade);
    Noise noise(seed);
    LowPass roar1, roar2, mid1;
    BandPass air;
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float n = noise.Next();
      float breathe = 1.0f + 0.15f * std::sin(kTwoPi * t / seconds);
      float roar = roar2.Step(roar1.Step(n, 420.0f, rate), 420.0f, rate) * 4.0f * breathe;
      float rumble = mid1.Step(n, 1200.0f, rate) * 0.5f;
      float hiss = air.Step(n, 1800.0f, 3500.0f, rate) * 0.15f;
      float wobble = 1.0f + 0.003f * std::sin(kTwoPi * t * 2.0f / seconds);
      float whine = 0.03f * std::sin(kTwoPi * 2200.0f * wobble * t) +
                    0.015f * std::sin(kTwoPi * 3300.0f * wobble * t);
      s[i] = roar + rumble + hiss + whine;
    }
    FoldLoop(s, fade);
    Soften(s, rate, 7000.0f);
    CentreLoop(s);
    Normalize(s, 0.8f);
    return s;
  });
}

AudioClipPtr ClipSynth::MissileLaunch(std::string name, int rate, std::uint32_t seed) {
  // Ejection pop, the motor catching with a crack, then a whoosh that dulls and falls in pitch
  // as the missile leaves.
  const float seconds = 3.0f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds, seed] {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(seed);
    LowPass whooshFilter, whooshFilter2, crackFilter, popFilter;
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float n = noise.Next();
      float pop = popFilter.Step(n, 900.0f, rate) * std::exp(-t / 0.02f) * 3.0f +
                  std::sin(kTwoPi * 90.0f * t) * std::exp(-t / 0.04f) * 0.8f;
      float tm = t - 0.12f;  // the motor lights a little way out
      float crack = tm > 0.0f ? crackFilter.Step(n, 4500.0f, rate) * std::exp(-tm / 0.03f) * 1.6f
                              : crackFilter.Step(0.0f, 4500.0f, rate);
      float cutoff = 500.0f + 2500.0f * std::exp(-std::max(0.0f, tm) / 0.6f);
      float env = tm > 0.0f ? std::min(1.0f, tm / 0.05f) * std::exp(-tm / 1.0f) : 0.0f;
      float whoosh =
          whooshFilter2.Step(whooshFilter.Step(n, cutoff, rate), cutoff * 1.5f, rate) * env * 3.0f;
      s[i] = pop + crack + whoosh;
    }
    BlockDrift(s, rate, 10.0f);
    Edges(s, Frames(rate, 0.002f), Frames(rate, 0.1f));
    Soften(s, rate, 8000.0f);
    Normalize(s, 0.85f);
    return s;
  });
}

AudioClipPtr ClipSynth::Explosion(std::string name, int rate, std::uint32_t seed) {
  // A missile's burst: a sharp crack, a falling boom and a long low rumble that rolls on.
  const float seconds = 4.0f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds, seed] {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(seed);
    LowPass crackFilter, rumble1, rumble2, roll1;
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float n = noise.Next();
      float crack = crackFilter.Step(n, 5000.0f, rate) * std::exp(-t / 0.02f) * 2.0f;
      float rumble =
          rumble2.Step(rumble1.Step(n, 160.0f, rate), 160.0f, rate) * std::exp(-t / 0.7f) * 12.0f;
      // The roll: slow swells of low noise, as the sound comes back off the ground and hills.
      float swell = 0.5f + 0.5f * std::sin(kTwoPi * 1.3f * t + 1.0f);
      float roll = roll1.Step(n, 90.0f, rate) * std::exp(-t / 1.6f) * swell * 6.0f;
      phase += kTwoPi * (28.0f + 30.0f * std::exp(-t / 0.15f)) / static_cast<float>(rate);
      float boom = std::sin(phase) * std::exp(-t / 0.35f) * 1.2f;
      s[i] = crack + rumble + roll + boom;
    }
    BlockDrift(s, rate, 10.0f);
    Edges(s, 0, Frames(rate, 0.2f));
    Soften(s, rate, 7000.0f);
    Normalize(s, 0.9f);
    return s;
  });
}

AudioClipPtr ClipSynth::Crash(std::string name, int rate, std::uint32_t seed) {
  const float seconds = 3.5f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds, seed] {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(seed);
    Noise debrisDice(seed * 2654435761u + 1u);
    LowPass rumble1, rumble2, debrisFilter;
    float phase = 0.0f;
    float debris = 0.0f;  // a ringing bit of metal, re-struck at random
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float n = noise.Next();
      phase += kTwoPi * (35.0f + 40.0f * std::exp(-t / 0.1f)) / static_cast<float>(rate);
      float thud = std::sin(phase) * std::exp(-t / 0.18f) * 1.2f;
      float rumble =
          rumble2.Step(rumble1.Step(n, 250.0f, rate), 250.0f, rate) * std::exp(-t / 0.9f) * 9.0f;
      float density = t > 0.1f && t < 2.2f ? 0.0008f * std::exp(-t / 0.8f) : 0.0f;
      if ((debrisDice.Next() + 1.0f) * 0.5f < density) debris = 1.0f;
      debris *= 0.9996f;
      float clank = debrisFilter.Step(n, 2500.0f, rate) * debris * 0.8f;
      s[i] = thud + rumble + clank;
    }
    BlockDrift(s, rate, 10.0f);
    Edges(s, 0, Frames(rate, 0.15f));
    Soften(s, rate, 7000.0f);
    Normalize(s, 0.9f);
    return s;
  });
}

AudioClipPtr ClipSynth::LockSearch(std::string name, int rate) {
  // Two short beeps a second; the loop is a whole number of periods, so it wraps cleanly.
  const float seconds = 1.0f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds] {
    std::vector<float> s(Frames(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float local = std::fmod(t, 0.5f);
      s[i] = Beep(t, 1000.0f) * Gate(local, 0.12f, 0.005f);
    }
    Normalize(s, 0.6f);
    return s;
  });
}

AudioClipPtr ClipSynth::Locked(std::string name, int rate) {
  // 1500 Hz for 0.5 s: 750 whole periods, a seamless steady tone.
  const float seconds = 0.5f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds] {
    std::vector<float> s(Frames(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = Beep(Seconds(i, rate), 1500.0f);
    Normalize(s, 0.6f);
    return s;
  });
}

AudioClipPtr ClipSynth::RadarSweep(std::string name, int rate) {
  const float seconds = 2.0f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds] {
    std::vector<float> s(Frames(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float ping =
          std::sin(kTwoPi * 1800.0f * t) * std::exp(-t / 0.12f) * std::min(1.0f, t / 0.003f);
      float te = t - 0.35f;
      float echo = te > 0.0f ? 0.3f * std::sin(kTwoPi * 1800.0f * te) * std::exp(-te / 0.2f) *
                                   std::min(1.0f, te / 0.003f)
                             : 0.0f;
      float hum = 0.05f * std::sin(kTwoPi * 100.0f * t);
      s[i] = ping + echo + hum;
    }
    CentreLoop(s);
    Normalize(s, 0.7f);
    return s;
  });
}

AudioClipPtr ClipSynth::ElectricMotor(std::string name, int rate, std::uint32_t seed) {
  const float seconds = 1.5f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds, seed] {
    std::size_t fade = Frames(rate, 0.1f);
    std::vector<float> s(Frames(rate, seconds) + fade);
    Noise noise(seed);
    LowPass brush;
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float p = kTwoPi * 120.0f * t;
      float hum = std::sin(p) + 0.5f * std::sin(2.0f * p) + 0.33f * std::sin(3.0f * p);
      float gears =
          0.35f * std::sin(kTwoPi * 900.0f * t) * (0.7f + 0.3f * std::sin(kTwoPi * 8.0f * t));
      float hiss = brush.Step(noise.Next(), 1200.0f, rate) * 0.25f;
      s[i] = 0.5f * hum + gears + hiss;
    }
    FoldLoop(s, fade);
    CentreLoop(s);
    Normalize(s, 0.6f);
    return s;
  });
}

AudioClipPtr ClipSynth::UIClick(std::string name, int rate) {
  const float seconds = 0.05f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds] {
    std::vector<float> s(Frames(rate, seconds));
    Noise noise(7u);
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      s[i] = (std::sin(kTwoPi * 1800.0f * t) + 0.4f * noise.Next()) * std::exp(-t / 0.004f);
    }
    Edges(s, 0, Frames(rate, 0.005f));
    Soften(s, rate, 6000.0f);
    Normalize(s, 0.7f);
    return s;
  });
}

AudioClipPtr ClipSynth::Alarm(std::string name, int rate) {
  // 880 Hz then 660 Hz, half a second each: whole periods both, so it loops cleanly.
  const float seconds = 1.0f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds] {
    std::vector<float> s(Frames(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
      float t = Seconds(i, rate);
      float local = std::fmod(t, 0.5f);
      s[i] = Beep(t, t < 0.5f ? 880.0f : 660.0f) * Gate(local, 0.5f, 0.01f);
    }
    Normalize(s, 0.6f);
    return s;
  });
}

AudioClipPtr ClipSynth::NoLock(std::string name, int rate) {
  // Two short low buzzes, the second lower: "no". Low and reedy (odd harmonics), far from the
  // seeker's high beeps, so it never reads as a lock.
  const float seconds = 0.26f;
  return Lazy(std::move(name), rate, seconds, [rate, seconds] {
    std::vector<float> s(Frames(rate, seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = Seconds(i, rate);
      const bool second = t >= 0.13f;
      const float local = second ? t - 0.13f : t;
      const float p = kTwoPi * (second ? 196.0f : 247.0f) * t;
      const float buzz = std::sin(p) + 0.33f * std::sin(3.0f * p) + 0.15f * std::sin(5.0f * p);
      s[i] = buzz * Gate(local, 0.1f, 0.006f);
    }
    Normalize(s, 0.6f);
    return s;
  });
}

AudioClipPtr ClipSynth::Tone(std::string name, int rate, float seconds, float hz, float amplitude) {
  std::vector<float> s(Frames(std::max(1, rate), std::max(0.0f, seconds)));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(kTwoPi * hz * Seconds(i, rate));
  return Make(std::move(name), rate, std::move(s));
}

AudioClipPtr ClipSynth::Silence(std::string name, int rate, float seconds) {
  return Make(std::move(name), rate,
              std::vector<float>(Frames(std::max(1, rate), std::max(0.0f, seconds))));
}

}  // namespace cg
