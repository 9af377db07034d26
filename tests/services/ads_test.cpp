// The ads coordinator and the ad-mediation bridge on the start-up object:
// the service's start-up calls, the reward paid once in the frame after the
// report by its kind, the toasts of a missing or failed video, pause and
// resume passed on, and the resume check of an armed video.
#include <gtest/gtest.h>

#include <algorithm>

#include "services_fixture.h"

using engine::AdError;
using engine::AdPlacement;

namespace {

class RewardedVideos : public ServicesFixture {
 protected:
  void SetUp() override {
    Boot();
    Coordinator().rewardPaid.Subscribe(this, [this](uint8_t kind) {
      if (kind == AdsManager::kRewardBalls) ++balls;
      if (kind == AdsManager::kRewardChances) ++chances;
      ++payments;
    });
    Os().TakeToasts();
  }
  // A reward button as the screens have it: ask the bridge, then set the kind.
  void AskForVideo(uint8_t kind) {
    Bridge().ShowRewardVideo();
    AdsManager::rewardtype = kind;
  }
  bool Pending(const std::string& call) {
    auto names = RT().GetScheduler().CallNames(&Coordinator());
    return std::find(names.begin(), names.end(), call) != names.end();
  }
  int balls = 0, chances = 0, payments = 0;
};

TEST_F(RewardedVideos, TheBridgeStartsTheServiceWhenTheObjectIsCreated) {
  const std::vector<std::string> expected = {
      "SetClientSideCallbacks true",
      "ValidateIntegration",
      std::string("SetMetaData ") + engine::AdMediation::kFacebookCachingKey + " IMAGE",
      "Init 85460dcd",
      "LoadDemandOnlyRewardedVideo 0",
  };
  EXPECT_EQ(Ads().calls, expected);
  EXPECT_EQ(Ads().rewardedVideoAdRewarded.Subscribers(), 1u);
  EXPECT_EQ(Ads().rewardedVideoAdShowFailed.Subscribers(), 1u);
  EXPECT_EQ(Ads().rewardedVideoAvailabilityChanged.Subscribers(), 1u);
  // Both on one object, which survives the loads that follow.
  EXPECT_EQ(Coordinator().GetObject(), Bridge().GetObject());
  EXPECT_TRUE(Coordinator().GetObject()->SurvivesLoads());
}

TEST_F(RewardedVideos, AWatchedVideoPaysOnceInTheNextFrameEvenWhenReportedTwice) {
  AskForVideo(AdsManager::kRewardBalls);
  ASSERT_TRUE(Ads().showing);
  ASSERT_EQ(Ads().WatchToEnd(), "");
  Ads().rewardedVideoAdRewarded.Raise(AdPlacement{});  // a second report
  EXPECT_EQ(balls, 0) << "paid inside the service's report";
  EXPECT_TRUE(Coordinator().isrewarded);
  Frames(1);
  EXPECT_EQ(balls, 1);
  EXPECT_FALSE(Coordinator().isrewarded);
  Frames(5);
  EXPECT_EQ(balls, 1);
  EXPECT_EQ(chances, 0);
  EXPECT_TRUE(Os().TakeToasts().empty());
}

TEST_F(RewardedVideos, TheKindDecidesWhoIsPaidAndStaysForTheNextReport) {
  struct Case {
    uint8_t kind;
    int balls, chances;
  };
  for (Case c : {Case{1, 1, 0}, Case{2, 0, 1}, Case{0, 0, 0}, Case{7, 0, 0}}) {
    SCOPED_TRACE(int(c.kind));
    balls = chances = payments = 0;
    AskForVideo(c.kind);
    ASSERT_EQ(Ads().WatchToEnd(), "");
    Frames(1);
    EXPECT_EQ(balls, c.balls);
    EXPECT_EQ(chances, c.chances);
    EXPECT_EQ(payments, c.balls + c.chances) << "a kind that pays nothing raises nothing";
    EXPECT_FALSE(Coordinator().isrewarded);
  }
  // A report with no new button press pays the last kind again: the kind is
  // never reset by a payment.
  balls = chances = 0;
  AskForVideo(AdsManager::kRewardChances);
  ASSERT_EQ(Ads().WatchToEnd(), "");
  Frames(1);
  Ads().rewardedVideoAdRewarded.Raise(AdPlacement{});
  Frames(1);
  EXPECT_EQ(chances, 2);
}

TEST_F(RewardedVideos, OnlyTheRewardReportChangesAnything) {
  AskForVideo(AdsManager::kRewardBalls);
  Ads().calls.clear();
  Ads().rewardedVideoAdOpened.Raise();
  Ads().rewardedVideoAdStarted.Raise();
  Ads().rewardedVideoAdEnded.Raise();
  Ads().rewardedVideoAdClicked.Raise(AdPlacement{});
  Ads().rewardedVideoAdClosed.Raise();
  Ads().SetAvailable(false);
  EXPECT_FALSE(Coordinator().isrewarded);
  Frames(2);
  EXPECT_EQ(balls, 0);
  EXPECT_TRUE(Os().TakeToasts().empty());
}

TEST_F(RewardedVideos, AVideoClosedEarlyPaysNothingAndThePauseReachesTheService) {
  AskForVideo(AdsManager::kRewardBalls);
  Ads().calls.clear();
  ASSERT_EQ(Ads().CloseEarly(), "");
  Frames(3);
  EXPECT_EQ(balls, 0);
  // The app paused while the video was in front and resumed after; the
  // bridge passed both on as they came.
  const std::vector<std::string> expected = {"OnApplicationPause true", "OnApplicationPause false"};
  EXPECT_EQ(Ads().calls, expected);
  EXPECT_FALSE(RT().Paused());
}

TEST_F(RewardedVideos, NoVideoAvailableGivesOneToastAndNoShow) {
  Ads().SetAvailable(false);
  Ads().calls.clear();
  AskForVideo(AdsManager::kRewardBalls);
  Frames(2);
  EXPECT_EQ(Os().TakeToasts(), std::vector<std::string>{"Try Again After some time!"});
  EXPECT_EQ(Os().toastLengths.back(), engine::ToastLength::Long);
  EXPECT_EQ(Ads().calls, std::vector<std::string>{"IsRewardedVideoAvailable"});
  EXPECT_EQ(balls, 0);
}

TEST_F(RewardedVideos, AFailedShowGivesOneToastWithTheError) {
  AskForVideo(AdsManager::kRewardChances);
  ASSERT_EQ(Ads().FailShow(509, "Show Fail Timeout"), "");
  Frames(2);
  EXPECT_EQ(Os().TakeToasts(), std::vector<std::string>{"RV:509 : Show Fail Timeout"});
  EXPECT_EQ(chances, 0);
}

TEST_F(RewardedVideos, ADisabledBridgeHearsNoMoreReports) {
  Bridge().SetEnabled(false);
  EXPECT_EQ(Ads().rewardedVideoAdRewarded.Subscribers(), 0u);
  Ads().rewardedVideoAdRewarded.Raise(AdPlacement{});
  Ads().rewardedVideoAdShowFailed.Raise(AdError{1, "x"});
  EXPECT_FALSE(Coordinator().isrewarded);
  EXPECT_TRUE(Os().TakeToasts().empty());
}

// The resume check that ShowRewardVideo of the coordinator arms: a resume
// 0.03 s or more after arming counts as a watched video; before that, it
// pays nothing. Either way it schedules RequestRewardVideoAd and disarms.
TEST_F(RewardedVideos, TheResumeCheckPaysFromThreeHundredthsOfASecond) {
  struct Case {
    float after;
    bool rewarded;
  };
  for (Case c : {Case{0.02f, false}, Case{0.03f, true}, Case{0.5f, true}}) {
    SCOPED_TRACE(c.after);
    Coordinator().isrewarded = false;
    Coordinator().ShowRewardVideo();
    EXPECT_FLOAT_EQ(AdsManager::callbackpausetime, static_cast<float>(RT().Time().time));
    RT().Frame(c.after);  // game time moves on by exactly that
    RT().SetPaused(true);
    EXPECT_GE(AdsManager::callbackpausetime, 0) << "a pause disarmed the check";
    RT().SetPaused(false);
    EXPECT_EQ(Coordinator().isrewarded, c.rewarded);
    EXPECT_LT(AdsManager::callbackpausetime, 0);
    EXPECT_TRUE(Pending("RequestRewardVideoAd"));
    Frames(61);
    EXPECT_FALSE(Pending("RequestRewardVideoAd"));
  }
}

TEST_F(RewardedVideos, AResumeWhileNotArmedDoesNothing) {
  ASSERT_LT(AdsManager::callbackpausetime, 0);
  RT().SetPaused(true);
  RT().SetPaused(false);
  EXPECT_FALSE(Coordinator().isrewarded);
  EXPECT_FALSE(Pending("RequestRewardVideoAd"));
}

}  // namespace
