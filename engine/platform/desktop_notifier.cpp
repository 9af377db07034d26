/*
 * Each notification goes out as a D-Bus method call on the user's session bus, with the toast
 * taking over when the bus or the call fails. Show and Withdraw both get the connection from
 * Bus(), which opens it on first use; the destructor closes it. The id the service returns is the
 * handle for a later Withdraw, and 0 stands for a toast.
 */
#include "engine/platform/desktop_notifier.h"

#include <systemd/sd-bus.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int32_t kDefaultTimeout = -1;  // the desktop's own
}  // namespace

uint32_t ToastNotifier::Show(const std::string& title, const std::string& text) {
  if (toast_) toast_(title + " " + text);
  return 0;
}

DesktopNotifier::DesktopNotifier(std::string appName, std::function<void(const std::string&)> toast)
    : appName_(std::move(appName)), fallback_(std::move(toast)) {}

DesktopNotifier::~DesktopNotifier() {
  if (bus_) sd_bus_flush_close_unref(bus_);
}

sd_bus* DesktopNotifier::Bus() {
  // One attempt per notifier: a failed open is remembered, so later calls go straight to the toast
  // without retrying or logging again.
  if (triedBus_) return bus_;
  triedBus_ = true;
  int r = sd_bus_open_user(&bus_);
  if (r < 0) {
    bus_ = nullptr;
    Log::Write(std::string("notifications: no session bus (") + std::strerror(-r) +
               "); reminders show in the game");
  }
  return bus_;
}

uint32_t DesktopNotifier::Show(const std::string& title, const std::string& text) {
  sd_bus* bus = Bus();
  if (!bus) return fallback_.Show(title, text);
  // Value-initialised, as SD_BUS_ERROR_NULL would make it: that macro is a C
  // compound literal, which ISO C++ does not have.
  sd_bus_error error{};
  // In the call below, 0u as replaces_id asks for a new notification, and the two bare zeros are
  // the element counts of the empty actions array and hints dictionary.
  sd_bus_message* reply = nullptr;
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints,
  // expire_timeout) -> id
  int r = sd_bus_call_method(bus, kService, kPath, kInterface, "Notify", &error, &reply,
                             "susssasa{sv}i", appName_.c_str(), 0u, "", title.c_str(), text.c_str(),
                             0, 0, kDefaultTimeout);
  uint32_t id = 0;
  if (r >= 0) r = sd_bus_message_read(reply, "u", &id);
  if (r < 0) {
    Log::Write(std::string("notifications: the desktop did not take it (") +
               (error.message ? error.message : std::strerror(-r)) + "); shown in the game");
    id = 0;
  }
  // Released only after the log line above, which reads error.message.
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  if (r < 0) return fallback_.Show(title, text);
  return id;
}

void DesktopNotifier::Withdraw(uint32_t handle) {
  // Handle 0 has nothing to take down, so it must not open the bus.
  sd_bus* bus = handle ? Bus() : nullptr;
  if (!bus) return;
  sd_bus_error error{};
  int r = sd_bus_call_method(bus, kService, kPath, kInterface, "CloseNotification", &error, nullptr,
                             "u", handle);
  if (r < 0) Log::Write("notifications: could not take one down");
  sd_bus_error_free(&error);
}

}  // namespace engine
