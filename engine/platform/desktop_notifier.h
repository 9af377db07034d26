// Shows a notification that fell due while the game runs: through the
// desktop's own notification service (the freedesktop notification
// interface on the session bus), or, with no session bus or no service on
// it, as one of the game's toasts. Nothing here fails the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/stored_notifications.h"

struct sd_bus;

namespace engine {

// The toast alone: headless runs, and the fallback of the one below.
class ToastNotifier : public NotificationPresenter {
 public:
  explicit ToastNotifier(std::function<void(const std::string&)> toast)
      : toast_(std::move(toast)) {}
  uint32_t Show(const std::string& title, const std::string& text) override;
  void Withdraw(uint32_t) override {}

 private:
  std::function<void(const std::string&)> toast_;
};

class DesktopNotifier : public NotificationPresenter {
 public:
  // `appName` is how the desktop names the sender.
  DesktopNotifier(std::string appName, std::function<void(const std::string&)> toast);
  ~DesktopNotifier() override;
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  uint32_t Show(const std::string& title, const std::string& text) override;
  void Withdraw(uint32_t handle) override;

 private:
  // The session bus, opened at the first notification; nullptr without one.
  sd_bus* Bus();

  std::string appName_;
  ToastNotifier fallback_;
  // No bus in a browser (desktop_notifier_web.cpp).
  [[maybe_unused]] sd_bus* bus_ = nullptr;
  [[maybe_unused]] bool triedBus_ = false;
};

}  // namespace engine
