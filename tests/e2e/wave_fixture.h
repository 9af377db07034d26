// What the sound tests share: the game headless with its mix going to
// OpenAL Soft's loopback device, in a data folder of its own; a shot played
// through it as a player would; and the measures read off the written mix.
// The device mixes exactly each frame's 1/60 s as the frame ends, so the
// mix's time is the game's, on a busy machine as on an idle one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "engine/audio/audio_clip.h"
#include "engine/testing/script_runner.h"

namespace heard {

class HeardGame {
 public:
  // `adjust` changes the options (the data folder and the wave file already
  // chosen) before the game is built.
  explicit HeardGame(const std::function<void(app::Options&)>& adjust = {});
  ~HeardGame();
  HeardGame(const HeardGame&) = delete;
  HeardGame& operator=(const HeardGame&) = delete;

  app::App& Game() { return *game_; }
  engine::RuntimeHost& Runtime() { return game_->Runtime(); }
  engine::ScriptRunner& Runner() { return *runner_; }
  const std::filesystem::path& DataDir() const { return dir_; }

  // Frames of 1/60 s.
  void Step(int frames);
  // Seconds of game time since the game was built (the device opened during
  // the build): the length of the mix so far. What a frame plays sounds
  // from the frame's start, 1/60 s before the reading after it.
  double Now() const;

  // A whole shot in the GamePlay scene: the pouch drawn towards the
  // aim point `aim` (in the aimer's plane) or through the world point
  // `world`, held while the marker settles, released, then up to two
  // seconds waited for a hit. Returns the seconds of the release and of the
  // hit (the last frame waited for when none came).
  std::pair<double, double> ShootAim(engine::Vec2 aim);
  std::pair<double, double> ShootAt(engine::Vec3 world);

  // Closes the game and its device, which completes the file, and reads it.
  engine::ClipPtr Mix();

 private:
  std::filesystem::path dir_;
  std::unique_ptr<app::App> game_;
  std::unique_ptr<engine::ScriptRunner> runner_;
  double opened_ = 0;  // the game clock when the device opened
};

// The frames of a clip between two times in seconds, clamped to the clip.
std::pair<size_t, size_t> Frames(const engine::AudioClip& clip, double from, double to);
// The RMS level between two times, of one channel or of all (-1).
double Rms(const engine::AudioClip& clip, double from, double to, int channel = -1);

}  // namespace heard
