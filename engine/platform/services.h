// Interfaces of the outside services the game talks to. The app picks the
// implementations when it starts: the desktop ones in a real run, the fakes
// of engine/testing in the harness. Game code reaches them through Services.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/intent.h"

namespace engine {

class AdMediation;
class LocalNotifications;
class DateClock;

using EventParams = std::vector<std::pair<std::string, int>>;

// What became of an event: the game logs it by name ("Sent", "Dropped").
enum class EventResult { Sent, Dropped };
const char* EventResultName(EventResult result);

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual EventResult LogEvent(const std::string& name, const EventParams& params) = 0;
};

enum class ToastLength { Short, Long };

// The phone's runtime as the game sees it: activities started with an
// intent (the share sheet), toasts, links, quit.
class OsBridge {
 public:
  virtual ~OsBridge() = default;
  // Hands the intent to the current activity (a chooser shows its picker).
  virtual void StartActivity(const Intent& intent) = 0;
  virtual void ShowToast(const std::string& text, ToastLength length) = 0;
  // The long toast, as the game's own messages use.
  void ShowToast(const std::string& text) { ShowToast(text, ToastLength::Long); }
  virtual void OpenUrl(const std::string& url) = 0;
  // False where the game cannot end its own run (a browser tab): the game
  // then offers no way to quit.
  virtual bool CanQuit() const { return true; }
  virtual void Quit() = 0;
};

struct Services {
  static Analytics* analytics;
  static OsBridge* os;
  static AdMediation* ads;
  static LocalNotifications* notifications;
  static DateClock* clock;
};

}  // namespace engine
