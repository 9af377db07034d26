// A reminder that falls due in a page: the browser's own notification when
// the player has allowed them and the tab is out of sight, else one of the
// game's toasts. The page never asks for the permission by itself.
#include <emscripten.h>

#include "engine/platform/desktop_notifier.h"

namespace engine {

uint32_t ToastNotifier::Show(const std::string& title, const std::string& text) {
  if (toast_) toast_(title + " " + text);
  return 0;
}

DesktopNotifier::DesktopNotifier(std::string appName, std::function<void(const std::string&)> toast)
    : appName_(std::move(appName)), fallback_(std::move(toast)) {}

DesktopNotifier::~DesktopNotifier() = default;

sd_bus* DesktopNotifier::Bus() { return nullptr; }

uint32_t DesktopNotifier::Show(const std::string& title, const std::string& text) {
  const int shown = EM_ASM_INT(
      {
        if (typeof Notification == 'undefined' || Notification.permission != 'granted' ||
            !document.hidden)
          return 0;
        new Notification(UTF8ToString($0), {body : UTF8ToString($1)});
        return 1;
      },
      title.c_str(), text.c_str());
  if (!shown) fallback_.Show(title, text);
  return 0;
}

void DesktopNotifier::Withdraw(uint32_t) {}

}  // namespace engine
