// Local notifications on the desktop: the schedule is kept in the save's
// SQLite file, a notification whose fire time has passed reports delivered,
// and one that falls due while the game runs is shown by the presenter the
// app gave (the desktop's notification service, or a toast). A schedule
// that cannot be kept reports unavailable, and nothing fails.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/local_notifications.h"

namespace engine {

class NotificationStore;

// Shows a notification that fell due; the desktop's service or a toast.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  // Returns a handle to take it down again with, or 0 when it has none.
  virtual uint32_t Show(const std::string& title, const std::string& text) = 0;
  virtual void Withdraw(uint32_t handle) = 0;
};

class StoredNotifications : public LocalNotifications {
 public:
  // `store` is the schedule (unusable: every status is unavailable);
  // `clock` tells the time; `presenter` shows what falls due.
  StoredNotifications(std::unique_ptr<NotificationStore> store, DateClock& clock,
                      NotificationPresenter& presenter);
  ~StoredNotifications() override;

  void RegisterChannel(const NotificationChannel& channel) override;
  int32_t Schedule(const Notification& notification, const std::string& channelId) override;
  NotificationStatus Status(int32_t id) override;
  std::optional<int64_t> FireTime(int32_t id) override;
  void Cancel(int32_t id) override;

  // Shows what fell due since the last call. Due ones whose time had passed
  // before this run began are not shown: nobody was there to see them.
  void Poll();

  // Every scheduled notification by id, for the script runner.
  struct Entry {
    int32_t id;
    std::string title, text, channel;
    int64_t fireTime;
    NotificationStatus status;
  };
  std::vector<Entry> Entries();

 private:
  void RefreshNextDue();

  std::unique_ptr<NotificationStore> store_;
  DateClock& clock_;
  NotificationPresenter& presenter_;
  const int64_t startedAt_;
  int64_t nextDue_ = INT64_MAX;           // earliest fire time not yet shown
  std::map<int32_t, uint32_t> onScreen_;  // shown in this run, by id
};

}  // namespace engine
