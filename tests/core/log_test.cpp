// The log from several threads at once (the sound device opens on one of
// its own while the window opens): every line arrives whole, none is lost.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

using engine::Log;

TEST(Log, LinesFromManyThreadsArriveWholeAndAllOfThem) {
  Log::SetEcho(false);
  Log::TakeCaptured();
  constexpr int kThreads = 6, kLines = 2000;
  {
    std::vector<std::jthread> writers;
    writers.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
      writers.emplace_back([t] {
        for (int i = 0; i < kLines; ++i)
          Log::Write("thread " + std::to_string(t) + " line " + std::to_string(i));
      });
  }
  std::map<int, int> next;  // per thread, the line expected next: each thread's own order holds
  for (const std::string& line : Log::TakeCaptured()) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
    EXPECT_EQ(i, next[t]++) << line;
  }
  ASSERT_EQ(next.size(), static_cast<size_t>(kThreads));
  for (auto [t, n] : next) EXPECT_EQ(n, kLines) << "thread " << t;
}
