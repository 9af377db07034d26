/*
 * Keeps at most one reminder pending by remembering the identifier of the last one. Start
 * registers the channel, then CheckStatus looks that identifier up and calls SendNotification when
 * a new reminder is due, which stores the new identifier for the next start.
 */
#include "services/rnotifications.h"

#include "engine/core/fields.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/services.h"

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

// Uses the service without a check: Start, its caller, has already returned if there is none.
void RNotifications::CheckStatus() {
  // -1 means that no identifier is stored, so there is nothing to look up.
  if (id() == -1) {
    SendNotification();
    return;
  }
  switch (Services::notifications->Status(id())) {
    case NotificationStatus::Delivered:
      // Cancelled while its identifier is still known; SendNotification overwrites it.
      Services::notifications->Cancel(id());
      SendNotification();
      break;
    case NotificationStatus::NoRecord:
      SendNotification();
      break;
    // A pending reminder keeps its time: scheduled at hour 0, it still fires at hour 48 after a
    // start at hour 10.
    case NotificationStatus::Scheduled:
    case NotificationStatus::Unavailable:
      break;
  }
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
