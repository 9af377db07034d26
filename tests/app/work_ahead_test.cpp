/*
 * Checks a two-part background run: the second part starts only once it is let go on, by GoOn or
 * Finish, and a run that ends earlier leaves it out. The lambdas handed to Start record what
 * happened in a Second on the test's stack, which the test reads after the run has ended.
 */
#include "app/work_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>

namespace app {
namespace {

// What the second part saw: whether it ran, how far, and whether it was
// asked to stop.
struct Second {
  std::atomic<bool> ran{false};
  std::atomic<bool> stopped{false};
  std::atomic<int> pictures{0};
};

TEST(WorkAhead, TheSecondPartRunsOnlyWhenWantedAndAnEndingRunWaitsForNoneOfIt) {
  struct Case {
    const char* what;
    void (*end)(WorkAhead&);
    bool runs;
  };
  const Case cases[] = {
      {"Finish lets it go on and waits for it", [](WorkAhead& a) { a.Finish(); }, true},
      {"Skip before GoOn leaves it out", [](WorkAhead& a) { a.Skip(); }, false},
      {"Cancel before GoOn leaves it out", [](WorkAhead& a) { a.Cancel(); }, false},
      {"going out of scope leaves it out", [](WorkAhead&) {}, false},
  };
  for (const Case& c : cases) {
    // Outlives the inner block, so the run's thread never writes to a dead object and the check
    // comes after the destructor.
    Second second;
    {
      WorkAhead ahead;
      ahead.Start([] {}, [&](const engine::StopToken&) { second.ran = true; });
      ahead.firstScene.wait();
      c.end(ahead);
    }
    EXPECT_EQ(second.ran, c.runs) << c.what;
  }
}

TEST(WorkAhead, CancelStopsTheSecondPartBetweenTwoPictures) {
  Second second;
  std::latch painting(1);
  WorkAhead ahead;
  ahead.Start([] {},
              [&](const engine::StopToken& stop) {
                // Pictures without end: only the stop ends this part.
                for (;;) {
                  if (stop.stop_requested()) {
                    second.stopped = true;
                    return;
                  }
                  // fetch_add returns the old count, so only the first picture, at 0, releases the
                  // latch; counting it down again would go below zero.
                  if (second.pictures.fetch_add(1) == 0) painting.count_down();
                }
              });
  ahead.GoOn();
  // Without this wait Cancel could come before the part starts, leaving stopped false.
  painting.wait();
  ahead.Cancel();
  EXPECT_TRUE(second.stopped);
  EXPECT_FALSE(ahead.warm.joinable()) << "the thread is joined once Cancel returns";
  ahead.Cancel();  // a second time, as the app's destructor does after a quit
}

TEST(WorkAhead, AFailingFirstPartStillLetsTheStartGoOn) {
  Second second;
  WorkAhead ahead;
  ahead.Start([] { throw std::runtime_error("a level file does not load"); },
              [&](const engine::StopToken&) { second.ran = true; });
  // The time limit turns a missing signal into a failure, not a hang.
  ASSERT_EQ(ahead.firstScene.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  ahead.Finish();
  EXPECT_FALSE(second.ran) << "the thread ended with the error";
}

}  // namespace
}  // namespace app
