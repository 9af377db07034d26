#include "app/heap_trim.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Runs `frames` frames and says how many trims they made.
int TrimsOver(HeapTrim& trim, int frames) {
  int before = trim.Trims();
  for (int i = 0; i < frames; ++i) trim.PostUpdate(1.0f / 60);
  return trim.Trims() - before;
}

TEST(HeapTrim, TrimsOnceAFewFramesAfterEachSceneLoad) {
  int releases = 0;
  HeapTrim trim([&] {
    EXPECT_EQ(releases, trim.Trims()) << "the caches let go before the heap trims";
    ++releases;
  });
  EXPECT_EQ(TrimsOver(trim, 100), 0) << "no scene loaded, nothing to give back";
  trim.OnSceneLoaded();
  EXPECT_EQ(TrimsOver(trim, 4), 0) << "the old scene's meshes are still being dropped";
  EXPECT_EQ(TrimsOver(trim, 1), 1);
  EXPECT_EQ(TrimsOver(trim, 100), 0) << "once per load, not every frame";

  // A second load while waiting starts the wait again: one trim, for both.
  trim.OnSceneLoaded();
  TrimsOver(trim, 3);
  trim.OnSceneLoaded();
  EXPECT_EQ(TrimsOver(trim, 4), 0);
  EXPECT_EQ(TrimsOver(trim, 50), 1);
  EXPECT_EQ(releases, 2) << "the caches let go once with each trim";
}

}  // namespace
}  // namespace app
