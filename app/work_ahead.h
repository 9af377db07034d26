// What a windowed start makes on other threads while the main thread opens
// the save and the window: the first scenes' content and the sound device.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "app/cli.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/std_compat.h"

namespace app {

// The warm thread first makes what the start-up scene builds (and reads the
// level files to check them), then, told to go on, the menu's pictures. The
// app waits for the first part before it registers the scenes, tells the
// thread to go on once the first frame is shown, and finishes it before a
// later scene is built; a level built before the menu skips the second
// part when it has not begun. A run that ends cancels it: the second part
// stops after the picture it is painting.
//
// Where the platform has no threads (the browser build) the same two parts
// run in turn on the main thread: the first at once, the second when told
// to go on. Start and OpenDeviceAhead are the platform's
// (work_ahead_threads.cpp, work_ahead_in_turn.cpp).
struct WorkAhead {
  WorkAhead() = default;
  WorkAhead(WorkAhead&&) = default;
  WorkAhead& operator=(WorkAhead&&) = default;
  ~WorkAhead() { Cancel(); }

  // Starts the thread on its two parts. An exception in either ends the
  // thread quietly: the scene that needs the content makes it again and
  // meets the error where it belongs.
  void Start(std::function<void()> first, std::function<void(const engine::StopToken&)> second);
  // Opens the sound device meanwhile, where that can run beside the rest.
  void OpenDeviceAhead();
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
    stop.request_stop();
    Skip();
  }

  std::thread warm;
  engine::StopSource stop;       // asked when the run ends
  std::future<void> firstScene;  // ready when the first part is made
  std::promise<bool> goOn;       // set once: whether the second part is wanted
  std::function<void(const engine::StopToken&)> inTurn;  // the second part, with no thread
  bool told = false;
  std::future<std::unique_ptr<engine::AudioBackend>> device;

 private:
  void Tell(bool wanted) {
    if (told || (!warm.joinable() && !inTurn)) return;
    told = true;
    if (warm.joinable()) {
      goOn.set_value(wanted);
      return;
    }
    auto second = std::move(inTurn);
    inTurn = nullptr;
    if (wanted && !stop.stop_requested()) {
      try {
        second(stop.get_token());
      } catch (...) {
        // As on a thread: the scene that needs it makes it again.
      }
    }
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
