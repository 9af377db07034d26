#include "services/rnotifications.h"

#include "engine/core/fields.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/services.h"
#include "engine/prefs/prefs.h"

using namespace engine;

void RNotifications::Start() {
  LocalNotifications* service = Services::notifications;
  if (!service) return;
  NotificationChannel channel;
  channel.id = kChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = NotificationImportance::Default;
  channel.lockScreenVisibility = LockScreenVisibility::Private;
  // Every start, also when the channel is there already.
  service->RegisterChannel(channel);
  CheckStatus();
}

void RNotifications::CheckStatus() {
  if (id() == -1) {
    SendNotification();
    return;
  }
  LocalNotifications& service = *Services::notifications;
  switch (service.Status(id())) {
    case NotificationStatus::Delivered:
      Replace();
      break;
    case NotificationStatus::NoRecord:
      SendNotification();
      break;
    case NotificationStatus::Scheduled: {
      // Due further off than a schedule made now would be: the clock was
      // set back, or one launch ran with it years ahead. Left so, it would
      // call the player back years late, or never.
      std::optional<int64_t> due = service.FireTime(id());
      if (due && Services::clock && *due > Services::clock->Now() + kAheadSeconds) Replace();
      break;
    }
    case NotificationStatus::Unavailable:
      break;
  }
}

void RNotifications::Replace() {
  // The cancel, the new reminder and its stored id in one commit: a kill
  // in between can never leave the old one cancelled and its successor
  // unrecorded, which the next start would schedule a second time.
  engine::PrefsTransaction deed;
  Services::notifications->Cancel(id());
  SendNotification();
}

void RNotifications::SendNotification() {
  LocalNotifications* service = Services::notifications;
  // Without a clock there is no fire time; the stored identifier stays, so a later start tries
  // again.
  if (!service || !Services::clock) return;
  Notification n;
  n.title = "Skarnel!";
  n.text = "Hurry up! Few more bottles are waiting to aim!";
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.fireTime = Services::clock->Now() + kAheadSeconds;
  id(service->Schedule(n, kChannelId));
}

void RNotifications::Describe(FieldWriter& w) const { w.Field("id", static_cast<int>(id())); }
