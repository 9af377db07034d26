/*
 * Runs a headless game that writes its sound to a file in a temporary folder, plays scripted shots
 * through it and measures the finished mix. Steps and shots go through the script runner while the
 * game lives; Mix then ends both and reads the file. Times to measure at must be taken with Now
 * before that, as it reads the live game's clock.
 */
#include "tests/e2e/wave_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"

using namespace engine;

namespace heard {

HeardGame::HeardGame(const std::function<void(app::Options&)>& adjust) {
  Log::SetEcho(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "skarnel-heard-XXXXXX").string();
  dir_ = mkdtemp(pattern.data());
  app::Options o;
  o.headless = true;
  o.wave = (dir_ / "mix.wav").string();
  o.dataDir = dir_.string();
  if (adjust) adjust(o);
  game_ = std::make_unique<app::App>(o);
  opened_ = game_->Runtime().Time().time;
  runner_ =
      std::make_unique<ScriptRunner>(game_->Runtime(), nullptr, nullptr, ScriptRunner::Hooks{});
}

HeardGame::~HeardGame() {
  // The runner was built on the game's runtime, so it goes first; after Mix both resets do
  // nothing.
  runner_.reset();
  game_.reset();
  std::filesystem::remove_all(dir_);
}

void HeardGame::Step(int frames) { runner_->Frames(frames); }

double HeardGame::Now() const { return game_->Runtime().Time().time - opened_; }

std::pair<double, double> HeardGame::ShootAim(Vec2 aim) {
  LevelManager& manager = *LevelManager::instance.Get();
  int before = manager.hitsdone;
  runner_->Press({640, 360});
  Step(1);
  // Read after the press frame, which can put the marker back at its centre.
  Vec3 from = Runtime().Find("Aimer")->GetTransform().Position();
  runner_->Move(
      {640 + (aim.x - from.x) * aim::kPixelsPerUnit, 360 - (aim.y - from.y) * aim::kPixelsPerUnit});
  Step(100);  // the marker settles and the pouch is drawn
  runner_->Release();
  Step(1);
  double release = Now();
  for (int i = 0; i < 120 && manager.hitsdone == before; ++i) Step(1);
  return {release, Now()};
}

std::pair<double, double> HeardGame::ShootAt(Vec3 world) {
  Vec3 eye = Camera::Main()->GetTransform().Position();
  float plane = Runtime().Find("Aimer")->GetTransform().Position().z;
  return ShootAim(aim::AimThrough(world, eye, plane));
}

ClipPtr HeardGame::Mix() {
  runner_.reset();
  game_.reset();
  return ReadWav((dir_ / "mix.wav").string());
}

// At 48000 Hz, 0.5 to 1 s of a 0.75 s clip gives {24000, 36000}. Only the end is capped, so a span
// past the clip has a > b and loops over it do not run.
std::pair<size_t, size_t> Frames(const AudioClip& clip, double from, double to) {
  size_t a = static_cast<size_t>(std::max(0.0, from) * clip.SampleRate());
  size_t b =
      std::min(clip.FrameCount(), static_cast<size_t>(std::max(0.0, to) * clip.SampleRate()));
  return {a, b};
}

double Rms(const AudioClip& clip, double from, double to, int channel) {
  auto [a, b] = Frames(clip, from, to);
  double sum = 0;
  for (size_t i = a; i < b; ++i)
    for (int c = 0; c < clip.Channels(); ++c)
      if (channel < 0 || c == channel) sum += clip.Sample(i, c) * clip.Sample(i, c);
  // Ten stereo frames count as 20 samples over all channels, 10 for one; an empty span divides by
  // 1 or more and gives 0.
  size_t n = (b > a ? b - a : 1) * (channel < 0 ? clip.Channels() : 1);
  return std::sqrt(sum / static_cast<double>(n));
}

}  // namespace heard
