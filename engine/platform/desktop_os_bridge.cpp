/*
 * Phone requests are split between system_links, which reaches the clipboard and the browser, and
 * the two hooks, which reach the app. The desktop helpers first work out which text or link is
 * meant; an intent without text or a link that is not for the web ends as a log line.
 */
#include "engine/platform/desktop_os_bridge.h"

#include "engine/core/log.h"
#include "engine/platform/system_links.h"

namespace engine {

DesktopOsBridge::DesktopOsBridge(Hooks hooks, std::string marketDetails, std::string webDetails)
    : hooks_(std::move(hooks)),
      marketDetails_(std::move(marketDetails)),
      webDetails_(std::move(webDetails)) {}

void DesktopOsBridge::StartActivity(const Intent& intent) {
  // A desktop has no share sheet: the clipboard is the closest thing.
  std::string text = desktop::ClipboardTextOf(intent);
  if (text.empty()) {
    Log::Write("share: nothing to do with an intent of action '" + intent.action + "'");
    return;
  }
  if (std::string error; !system_links::CopyText(text, &error)) {
    Log::Write("share: clipboard unavailable: " + error);
    ShowToast(desktop::kNotCopiedToast, ToastLength::Long);
    return;
  }
  ShowToast(desktop::kCopiedToast, ToastLength::Long);
}

void DesktopOsBridge::ShowToast(const std::string& text, ToastLength length) {
  // The hook may be unset, and calling an empty std::function would throw.
  if (hooks_.toast) hooks_.toast(text, desktop::ToastSeconds(length));
}

void DesktopOsBridge::OpenUrl(const std::string& url) {
  // Converted before the check, because a market link passes IsWebLink only in its web form.
  std::string web = desktop::WebFormOf(url, marketDetails_, webDetails_);
  if (!desktop::IsWebLink(web)) {
    Log::Write("open link: refused '" + url + "' (not a web link)");
    return;
  }
  if (std::string error; !system_links::OpenLink(web, &error)) Log::Write("open link: " + error);
}

bool DesktopOsBridge::CanQuit() const { return system_links::CanQuit(); }

void DesktopOsBridge::Quit() {
  if (hooks_.quit) hooks_.quit();
}

}  // namespace engine
