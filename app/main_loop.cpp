// The frames of a run once it has started: the display's frame, which the
// desktop's loop and the browser's frame callback both call, and the
// screenshots.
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

bool App::Frame() {
  frameDrew_ = false;
  if (window_->QuitRequested()) return false;
  window_->PumpEvents(runtime_.GetInput());
  Canvas::SetWindowSize(window_->Size());
  using Clock = std::chrono::steady_clock;
  const auto now = Clock::now();
  if (lastFrame_ == Clock::time_point{}) {
    lastFrame_ = now;
    runStart_ = runtime_.Time().time;
  }
  double elapsed = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  // Screenshots are taken a step a frame, however long a frame takes to
  // draw, so that the same run gives the same picture.
  if (!options_.screenshot.empty()) elapsed = StepClock::kStep;
  // The events stay queued for the step that is due next.
  if (!DisplayFrame(elapsed)) return true;
  if (!options_.screenshot.empty() && runtime_.Time().time - runStart_ >= options_.after - 1e-6) {
    std::string err;
    exitStatus_ = 0;
    if (!Screenshot(options_.screenshot, err)) {
      Log::Tell("screenshot: " + err);
      exitStatus_ = 1;
    }
    return false;
  }
  window_->Present();
  ahead_.GoOn();
  frameDrew_ = true;
  if (options_.firstFrame) {
    std::printf("first frame: %.3f s after process start\n", SecondsSinceProcessStart());
    // Now, not at exit: whoever reads it may time the frame by its arrival.
    std::fflush(stdout);
    return false;
  }
  return true;
}

}  // namespace app
