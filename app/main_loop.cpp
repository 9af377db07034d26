// The frames of a run once it has started: the display's frame and the
// windowed main loop around it, and the screenshots.
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/app.h"
#include "app/process_clock.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/window/window.h"

using namespace engine;

namespace app {

void App::Present() {
  if (!window_) return;
  // A frame that drew nothing (it loaded a scene) leaves the last picture.
  if (runtime_.Drew()) window_->Present();
  ahead_.GoOn();
}

bool App::Screenshot(const std::string& path, std::string& error) {
  error = renderer_ ? renderer_->SaveScreenshot(path) : "screenshots need a window";
  return error.empty();
}

Bitmap App::CaptureFrame() const { return renderer_ ? renderer_->CaptureFrame() : Bitmap{}; }

bool App::DisplayFrame(double elapsed) {
  const int steps = steps_.Due(elapsed);
  for (int i = 0; i < steps; ++i) {
    TickServices(StepClock::kStep);
    runtime_.Step(StepClock::kStep);
  }
  // A frame with no step due has nothing new to show.
  if (steps == 0) return false;
  runtime_.Draw();
  return runtime_.Drew();
}

int App::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const double startTime = runtime_.Time().time;
  while (!window_->QuitRequested()) {
    window_->PumpEvents(runtime_.GetInput());
    Canvas::SetWindowSize(window_->Size());
    auto now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    // Screenshots are taken a step a frame, however long a frame takes to
    // draw, so that the same run gives the same picture.
    if (!options_.screenshot.empty()) elapsed = StepClock::kStep;
    if (!DisplayFrame(elapsed)) {
      // The events stay queued for the step that is due next.
      std::this_thread::sleep_for(std::chrono::duration<double>(steps_.UntilNext()));
      continue;
    }
    if (!options_.screenshot.empty() && runtime_.Time().time - startTime >= options_.after - 1e-6) {
      std::string err;
      if (!Screenshot(options_.screenshot, err)) {
        Log::Tell("screenshot: " + err);
        return 1;
      }
      return 0;
    }
    window_->Present();
    ahead_.GoOn();
    if (options_.firstFrame) {
      std::printf("first frame: %.3f s after process start\n", SecondsSinceProcessStart());
      // Now, not at exit: whoever reads it may time the frame by its arrival.
      std::fflush(stdout);
      return 0;
    }
    // A paused app draws the same picture over and over; a few times a
    // second is enough for the video in front of it.
    if (runtime_.Paused()) std::this_thread::sleep_until(now + std::chrono::milliseconds(30));
  }
  return 0;
}

}  // namespace app
