// The log from several threads at once (the sound device opens on one of
// its own while the window opens): every line arrives whole, none is lost.
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

// The file says when each line was written; what the game and the script
// runner's `log` read back is the text exactly as written.
TEST(Log, FileLinesCarryTheirTimeAndTheCapturedTextIsBare) {
  Log::SetEcho(false);
  Log::TakeCaptured();
  const auto path = std::filesystem::temp_directory_path() /
                    ("skarnel-log-test-" + std::to_string(getpid()) + ".log");
  std::filesystem::remove(path);
  Log::OpenFile(path.string());
  Log::Write("level 3 complete: 2 stars");
  Log::Write("");
  Log::CloseFile();
  EXPECT_EQ(Log::TakeCaptured(), (std::vector<std::string>{"level 3 complete: 2 stars", ""}));
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 2u);
  const std::string stamp = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )";
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(stamp + "level 3 complete: 2 stars")))
      << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp))) << lines[1];
}
