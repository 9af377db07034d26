// Interfaces of the outside services the game talks to. The app picks the
// implementations when it starts: the desktop ones in a real run, the fakes
// of engine/testing in the harness. Game code reaches them through Services.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

using EventParams = std::vector<std::pair<std::string, int>>;

// What became of an event: the game logs it by name ("Sent", "Dropped").
enum class EventResult { Sent, Dropped };
const char* EventResultName(EventResult result);

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual EventResult LogEvent(const std::string& name, const EventParams& params) = 0;
};

// The phone's runtime as the game sees it: share sheets, toasts, links, quit.
class OsBridge {
 public:
  virtual ~OsBridge() = default;
  virtual void Share(const std::string& subject, const std::string& text) = 0;
  virtual void ShowToast(const std::string& text) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Quit() = 0;
};

struct Services {
  static Analytics* analytics;
  static OsBridge* os;
};

}  // namespace engine
