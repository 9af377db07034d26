// What the two music loops cost now that they are synthesized as they play:
// the time to make one second of each as a share of one core in real time
// (per second of two passes, over several runs: the median and the worst),
// the start of a voice (a new generator and the first ring of the stream),
// and the heap the music holds meanwhile, counted by this program's own
// operator new. With --openal each loop also plays for a few seconds
// through OpenAL's wave writer, counting the heap the streaming voice holds
// (the ring OpenAL keeps is in its own heap: its size is printed beside).
//
//   build/release/bench/audio/bench_music_stream [--runs N] [--openal]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/sounds.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_stream.h"

namespace {

// Live and peak bytes of everything allocated with operator new.
std::atomic<size_t> gLive{0}, gPeak{0};
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
  void* p = std::malloc(n + kHeader);
  if (!p) throw std::bad_alloc();
  std::memcpy(p, &n, sizeof n);
  size_t live = gLive += n;
  size_t peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(p) + kHeader;
}

void Release(void* p) {
  if (!p) return;
  char* base = static_cast<char*>(p) - kHeader;
  size_t n;
  std::memcpy(&n, base, sizeof n);
  gLive -= n;
  std::free(base);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kRate = 44100;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Loop {
  const char* name;
  engine::ClipPtr (*make)();
};
const Loop kLoops[] = {
    {"MusicLoop1", [] { return content::sounds::Afresh(content::sounds::MusicLoop1); }},
    {"MusicLoop2", [] { return content::sounds::Afresh(content::sounds::MusicLoop2); }}};

double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void Synthesis(const Loop& loop, int runs) {
  engine::ClipPtr clip = loop.make();
  const size_t block = engine::ClipStream::BufferFrames(kRate);
  const size_t seconds = 2 * clip->FrameCount() / kRate;
  std::vector<double> perSecond, starts, held;
  perSecond.reserve(seconds * static_cast<size_t>(runs));
  held.reserve(seconds * static_cast<size_t>(runs));
  starts.reserve(static_cast<size_t>(runs));
  size_t most = 0;
  std::vector<int16_t> pcm(kRate), ring(engine::ClipStream::RingFrames(kRate));
  const size_t base = gLive;  // what the bench itself holds
  for (int run = 0; run < runs; ++run) {
    gPeak = gLive.load();
    auto t0 = Clock::now();
    std::unique_ptr<engine::ClipGenerator> g = clip->NewGenerator();
    g->Render(ring);
    starts.push_back(Seconds(Clock::now() - t0));
    // Two passes, one second at a time, in the stream's blocks.
    for (size_t second = 0; second < seconds; ++second) {
      auto s0 = Clock::now();
      for (size_t done = 0; done < kRate; done += block) {
        size_t n = std::min(block, kRate - done);
        g->Render(std::span<int16_t>(pcm.data() + done, n));
      }
      perSecond.push_back(Seconds(Clock::now() - s0));
      held.push_back(static_cast<double>(gLive - base));
    }
    most = std::max(most, gPeak.load() - base);
  }
  std::printf(
      "%-10s synthesis: %.3f %% of a core (median second), %.3f %% (worst); "
      "a voice's start %.1f ms (median); heap %.0f KB held (median), %.0f KB at most\n",
      loop.name, 100 * Quantile(perSecond, 0.5), 100 * Quantile(perSecond, 1.0),
      1000 * Quantile(starts, 0.5), Quantile(held, 0.5) / 1024, static_cast<double>(most) / 1024);
}

void ThroughOpenAL() {
  std::string path = (std::filesystem::temp_directory_path() / "skarnel-bench-music.wav").string();
  auto backend = engine::AudioBackend::OpenWaveFile(path);
  if (std::strcmp(backend->Name(), "openal-wave") != 0) {
    std::printf("OpenAL's wave writer did not open: no --openal figures\n");
    return;
  }
  const size_t ringBytes = engine::ClipStream::RingFrames(kRate) * sizeof(int16_t);
  for (const Loop& loop : kLoops) {
    engine::ClipPtr clip = loop.make();
    std::vector<double> held;
    held.reserve(400);
    const size_t base = gLive;
    gPeak = base;
    engine::VoiceId v = backend->Play(clip, {.volume = 1, .pitch = 1, .loop = true});
    for (auto end = Clock::now() + std::chrono::seconds(3); Clock::now() < end;) {
      backend->Update();
      held.push_back(static_cast<double>(gLive - base));
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    backend->Stop(v);
    std::printf(
        "%-10s playing through OpenAL: heap %.0f KB held (median), %.0f KB at most, "
        "and %.0f KB in OpenAL's ring\n",
        loop.name, Quantile(held, 0.5) / 1024, static_cast<double>(gPeak - base) / 1024,
        static_cast<double>(ringBytes) / 1024);
  }
  backend.reset();
  std::filesystem::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  bool openal = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--openal") == 0) {
      openal = true;
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--openal]\n", argv[0]);
      return 2;
    }
  }
  // OpenAL reads its configuration once per process: the wave writer first.
  if (openal) ThroughOpenAL();
  for (const Loop& loop : kLoops) Synthesis(loop, runs);
  return 0;
}
