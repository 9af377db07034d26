// The local notification service as the game talks to it: channels, and
// notifications scheduled on a channel for a time, whose status can be asked
// and which can be cancelled (a shown one leaves the screen too). Times are
// seconds since the Unix epoch on the DateClock the app gave.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The time of day as the game reads it. The app picks it: the system's, or
// one a script may move on.
class DateClock {
 public:
  virtual ~DateClock() = default;
  virtual int64_t Now() = 0;  // seconds since the Unix epoch
};

enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<int64_t> vibrationPattern;  // none
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  int64_t fireTime = 0;                // when it is due
  std::optional<int64_t> repeatEvery;  // seconds; none: it fires once
  // Everything else a phone offers, off or empty unless set.
  std::string style;
  int32_t number = 0;
  bool autoCancel = false;
  bool usesStopwatch = false;
  std::string group;
  std::string sortKey;
  std::string intentData;
  bool showTimestamp = false;
  std::optional<uint32_t> color;
};

enum class NotificationStatus { Scheduled, Delivered, NoRecord, Unavailable };
const char* StatusName(NotificationStatus status);  // "scheduled", "delivered", ...

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Registering a channel again replaces its settings.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the new notification's identifier (-1 when it could not be kept).
  virtual int32_t Schedule(const Notification& notification, const std::string& channelId) = 0;
  virtual NotificationStatus Status(int32_t id) = 0;
  // When the notification is due; none when the service holds no such
  // notification or cannot say.
  virtual std::optional<int64_t> FireTime(int32_t id) = 0;
  virtual void Cancel(int32_t id) = 0;
};

}  // namespace engine
