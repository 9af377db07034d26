// What a windowed start makes on other threads while the main thread opens
// the save and the window: the first scenes' content and the sound device.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <thread>

#include "app/cli.h"
#include "engine/audio/audio_backend.h"

namespace app {

// The warm thread first makes what the start-up scene builds (and reads the
// level files to check them), then, told to go on, the menu's pictures. The
// app waits for the first part before it registers the scenes, tells the
// thread to go on once the first frame is shown, and finishes it before a
// later scene is built; a level built before the menu skips the second
// part when it has not begun. A run that ends cancels it: the second part
// stops after the picture it is painting.
struct WorkAhead {
  WorkAhead() = default;
  WorkAhead(WorkAhead&&) = default;
  WorkAhead& operator=(WorkAhead&&) = default;
  ~WorkAhead() { Cancel(); }

  // Starts the thread on its two parts. An exception in either ends the
  // thread quietly: the scene that needs the content makes it again and
  // meets the error where it belongs.
  void Start(std::function<void()> first, std::function<void(const std::stop_token&)> second);
  // Lets the thread go on to its second part; later calls do nothing.
  void GoOn() { Tell(true); }
  // Lets it go on if it has not been told yet, and waits for its end.
  void Finish() {
    GoOn();
    if (warm.joinable()) warm.join();
  }
  // The second part is not wanted yet (a level comes before the menu): a
  // thread not told to go on ends without it, one already at it finishes
  // it. Waits for its end either way.
  void Skip() {
    Tell(false);
    Finish();
  }
  // The run is ending: what has not been made is not wanted. The second
  // part is asked to stop (it stops between two pictures, so nothing is
  // left half made) and the thread is waited for only that long.
  void Cancel() {
    if (warm.joinable()) warm.request_stop();
    Skip();
  }

  std::jthread warm;
  std::future<void> firstScene;  // ready when the first part is made
  std::promise<bool> goOn;       // set once: whether the second part is wanted
  bool told = false;
  std::future<std::unique_ptr<engine::AudioBackend>> device;

 private:
  void Tell(bool wanted) {
    if (!warm.joinable() || told) return;
    told = true;
    goOn.set_value(wanted);
  }
};

// Starts the work of a windowed run; a headless one has nothing to wait for
// and gets an empty WorkAhead.
WorkAhead StartWorkAhead(const Options& options);

// The sound backend of the run: with --wave the loopback device headless and
// the wave writer in a window; else the null backend headless, and the
// device opened ahead (or opened now) in a window.
std::unique_ptr<engine::AudioBackend> OpenSound(const Options& options, WorkAhead& ahead);

}  // namespace app
