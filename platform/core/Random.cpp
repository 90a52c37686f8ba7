// Random.cpp -- one 64-bit Mersenne Twister; the distributions are written out by hand so the
// sequence is the same on every standard library.
#include "platform/core/Random.h"

namespace cg {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(kDefaultSeed);
  return engine;
}
void Random::Seed(std::uint64_t seed) {
  Engine().seed(seed);
}

std::uint64_t Random::Peek() {
  std::mt19937_64 copy = Engine();
  return copy();
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps the result unbiased for spans that do not divide 2^64.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do {
    r = Engine()();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
  // 24 random bits over 2^24 - 1 reach both ends exactly.
  std::uint64_t bits = Engine()() >> 40;
  float t = static_cast<float>(bits) / 16777215.0f;
  return a + (b - a) * t;
}

}  // namespace cg
