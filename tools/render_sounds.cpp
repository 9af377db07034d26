// Writes every sound of the game as a WAV file into a folder, to listen to
// them and to look at them with sox (a music loop as it repeats, made by
// synthesizing two passes of it):
//   render-sounds out/   then   sox out/Coin.wav -n stat
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/sounds/sounds.h"
#include "engine/audio/wav_file.h"

namespace cs = content::sounds;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  std::vector<std::function<engine::ClipPtr()>> makers = {cs::SlingTwang,
                                                          cs::Click,
                                                          cs::Coin,
                                                          cs::WheelTick,
                                                          cs::WheelStop,
                                                          [] { return cs::StarChime(1); },
                                                          [] { return cs::StarChime(2); },
                                                          [] { return cs::StarChime(3); },
                                                          cs::MusicLoop1,
                                                          cs::MusicLoop2,
                                                          cs::MenuLoop};
  for (int v = 0; v < 4; ++v) makers.push_back([v] { return cs::GlassShatter(v); });
  for (auto& make : makers) {
    auto start = std::chrono::steady_clock::now();
    engine::ClipPtr clip = make();
    if (clip->IsGenerated()) {
      // A loop as it repeats: its second pass, which the first one's tails
      // ring into (the first pass starts from silence).
      const size_t frames = clip->FrameCount();
      clip = engine::AudioClip::FromInt16(clip->Name(), clip->Channels(), clip->SampleRate(),
                                          clip->Render(frames, frames));
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    int peak = 0;
    for (int16_t s : clip->Int16Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    std::filesystem::path file = dir / (clip->Name() + ".wav");
    engine::WriteWav(file.string(), *clip);
    std::printf("%-16s %6.2f s  peak %6.1f dBFS  made in %7.1f ms  -> %s\n", clip->Name().c_str(),
                clip->Length(), 20 * std::log10(std::max(1, peak) / 32768.0), ms, file.c_str());
  }
  return 0;
}
