#include "engine/audio/loopback_mix.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {
// The most frames mixed in one call into OpenAL; a longer stretch (a clock
// that jumped) is mixed in blocks of this, so the block stays small.
constexpr uint64_t kBlockFrames = 4096;
}  // namespace

LoopbackMix::LoopbackMix(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, const std::string& path,
                         std::function<double()> clock)
    : device_(device),
      render_(render),
      clock_(std::move(clock)),
      start_(clock_()),
      file_(path, kChannels, kRate) {
  block_.resize(kBlockFrames * kChannels);
}

void LoopbackMix::MixToClock() {
  const double seconds = clock_() - start_;
  if (!(seconds > 0)) return;
  // Rounded from the start each time, so frames of 1/60 s add up to the
  // clock's time without a drift of a fraction of a frame each.
  const auto due = static_cast<uint64_t>(std::llround(seconds * kRate));
  while (mixed_ < due) {
    const uint64_t n = std::min(due - mixed_, kBlockFrames);
    render_(device_, block_.data(), static_cast<ALCsizei>(n));
    mixed_ += n;
    if (!file_.Append(block_.data(), n) && !told_) {
      // The run goes on, heard by no one: its sound is what is lost.
      told_ = true;
      Log::Tell("audio: " + file_.Error() + "; the rest of the mix is not recorded");
    }
  }
}

void LoopbackMix::Finish() {
  std::string error = file_.Close();
  if (!error.empty() && !told_) Log::Tell("audio: " + error);
}

}  // namespace engine
