// The one generator: its numbers are fixed by our own maths (a library or
// platform change must not move a mesh, a sound or a recorded run), and every
// range is half-open.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;
using engine::Rng;

TEST(Rng, TheSequenceIsOursEverywhere) {
  Rng r(1);
  EXPECT_EQ(r.Next(), 0x2a4c004b6ae97d7full);
  EXPECT_EQ(r.Next(), 0xfccac7c96d3a1e78ull);
  EXPECT_EQ(r.Next(), 0x93df7413971b78d9ull);
  // Unmixed, it is plain splitmix64: the reference's first number from 0.
  EXPECT_EQ(Rng::FromState(0).Next(), 0xe220a8397b1dcdafull);
  Rng a(7), b(7), c(8);
  EXPECT_EQ(a.Next(), b.Next());
  EXPECT_NE(Rng(7).Next(), c.Next()) << "neighbouring seeds must differ";
}

TEST(Rng, RangesAreHalfOpen) {
  Rng r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int n = r.RangeInt(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    seen.insert(n);
    const float f = r.Range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LT(f, 0.75f);
    const double d = r.RangeDouble(-1, 1);
    ASSERT_GE(d, -1.0);
    ASSERT_LT(d, 1.0);
    ASSERT_LT(r.Unit(), 1.0f);
    ASSERT_LT(r.UnitDouble(), 1.0);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2})) << "every value of the range comes up";
  EXPECT_EQ(r.RangeInt(4, 4), 4) << "an empty range gives its start";
  EXPECT_EQ(r.RangeInt(4, 1), 4);
}

TEST(Rng, SkipMovesOnAsThatManyDraws) {
  Rng drawn(9), skipped(9);
  for (int i = 0; i < 5; ++i) drawn.Next();
  skipped.Skip(5);
  EXPECT_EQ(drawn.Next(), skipped.Next());
}

TEST(Random, TheGamesStreamRepeatsWithItsSeed) {
  Random::Seed(5);
  const float f = Random::Range(0, 1);
  const int n = Random::RangeInt(0, 1000);
  Random::Seed(5);
  EXPECT_EQ(Random::Range(0, 1), f);
  EXPECT_EQ(Random::RangeInt(0, 1000), n);
  EXPECT_EQ(Random::RangeInt(3, 4), 3) << "the integer range is half-open too";
}
