// The phone's runtime on the desktop: a share intent puts its text on the
// clipboard and tells the player so; toasts are drawn by the game's
// interface; store links open in the browser in their web form, and only web
// links ever leave the game; quit ends the main loop.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/desktop_forms.h"
#include "engine/platform/services.h"

namespace engine {

class DesktopOsBridge : public OsBridge {
 public:
  using OsBridge::ShowToast;
  struct Hooks {
    std::function<void(const std::string& text, float seconds)> toast;  // draws one
    std::function<void()> quit;                                         // ends the main loop
  };
  // `marketDetails` and `webDetails` are the two forms of the store's
  // details page (settings), so market links can be opened on the web.
  DesktopOsBridge(Hooks hooks, std::string marketDetails, std::string webDetails);
  void StartActivity(const Intent& intent) override;
  void ShowToast(const std::string& text, ToastLength length) override;
  void OpenUrl(const std::string& url) override;
  bool CanQuit() const override;
  void Quit() override;

 private:
  Hooks hooks_;
  std::string marketDetails_, webDetails_;
};

}  // namespace engine
