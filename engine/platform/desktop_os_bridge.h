// The phone's runtime on the desktop: a share puts its text on the clipboard
// and tells the player so; toasts are drawn by the game's interface; links
// open in the browser; quit ends the main loop.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/services.h"

namespace engine {

class DesktopOsBridge : public OsBridge {
 public:
  // `toast` draws a toast; `quit` ends the main loop.
  DesktopOsBridge(std::function<void(const std::string&)> toast, std::function<void()> quit);
  void Share(const std::string& subject, const std::string& text) override;
  void ShowToast(const std::string& text) override;
  void OpenUrl(const std::string& url) override;
  void Quit() override;

 private:
  std::function<void(const std::string&)> toast_;
  std::function<void()> quit_;
};

}  // namespace engine
