#include "engine/platform/desktop_os_bridge.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

DesktopOsBridge::DesktopOsBridge(std::function<void(const std::string&)> toast,
                                 std::function<void()> quit)
    : toast_(std::move(toast)), quit_(std::move(quit)) {}

void DesktopOsBridge::Share(const std::string& subject, const std::string& text) {
  // A desktop has no share sheet: the clipboard is the closest thing.
  std::string all = subject.empty() ? text : subject + "\n" + text;
  if (SDL_SetClipboardText(all.c_str()) != 0) {
    Log::Write(std::string("share: clipboard unavailable: ") + SDL_GetError());
    ShowToast("Could not copy the link");
    return;
  }
  ShowToast("Link copied to the clipboard");
}

void DesktopOsBridge::ShowToast(const std::string& text) {
  if (toast_) toast_(text);
}

void DesktopOsBridge::OpenUrl(const std::string& url) {
  // Only web links leave the game; anything else is refused.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Write("open link: refused '" + url + "' (not a web link)");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Write("open link: " + std::string(SDL_GetError()));
}

void DesktopOsBridge::Quit() {
  if (quit_) quit_();
}

}  // namespace engine
