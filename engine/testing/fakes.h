// Fakes of the outside services for the headless harness: they record what
// the game asked for so tests and scripts can read it back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/desktop_forms.h"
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

// Records what the game asked the phone for, and does with a share what the
// desktop does: its text goes to the (recorded) clipboard and a toast says so.
// Toasts also go to `onToast` when it is set, for as long as the desktop
// shows them, so a headless game shows them on its interface too.
class FakeOsBridge : public OsBridge {
 public:
  using OsBridge::ShowToast;
  void StartActivity(const Intent& intent) override {
    activities.push_back(intent);
    std::string text = desktop::ClipboardTextOf(intent);
    if (text.empty()) return;
    clipboard = text;
    ShowToast(desktop::kCopiedToast, ToastLength::Long);
  }
  void ShowToast(const std::string& text, ToastLength length) override {
    toasts_.push_back(text);
    toastLengths.push_back(length);
    if (onToast) onToast(text, desktop::ToastSeconds(length));
  }
  void OpenUrl(const std::string& url) override { urls.push_back(url); }
  void Quit() override { quitRequested = true; }
  std::vector<std::string> TakeToasts() {
    std::vector<std::string> out;
    out.swap(toasts_);
    return out;
  }
  std::function<void(const std::string&, float seconds)> onToast;
  std::vector<Intent> activities;
  std::vector<ToastLength> toastLengths;  // of every toast, oldest first
  std::string clipboard;
  std::vector<std::string> urls;
  bool quitRequested = false;

 private:
  std::vector<std::string> toasts_;
};

}  // namespace engine
