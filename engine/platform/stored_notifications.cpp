/*
 * Notifications are kept as rows in the store and handed to the presenter once Poll finds them
 * due. nextDue_ caches the earliest fire time among the rows not yet shown, so whatever adds,
 * removes or shows rows must call RefreshNextDue afterwards. onScreen_ links a row's id to the
 * presenter's handle, which lets Cancel take a shown notification down.
 */
#include "engine/platform/stored_notifications.h"

#include <climits>

#include "engine/core/log.h"
#include "engine/prefs/notification_store.h"

namespace engine {

const char* StatusName(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Scheduled:
      return "scheduled";
    case NotificationStatus::Delivered:
      return "delivered";
    case NotificationStatus::NoRecord:
      return "no record";
    case NotificationStatus::Unavailable:
      return "unavailable";
  }
  return "unavailable";
}

// The clock and the presenter are held by reference, so both must outlive this object.
StoredNotifications::StoredNotifications(std::unique_ptr<NotificationStore> store, DateClock& clock,
                                         NotificationPresenter& presenter)
    : store_(std::move(store)), clock_(clock), presenter_(presenter), startedAt_(clock.Now()) {
  // What fell due while the game was closed stays unshown: mark it so.
  std::vector<NotificationStore::Row> rows;
  // With a start at 160, a row due at 160 is marked here and Poll skips it; one due at 161 stays
  // pending.
  if (store_->All(rows)) {
    for (const auto& r : rows)
      if (!r.shown && r.fireTime <= startedAt_) store_->MarkShown(r.id);
  }
  RefreshNextDue();
}

StoredNotifications::~StoredNotifications() = default;

void StoredNotifications::RegisterChannel(const NotificationChannel& c) {
  NotificationStore::Channel row;
  row.id = c.id;
  row.name = c.name;
  row.description = c.description;
  row.importance = static_cast<int>(c.importance);
  row.bypassDnd = c.canBypassDnd;
  row.badge = c.canShowBadge;
  row.lights = c.enableLights;
  row.vibration = c.enableVibration;
  // Joined with commas: {0, 250, 500} is stored as "0,250,500", and an empty pattern as "".
  for (size_t i = 0; i < c.vibrationPattern.size(); ++i)
    row.vibrationPattern += (i ? "," : "") + std::to_string(c.vibrationPattern[i]);
  row.lockScreenVisibility = static_cast<int>(c.lockScreenVisibility);
  if (!store_->PutChannel(row)) Log::Write("notifications: channel '" + c.id + "' not kept");
}

int32_t StoredNotifications::Schedule(const Notification& n, const std::string& channelId) {
  if (!store_->HasChannel(channelId)) {
    Log::Write("notifications: no channel '" + channelId + "'; nothing scheduled");
    return -1;
  }
  NotificationStore::Row row;
  row.channel = channelId;
  row.title = n.title;
  row.text = n.text;
  row.smallIcon = n.smallIcon;
  row.largeIcon = n.largeIcon;
  row.fireTime = n.fireTime;
  row.repeatEvery = n.repeatEvery.value_or(0);
  int32_t id = store_->Add(row);
  RefreshNextDue();
  return id;
}

NotificationStatus StoredNotifications::Status(int32_t id) {
  NotificationStore::Row row;
  switch (store_->Get(id, row)) {
    case NotificationStore::Found::Error:
      return NotificationStatus::Unavailable;
    case NotificationStore::Found::No:
      return NotificationStatus::NoRecord;
    case NotificationStore::Found::Yes:
      break;
  }
  // Decided by time alone, not by the shown mark: a row due at 100 is scheduled at 99 and
  // delivered from 100 on, even if Poll has not run yet.
  return row.fireTime <= clock_.Now() ? NotificationStatus::Delivered
                                      : NotificationStatus::Scheduled;
}

std::optional<int64_t> StoredNotifications::FireTime(int32_t id) {
  NotificationStore::Row row;
  // A failed read and a missing row look the same here; Status tells them apart.
  if (store_->Get(id, row) != NotificationStore::Found::Yes) return std::nullopt;
  return row.fireTime;
}

void StoredNotifications::Cancel(int32_t id) {
  // A shown one leaves the screen as well.
  if (auto it = onScreen_.find(id); it != onScreen_.end()) {
    // The handle is read through the iterator, so this must come before the erase.
    presenter_.Withdraw(it->second);
    onScreen_.erase(it);
  }
  if (!store_->Remove(id)) Log::Write("notifications: could not cancel " + std::to_string(id));
  RefreshNextDue();
}

void StoredNotifications::RefreshNextDue() {
  // INT64_MAX means nothing is pending, and it also stays when the store cannot be read; Poll then
  // returns at its first comparison.
  nextDue_ = INT64_MAX;
  std::vector<NotificationStore::Row> rows;
  if (!store_->All(rows)) return;
  for (const auto& r : rows)
    if (!r.shown) nextDue_ = std::min(nextDue_, r.fireTime);
}

void StoredNotifications::Poll() {
  // Once a frame: one comparison unless something is due.
  const int64_t now = clock_.Now();
  if (now < nextDue_) return;
  std::vector<NotificationStore::Row> rows;
  if (!store_->All(rows)) {
    // Keeps a failing store from being read again every frame; the next RefreshNextDue, from
    // Schedule or Cancel, sets the time anew.
    nextDue_ = INT64_MAX;
    return;
  }
  for (const auto& r : rows) {
    if (r.shown || r.fireTime > now) continue;
    store_->MarkShown(r.id);
    // A presenter that returns 0 leaves nothing to withdraw, so no entry is made.
    if (uint32_t handle = presenter_.Show(r.title, r.text)) onScreen_[r.id] = handle;
  }
  // The rows just marked no longer count: with rows due at 100 and 200 and the clock at 150, the
  // first is shown and nextDue_ becomes 200.
  RefreshNextDue();
}

std::vector<StoredNotifications::Entry> StoredNotifications::Entries() {
  std::vector<Entry> out;
  std::vector<NotificationStore::Row> rows;
  store_->All(rows);
  out.reserve(rows.size());
  // Status looks each row up in the store again, so the cost is one more read per entry.
  for (const auto& r : rows)
    out.push_back({r.id, r.title, r.text, r.channel, r.fireTime, Status(r.id)});
  return out;
}

}  // namespace engine
