// ParticleStoreTest.cpp -- particles kept in order across blocks, and blocks given back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ParticleStore.h"

namespace cg {
namespace {

// Uses a particle's age as an identity tag, so that order and survival can be read back as plain
// integers. Tagged writes the tag and Tags collects it through the store's view, after particles
// have been dropped, added or copied. The room a store holds and the live count shared between
// stores are checked alongside.
Particle Tagged(int i) {
  Particle p;
  p.age = static_cast<float>(i);
  return p;
}

std::vector<int> Tags(const ParticleStore& s) {
  std::vector<int> out;
  for (const Particle& p : s.view())
    out.push_back(static_cast<int>(p.age));
  return out;
}

TEST(ParticleStore, KeepsTheChosenInOrderAcrossBlocksAndGivesBackTheEmpty) {
  struct Case {
    const char* what;
    int count;
    bool (*keep)(int);
  };
  const Case cases[] = {
      {"odd ones, gaps in every block", 21, [](int i) { return i % 2 == 1; }},
      {"the oldest die", 21, [](int i) { return i >= 9; }},
      {"the newest die", 21, [](int i) { return i < 8; }},
      {"a whole middle block", 24, [](int i) { return i < 8 || i >= 16; }},
      {"all die", 21, [](int) { return false; }},
      {"none die", 16, [](int) { return true; }},
  };
  for (const Case& c : cases) {
    ParticleStore s;
    for (int i = 0; i < c.count; ++i)
      ASSERT_TRUE(s.Add(Tagged(i), 1000));
    std::vector<int> expected;
    for (int i = 0; i < c.count; ++i)
      if (c.keep(i)) expected.push_back(i);
    s.Retain([&](Particle& p) { return c.keep(static_cast<int>(p.age)); });
    EXPECT_EQ(Tags(s), expected) << c.what;
    // Rounds up to whole blocks: no survivors need no block, and one more than a full block needs
    // a second.
    const std::size_t blocks =
        (expected.size() + ParticleStore::kPerBlock - 1) / ParticleStore::kPerBlock;
    EXPECT_EQ(s.held(), blocks * ParticleStore::kPerBlock) << c.what;
    // Adding goes on after the last kept one, and a copy holds the same, in the same order.
    s.Add(Tagged(99), 1000);
    expected.push_back(99);
    ParticleStore copy = s;
    EXPECT_EQ(Tags(copy), expected) << c.what;
    EXPECT_EQ(copy.view()[expected.size() - 1].age, 99.0f) << c.what;
  }
}

TEST(ParticleStore, CountsEveryStoreTowardsTheLiveBudget) {
  // The live count is shared by all stores, so the checks are relative to what it was before.
  const int before = ParticleStore::live();
  {
    ParticleStore a, b;
    for (int i = 0; i < 5; ++i)
      a.Add(Tagged(i), 3);  // its own cap: three
    // A copy counts its own particles: three in each store make six, clearing one leaves three,
    // and the end of the scope returns the rest.
    b = a;
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(ParticleStore::live(), before + 6);
    a.Clear();
    EXPECT_EQ(ParticleStore::live(), before + 3);
  }
  EXPECT_EQ(ParticleStore::live(), before);
}

}  // namespace
}  // namespace cg
