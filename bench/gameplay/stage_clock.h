// A breakdown of the frame by stage, for finding where our time goes: every
// system of the runtime is swapped, in place and in order, for a proxy that
// forwards each hook and times it. What no system accounts for is the
// runtime's own work (input, behaviours, delayed calls, destroys). The
// originals go back when this is destroyed, before the app is torn down.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime_host.h"

namespace bench {

// Seconds by system type and hook ("engine::UiSystem", "Render").
using StageTimes = std::map<std::pair<std::string, std::string>, double>;

class StageClock {
 public:
  explicit StageClock(engine::RuntimeHost& rt);
  ~StageClock();
  StageClock(const StageClock&) = delete;
  StageClock& operator=(const StageClock&) = delete;

  // Starts counting from zero (call when the frames of interest begin).
  void Reset();
  // Adds what was counted since Reset to `into`.
  void AddTo(StageTimes& into) const;

 private:
  class Proxy;
  engine::RuntimeHost& rt_;
  std::vector<engine::System*> originals_;
  std::vector<std::unique_ptr<Proxy>> proxies_;
};

// One line per stage: microseconds a frame and the share of the frames'
// whole time; the last line is what no system accounts for.
void PrintStages(const StageTimes& stages, int frames, double frameSeconds);

}  // namespace bench
