// Fakes of the outside services for the headless harness: they record what
// the game asked for so tests and scripts can read it back.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/services.h"

namespace engine {

struct RecordedEvent {
  std::string name;
  EventParams params;
};

class FakeAnalytics : public Analytics {
 public:
  EventResult LogEvent(const std::string& name, const EventParams& params) override {
    events_.push_back({name, params});
    return EventResult::Sent;
  }
  std::vector<RecordedEvent> TakeEvents() {
    std::vector<RecordedEvent> out;
    out.swap(events_);
    return out;
  }

 private:
  std::vector<RecordedEvent> events_;
};

class FakeOsBridge : public OsBridge {
 public:
  void Share(const std::string& subject, const std::string& text) override {
    shares.push_back(subject + "\n" + text);
  }
  void ShowToast(const std::string& text) override { toasts_.push_back(text); }
  void OpenUrl(const std::string& url) override { urls.push_back(url); }
  void Quit() override { quitRequested = true; }
  std::vector<std::string> TakeToasts() {
    std::vector<std::string> out;
    out.swap(toasts_);
    return out;
  }
  std::vector<std::string> shares;
  std::vector<std::string> urls;
  bool quitRequested = false;

 private:
  std::vector<std::string> toasts_;
};

}  // namespace engine
