// The comeback reminder: keeps one local notification scheduled 48 hours
// ahead to call back a player who stopped playing. When its object starts
// it registers the game's channel and decides, from the status of the
// notification it scheduled last, whether to schedule a new one.
#pragma once

#include "data/rnotifications_data.h"
#include "engine/core/component.h"

class RNotifications : public engine::Behaviour, public RNotificationsData {
 public:
  SK_CLASS(RNotifications)
  static constexpr const char* kChannelId = "channel_id";
  static constexpr int64_t kAheadSeconds = int64_t{48} * 3600;

  void Start() override;
  // Schedules the comeback notification on "channel_id", 48 h from now, and
  // stores the identifier the service returned.
  void SendNotification();

  void Describe(engine::FieldWriter& w) const override;

 private:
  // None scheduled, or the last one shown or gone: schedule; scheduled
  // more than 48 h ahead: replace; scheduled, or a service that cannot
  // answer: leave it.
  void CheckStatus();
  // Cancels the stored reminder and schedules the next, 48 h from now.
  void Replace();
};
