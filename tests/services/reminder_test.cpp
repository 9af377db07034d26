// The comeback reminder across starts of the game on one data folder, with
// the wall clock moved on between them as a player's days pass: the first
// start schedules one 48 h ahead, a start 10 h later leaves it, a start after
// it was due cancels it and schedules the next, one the service no longer
// knows is replaced without a cancel, and a service that cannot answer gets
// nothing scheduled. One that falls due while the game runs is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "engine/core/log.h"
#include "engine/platform/date_clocks.h"
#include "engine/platform/desktop_notifier.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/services.h"
#include "engine/platform/stored_notifications.h"
#include "engine/prefs/notification_store.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/testing/fakes.h"
#include "tests/prefs/temp_dir.h"

using namespace engine;

namespace {

constexpr int64_t kHour = 3600;

class Reminder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("skarnel-reminder-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    Log::SetEcho(false);
  }
  void TearDown() override {
    game_.reset();
    std::filesystem::remove_all(dir_);
  }
  // One launch of the game, `hours` after the first, through its start-up.
  void StartAt(int64_t hours) {
    game_.reset();
    app::Options o;
    o.headless = true;
    o.dataDir = dir_.string();
    game_ = std::make_unique<app::App>(o);
    ASSERT_TRUE(game_->Ok()) << game_->Error();
    game_->ScriptClock()->MoveOn(hours * kHour);
    now_ = game_->ScriptClock()->Now();
    game_->Boot();
    game_->Step(1.0f / 60);  // the reminder's object starts
  }
  std::vector<StoredNotifications::Entry> Scheduled() { return game_->Notifications()->Entries(); }
  int32_t NotifyId() { return Prefs::GetInt("NotifyId", -1); }

  std::filesystem::path dir_;
  std::unique_ptr<app::App> game_;
  int64_t now_ = 0;
  static inline int counter_ = 0;
};

TEST_F(Reminder, KeepsOneScheduledFortyEightHoursAheadAcrossStarts) {
  StartAt(0);
  auto first = Scheduled();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].title, "Skarnel!");
  EXPECT_EQ(first[0].text, "Hurry up! Few more bottles are waiting to aim!");
  EXPECT_EQ(first[0].channel, "channel_id");
  EXPECT_NEAR(first[0].fireTime - now_, 48 * kHour, 2);
  EXPECT_EQ(first[0].status, NotificationStatus::Scheduled);
  EXPECT_EQ(NotifyId(), first[0].id);

  // Ten hours later it is still pending: nothing moves, nothing is added.
  StartAt(10);
  auto second = Scheduled();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].id, first[0].id);
  EXPECT_EQ(second[0].fireTime, first[0].fireTime);
  EXPECT_NEAR(second[0].fireTime - now_, 38 * kHour, 2);
  EXPECT_EQ(NotifyId(), first[0].id);

  // Fifty hours after the first it has been shown: cancelled, and the next
  // one is due 48 h after this start.
  StartAt(50);
  auto third = Scheduled();
  ASSERT_EQ(third.size(), 1u) << "the shown one was not cancelled";
  EXPECT_NE(third[0].id, first[0].id);
  EXPECT_NEAR(third[0].fireTime - now_, 48 * kHour, 2);
  EXPECT_EQ(NotifyId(), third[0].id);
}

// A reminder due further off than 48 h follows the clock: set back 100 h,
// or after one launch with the clock five years ahead, the next start
// cancels it and schedules one 48 h from then.
TEST_F(Reminder, OneDueMoreThanTwoDaysAheadIsScheduledAfresh) {
  const int64_t kFiveYears = int64_t{5} * 365 * 24;
  const std::pair<int64_t, int64_t> starts[] = {{0, -100}, {kFiveYears, 0}};
  for (const auto& [first, then] : starts) {
    SCOPED_TRACE("started at " + std::to_string(first) + " h, then at " + std::to_string(then));
    Prefs::Current().DeleteAll();
    StartAt(first);
    const int32_t old = NotifyId();
    StartAt(then);
    auto rows = Scheduled();
    ASSERT_EQ(rows.size(), 1u) << "the far one was not cancelled";
    EXPECT_NE(rows[0].id, old);
    EXPECT_EQ(NotifyId(), rows[0].id);
    EXPECT_NEAR(rows[0].fireTime - now_, 48 * kHour, 2);
    game_->Notifications()->Cancel(rows[0].id);
  }
}

TEST_F(Reminder, OneTheServiceNoLongerKnowsIsReplacedWithoutACancel) {
  StartAt(0);
  const int32_t kept = NotifyId();
  Prefs::SetInt("NotifyId", kept + 40);  // an id the service never gave
  StartAt(1);
  auto rows = Scheduled();
  ASSERT_EQ(rows.size(), 2u) << "something was cancelled";
  EXPECT_EQ(rows[0].id, kept);
  EXPECT_EQ(NotifyId(), rows[1].id);
  EXPECT_NEAR(rows[1].fireTime - now_, 48 * kHour, 2);
}

TEST_F(Reminder, OneThatFallsDueWhileTheGameRunsIsShownOnce) {
  StartAt(0);
  game_->RecordedOs()->TakeToasts();
  game_->ScriptClock()->MoveOn(47 * kHour);
  game_->Step(1.0f / 60);
  EXPECT_TRUE(game_->RecordedOs()->TakeToasts().empty());
  game_->ScriptClock()->MoveOn(1 * kHour + 5);
  game_->Step(1.0f / 60);
  game_->Step(1.0f / 60);
  // Headless runs never reach the desktop's service: the toast stands in.
  EXPECT_EQ(game_->RecordedOs()->TakeToasts(),
            std::vector<std::string>{"Skarnel! Hurry up! Few more bottles are waiting to aim!"});
  EXPECT_EQ(Scheduled()[0].status, NotificationStatus::Delivered);
  game_->Step(1.0f / 60);
  EXPECT_TRUE(game_->RecordedOs()->TakeToasts().empty());
}

// A service that records what it is asked and answers as told.
class AnsweringNotifications : public LocalNotifications {
 public:
  NotificationStatus answer = NotificationStatus::Unavailable;
  std::vector<NotificationChannel> channels;
  std::vector<std::string> calls;
  void RegisterChannel(const NotificationChannel& c) override { channels.push_back(c); }
  int32_t Schedule(const Notification&, const std::string&) override {
    calls.push_back("Schedule");
    return 7;
  }
  NotificationStatus Status(int32_t id) override {
    calls.push_back("Status " + std::to_string(id));
    return answer;
  }
  void Cancel(int32_t id) override { calls.push_back("Cancel " + std::to_string(id)); }
  std::optional<int64_t> FireTime(int32_t) override { return std::nullopt; }
};

TEST_F(Reminder, TheChannelIsRegisteredAtEveryStartAndTheStatusDecides) {
  struct Case {
    NotificationStatus status;
    std::vector<std::string> calls;
    int32_t storedAfter;
  };
  const Case cases[] = {
      {NotificationStatus::Unavailable, {"Status 3"}, 3},
      {NotificationStatus::Scheduled, {"Status 3"}, 3},
      {NotificationStatus::NoRecord, {"Status 3", "Schedule"}, 7},
      {NotificationStatus::Delivered, {"Status 3", "Cancel 3", "Schedule"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StatusName(c.status));
    app::Options o;
    o.headless = true;
    app::App game(o);
    AnsweringNotifications service;
    service.answer = c.status;
    Services::notifications = &service;
    Prefs::SetInt("NotifyId", 3);
    game.Boot();
    game.Step(1.0f / 60);
    EXPECT_EQ(service.calls, c.calls);
    EXPECT_EQ(Prefs::GetInt("NotifyId", -1), c.storedAfter);
    ASSERT_EQ(service.channels.size(), 1u);
    const NotificationChannel& ch = service.channels[0];
    EXPECT_EQ(ch.id, "channel_id");
    EXPECT_EQ(ch.name, "Default Channel");
    EXPECT_EQ(ch.description, "Generic notifications");
    EXPECT_EQ(ch.importance, NotificationImportance::Default);
    EXPECT_FALSE(ch.canBypassDnd || ch.canShowBadge || ch.enableLights || ch.enableVibration);
    EXPECT_TRUE(ch.vibrationPattern.empty());
    EXPECT_EQ(ch.lockScreenVisibility, LockScreenVisibility::Private);
    Services::notifications = game.Notifications();
  }
}

// A clock that stands still, so that "now" is one second exactly.
class StillClock : public DateClock {
 public:
  int64_t Now() override { return 1'700'000'000; }
};

// The boundary: a notification due this very second counts as delivered,
// one due a second later as still scheduled.
TEST(StoredNotificationsAlone, OneDueExactlyNowCountsAsDelivered) {
  Log::SetEcho(false);
  StillClock clock;
  ToastNotifier presenter([](const std::string&) {});
  PrefsStore prefs(PrefsStore::kMemory);
  StoredNotifications n(std::make_unique<NotificationStore>(prefs), clock, presenter);
  NotificationChannel channel;
  channel.id = "channel_id";
  n.RegisterChannel(channel);
  Notification now, later;
  now.fireTime = clock.Now();
  later.fireTime = clock.Now() + 1;
  const int32_t a = n.Schedule(now, "channel_id");
  const int32_t b = n.Schedule(later, "channel_id");
  EXPECT_EQ(n.Status(a), NotificationStatus::Delivered);
  EXPECT_EQ(n.Status(b), NotificationStatus::Scheduled);
}

// A start registers the same channel again: that writes nothing, so the
// first frame does not wait for the disk; a channel that changed is written.
TEST(StoredNotificationsAlone, TheSameChannelAgainWritesNothingAChangedOneIsKept) {
  Log::SetEcho(false);
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  NotificationStore::Channel channel;
  channel.id = "channel_id";
  channel.name = "Default Channel";
  {
    PrefsStore prefs(path);
    NotificationStore store(prefs);
    ASSERT_TRUE(store.PutChannel(channel));
  }
  auto logSize = [&] {
    std::error_code ec;
    auto size = std::filesystem::file_size(path + "-wal", ec);
    return ec ? 0 : size;
  };
  PrefsStore prefs(path);
  NotificationStore store(prefs);
  ASSERT_TRUE(store.PutChannel(channel));
  EXPECT_EQ(logSize(), 0u);
  channel.name = "Reminders";
  ASSERT_TRUE(store.PutChannel(channel));
  EXPECT_GT(logSize(), 0u);
  EXPECT_TRUE(store.HasChannel("channel_id"));
}

TEST(DesktopNotifierAlone, WithNoSessionBusItBecomesAToast) {
  Log::SetEcho(false);
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  std::string keep = saved ? saved : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/skarnel-bus", 1);
  std::vector<std::string> toasts;
  {
    DesktopNotifier notifier("Skarnel", [&](const std::string& t) { toasts.push_back(t); });
    EXPECT_EQ(notifier.Show("Skarnel!", "Hurry up!"), 0u);
    notifier.Withdraw(0);
  }
  if (saved)
    setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(toasts, std::vector<std::string>{"Skarnel! Hurry up!"});
}

}  // namespace
