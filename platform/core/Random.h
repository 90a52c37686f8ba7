// Random.h -- the engine's one random generator. Seed it and a headless battle repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace cg {

class Random {
 public:
  // The generator's seed until Seed is called.
  static constexpr std::uint64_t kDefaultSeed = 20261223u;
  static void Seed(std::uint64_t seed);
  // [a, b); a when b <= a.
  static int Range(int a, int b);
  // [a, b] inclusive (either order).
  static float Range(float a, float b);
  // [0, 1] inclusive.
  static float Value() { return Range(0.0f, 1.0f); }
  // The next raw 64 bits the generator would give, without taking them: for choices that must
  // follow the seed yet leave the sequence as it is (scenery).
  static std::uint64_t Peek();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace cg
