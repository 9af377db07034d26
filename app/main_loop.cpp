// The frames of a run once it has started: the windowed main loop, the
// pacing of a headless run that records its sound, and the screenshots.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/app.h"
#include "app/process_clock.h"
#include "engine/core/log.h"
#include "engine/platform/window/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

using namespace engine;

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}  // namespace

void App::Present() {
  if (window_) {
    window_->Present();
    ahead_.GoOn();
  } else if (!options_.wave.empty()) {
    // OpenAL's wave writer mixes on the wall clock: a headless run that
    // records its sound keeps to it, a frame each 1/60 s, or the file holds
    // the first instant of the run rather than all of it.
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kHeadlessFrame));
    const auto now = Clock::now();
    if (wavePace_ == Clock::time_point{} || now - wavePace_ > 10 * frame) wavePace_ = now;
    wavePace_ += frame;
    std::this_thread::sleep_until(wavePace_);
  }
}

bool App::Screenshot(const std::string& path, std::string& error) {
  error = renderer_ ? renderer_->SaveScreenshot(path) : "screenshots need a window";
  return error.empty();
}

Bitmap App::CaptureFrame() const { return renderer_ ? renderer_->CaptureFrame() : Bitmap{}; }

int App::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const double startTime = runtime_.Time().time;
  while (!window_->QuitRequested()) {
    window_->PumpEvents(runtime_.GetInput());
    Canvas::SetWindowSize(window_->Size());
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A long stall (a dragged window, a debugger) must not fast-forward play.
    dt = std::min(dt, 0.1f);
    if (!options_.screenshot.empty()) dt = kHeadlessFrame;  // repeatable shots
    Step(dt);
    if (!options_.screenshot.empty() && runtime_.Time().time - startTime >= options_.after - 1e-6) {
      std::string err;
      if (!Screenshot(options_.screenshot, err)) {
        Log::Write("screenshot: " + err);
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
    // Without vsync a frame can take well under a millisecond; don't burn a
    // core drawing frames nobody sees.
    auto minFrame = std::chrono::microseconds(runtime_.Paused() ? 30000 : 4000);
    if (Clock::now() - now < minFrame) std::this_thread::sleep_until(now + minFrame);
  }
  return 0;
}

}  // namespace app
