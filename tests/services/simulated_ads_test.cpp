// The desktop's simulated ad network on its own: a video is available after
// its load time (or not, by the fill), shows in front of a paused app, and
// reports the events of a video watched to the end or closed early, each
// from a tick of its own and never from inside the call that asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/simulated_ad_network.h"

using namespace engine;

namespace {

// Drives the simulated ad network tick by tick and compares what it reports, as text, with an
// expected list. The recorder turns each callback into a string in one list, and the fixture's
// pause callback writes into the same list, so the order between pausing and ad events is checked
// too. A fixture test calls Start first, since there is no network before it, then Run or single
// ticks to let time pass, and Take to collect the events since the last Take. The tests outside
// the fixture build their own network without a pause callback.
struct Recorder {
  std::vector<std::string> events;
  // The callbacks hold this recorder's address, so it must stay where it is, neither copied nor
  // moved, as long as the network can fire.
  void Listen(SimulatedAdNetwork& ads) {
    ads.rewardedVideoAdOpened.Subscribe(this, [this] { events.push_back("opened"); });
    ads.rewardedVideoAdClosed.Subscribe(this, [this] { events.push_back("closed"); });
    ads.rewardedVideoAvailabilityChanged.Subscribe(
        this, [this](bool on) { events.push_back(on ? "available" : "unavailable"); });
    ads.rewardedVideoAdStarted.Subscribe(this, [this] { events.push_back("started"); });
    ads.rewardedVideoAdEnded.Subscribe(this, [this] { events.push_back("ended"); });
    ads.rewardedVideoAdRewarded.Subscribe(
        this, [this](const AdPlacement&) { events.push_back("rewarded"); });
    ads.rewardedVideoAdShowFailed.Subscribe(
        this, [this](const AdError& e) { events.push_back("failed " + e.Text()); });
  }
  // Swapping with an empty vector hands the events over and leaves none behind, so two comparisons
  // in a row don't see the same event twice.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
};

using Events = std::vector<std::string>;

class SimulatedAds : public testing::Test {
 protected:
  void Start(const SimulatedAdSettings& s) {
    ads = std::make_unique<SimulatedAdNetwork>(
        s,
        [this](bool p) {
          paused = p;
          rec.events.push_back(p ? "(app paused)" : "(app resumed)");
        },
        1);
    // Subscribing comes before Init, so nothing the network reports from its start onwards can be
    // missed.
    rec.Listen(*ads);
    ads->Init("85460dcd");
  }
  void Run(float seconds, float step = 0.1f) {
    // The small margin keeps rounding in the summed t from adding a tick: Run(0.2f) ticks at t = 0
    // and 0.1 and stops at about 0.2, two ticks in all.
    for (float t = 0; t < seconds - 1e-4f; t += step) ads->Tick(step);
  }
  std::unique_ptr<SimulatedAdNetwork> ads;
  Recorder rec;
  bool paused = false;
};

SimulatedAdSettings Settings(float fill = 1, float load = 2, float video = 3) {
  SimulatedAdSettings s;
  s.fill = fill;
  s.loadSeconds = load;
  s.videoSeconds = video;
  return s;
}

TEST_F(SimulatedAds, AVideoIsAvailableAfterTheLoadTime) {
  Start(Settings(1, 2));
  // 19 ticks stop at 1.9 s, short of the 2 s load, and two more reach 2.1 s. Stepping past the
  // limit keeps the test off the rounding at exactly 2 s.
  Run(1.9f);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  Run(0.2f);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
  EXPECT_EQ(rec.Take(), Events{"available"});
}

TEST_F(SimulatedAds, AVideoWatchedToTheEndPaysOnceAndClosesWhenThePlayerCloses) {
  Start(Settings(1, 0.5f, 3));
  Run(0.6f);
  rec.Take();
  ads->ShowRewardedVideo();
  EXPECT_TRUE(rec.events.empty()) << "reported inside the game's call";
  // One tick delivers all four reports, and their order matters: the app is paused before the
  // video counts as started.
  ads->Tick(0.1f);
  EXPECT_EQ(rec.Take(), (Events{"unavailable", "opened", "(app paused)", "started"}));
  EXPECT_TRUE(paused);
  // These 29 ticks stay short of the end of the 3 s video; the next two cross it.
  Run(2.9f);
  EXPECT_TRUE(rec.events.empty());
  Run(0.2f);
  EXPECT_EQ(rec.Take(), (Events{"ended", "rewarded"}));
  // An assertion, because the next line reads through the optional.
  ASSERT_TRUE(ads->Video().has_value());
  EXPECT_TRUE(ads->Video()->Ended());
  Run(5);  // the finished video waits for the player
  EXPECT_TRUE(rec.events.empty());
  // No tick separates this call from the Take below, so the resume and the close have to be
  // reported by the time it returns, resume first.
  ads->RequestClose();
  EXPECT_EQ(rec.Take(), (Events{"(app resumed)", "closed"}));
  EXPECT_FALSE(paused);
  // The next video loads.
  Run(0.6f);
  EXPECT_EQ(rec.Take(), Events{"available"});
}

TEST_F(SimulatedAds, AVideoClosedEarlyReportsNoEndAndNoReward) {
  Start(Settings(1, 0.5f, 3));
  Run(0.6f);
  rec.Take();
  ads->ShowRewardedVideo();
  Run(1.5f);
  ads->RequestClose();
  // Long enough for the rest of the abandoned video to have played out, so a late end or reward
  // would show up, and for the next 0.5 s load to finish.
  Run(3);
  EXPECT_EQ(rec.Take(), (Events{"unavailable", "opened", "(app paused)", "started", "(app resumed)",
                                "closed", "available"}));
}

TEST_F(SimulatedAds, NoFillMeansNoVideoAndAShowFails) {
  Start(Settings(0, 0.5f));
  Run(2);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  // Drops whatever the empty loads reported, so that only the answer to the show is compared.
  rec.Take();
  ads->ShowRewardedVideo();
  ads->Tick(0.1f);
  EXPECT_EQ(rec.Take(), Events{"failed 1001 : No rewarded video is loaded"});
  EXPECT_FALSE(paused);
}

TEST_F(SimulatedAds, AConfiguredFailureFailsEveryShow) {
  SimulatedAdSettings s = Settings(1, 0.2f);
  s.showFailure = AdError{509, "Show Fail Timeout"};
  Start(s);
  Run(0.3f);
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  rec.Take();
  for (int i = 0; i < 2; ++i) {
    ads->ShowRewardedVideo();
    ads->Tick(0.1f);
    // The list holds the failure alone, with no "unavailable": a failed show doesn't use up the
    // loaded video.
    EXPECT_EQ(rec.Take(), Events{"failed 509 : Show Fail Timeout"});
  }
  EXPECT_FALSE(ads->Video().has_value());
}

// A tester's run with --seed replays: the same seed leaves the same loads
// empty, whatever the standard library.
TEST(SimulatedAdsStart, APartialFillLeavesTheSameLoadsEmptyForTheSameSeed) {
  auto outcomes = [](uint64_t seed) {
    Recorder rec;
    SimulatedAdNetwork ads(Settings(0.5f, 0.1f), nullptr, seed);
    rec.Listen(ads);
    ads.Init("85460dcd");
    std::string seen;
    for (int load = 0; load < 24; ++load) {
      // Two ticks cover the 0.1 s load with one to spare.
      for (int i = 0; i < 2; ++i) ads.Tick(0.1f);
      for (const std::string& e : rec.Take()) seen += e == "available" ? 'y' : 'n';
      // A loaded video is shown and closed to make room for the next load. The Take at the end
      // drops the events of the show, whose "unavailable" would otherwise be counted as an empty
      // load.
      if (ads.IsRewardedVideoAvailable()) {
        ads.ShowRewardedVideo();
        ads.Tick(0.1f);
        ads.RequestClose();
        rec.Take();
      }
    }
    return seen;
  };
  std::string first = outcomes(42);
  EXPECT_EQ(outcomes(42), first);
  // Both letters have to occur, or the comparison above would also hold for a network that ignores
  // the fill.
  EXPECT_NE(first.find('y'), std::string::npos) << first;
  EXPECT_NE(first.find('n'), std::string::npos) << first;
}

TEST(SimulatedAdsStart, ABadAppKeyStartsNothing) {
  SimulatedAdNetwork ads(Settings(1, 0.1f), nullptr, 1);
  ads.Init("85460DCD");
  // Ten times the load time, so a network that had started would have a video by now.
  for (int i = 0; i < 10; ++i) ads.Tick(0.1f);
  EXPECT_FALSE(ads.Started());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
}

}  // namespace
