/*
 * Measures each system by standing a timing proxy in its place. The constructor swaps the proxies
 * in and the destructor puts the originals back, so the runtime must outlive the clock. In
 * between, every timed hook adds to its proxy's totals, which can be cleared, merged into a table
 * shared by several sessions, and printed as means per frame.
 */
#include "stage_clock.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

std::string TypeName(const engine::System& s) {
  int status = 0;
  // The demangler allocates the name, so it is copied and then freed; on failure the pointer is
  // null, which free accepts, and the raw name is used.
  char* name = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(s).name();
  std::free(name);
  return out;
}

enum Hook { kPre, kFixed, kPost, kRender, kHooks };
const char* const kHookNames[kHooks] = {"PreUpdate", "FixedStep", "PostUpdate", "Render"};

}  // namespace

class StageClock::Proxy : public engine::System {
 public:
  explicit Proxy(engine::System& inner) : inner_(inner), name(TypeName(inner)) {}
  void PreUpdate() override {
    Time(kPre, [&] { inner_.PreUpdate(); });
  }
  void FixedStep(float dt) override {
    Time(kFixed, [&] { inner_.FixedStep(dt); });
  }
  void PostUpdate(float dt) override {
    Time(kPost, [&] { inner_.PostUpdate(dt); });
  }
  void Render() override {
    Time(kRender, [&] { inner_.Render(); });
  }
  // These notifications are passed on without a timer of their own.
  void OnObjectDeactivated(engine::Object* o) override { inner_.OnObjectDeactivated(o); }
  void OnObjectDestroyed(engine::Object* o) override { inner_.OnObjectDestroyed(o); }
  void OnSceneLoaded() override { inner_.OnSceneLoaded(); }

  engine::System& inner_;
  std::string name;
  double seconds[kHooks] = {};

 private:
  template <class F>
  void Time(Hook h, F&& f) {
    auto t0 = Clock::now();
    f();
    seconds[h] += std::chrono::duration<double>(Clock::now() - t0).count();
  }
};

StageClock::StageClock(engine::RuntimeHost& rt) : rt_(rt), originals_(rt.Systems()) {
  // Walks the saved copy, since the runtime's own list changes with each removal. All the
  // originals leave before the first proxy joins, which keeps their order.
  for (engine::System* s : originals_) {
    proxies_.push_back(std::make_unique<Proxy>(*s));
    rt_.RemoveSystem(s);
  }
  for (auto& p : proxies_) rt_.AddSystem(p.get());
}

StageClock::~StageClock() {
  for (auto& p : proxies_) rt_.RemoveSystem(p.get());
  for (engine::System* s : originals_) rt_.AddSystem(s);
}

void StageClock::Reset() {
  for (auto& p : proxies_)
    for (double& s : p->seconds) s = 0;
}

void StageClock::AddTo(StageTimes& into) const {
  // Adds rather than assigns, so sessions accumulate and two systems of one type share a row.
  for (const auto& p : proxies_)
    for (int h = 0; h < kHooks; ++h) into[{p->name, kHookNames[h]}] += p->seconds[h];
}

void PrintStages(const StageTimes& stages, int frames, double frameSeconds) {
  if (frames <= 0 || frameSeconds <= 0) return;
  double accounted = 0;
  for (const auto& [key, seconds] : stages) {
    // Summed before the skip below, so time in unprinted rows is not charged to the runtime. The
    // cut is 50 ns a frame: 40 us over 1,000 frames is 40 ns and gets no line.
    accounted += seconds;
    if (seconds * 1e9 / frames < 50) continue;  // hooks that do nothing
    std::printf("  %-30s %-10s %8.1f us a frame  %5.1f%%\n", key.first.c_str(), key.second.c_str(),
                seconds * 1e6 / frames, 100 * seconds / frameSeconds);
  }
  double rest = frameSeconds - accounted;
  std::printf("  %-30s %-10s %8.1f us a frame  %5.1f%%\n", "runtime", "the rest",
              rest * 1e6 / frames, 100 * rest / frameSeconds);
}

}  // namespace bench
