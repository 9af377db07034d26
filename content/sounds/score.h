// A song as it is played: every sound of one pass written down up front
// (when it starts, what it is, and the random numbers it will take), and a
// player that starts each sound's voice when its time comes, runs the mix
// through a room and writes 16-bit blocks at a fixed gain. The player keeps
// all its state from block to block, so the samples do not depend on the
// block sizes it is asked for; its passes follow one another, and whatever
// rings past the end of one carries on into the next.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "content/sounds/synth.h"
#include "content/sounds/voices.h"
#include "engine/audio/audio_clip.h"

namespace content::sounds::synth {

class Score {
 public:
  // One pass of `frames` frames; a sound starting past the end starts that
  // far into the pass instead, as on a wrapping track.
  explicit Score(size_t frames);
  size_t Frames() const { return frames_; }

  void Add(double start, const Partial& p);
  // The sounds that take random numbers take them from `rng` now, in the
  // order and number their voices will draw them, so the calls give the same
  // numbers as on a track.
  void Add(double start, const Pluck& p, Rng& rng);
  void Add(double start, const NoiseBurst& n, Biquad f1, Biquad f2, Rng& rng);
  void AddKick(double start, double amp);
  // The whole mix goes through a room (Room in voices.h).
  void SetRoom(double wet, double size = 1.0);
  // Puts the sounds in the order they start, as a player needs them, and
  // lets go of spare room: call it once the score is written.
  void Finish();

 private:
  friend class ScorePlayer;
  struct PluckSound {
    Pluck p;
    Rng rng;
  };
  struct NoiseSound {
    NoiseBurst n;
    Biquad f1, f2;
    Rng rng;
  };
  template <class T>
  struct Timed {
    int64_t start;  // frame in the pass
    T what;
  };
  int64_t StartFrame(double seconds) const;

  size_t frames_;
  std::vector<Timed<Partial>> partials_;
  std::vector<Timed<PluckSound>> plucks_;
  std::vector<Timed<NoiseSound>> noises_;
  std::vector<Timed<double>> kicks_;  // their level
  double roomWet_ = 0, roomSize_ = 1;
  bool finished_ = false;
};

// The same calls as on a track, so an instrument is written once.
inline void AddPartial(Score& s, double start, const Partial& p) { s.Add(start, p); }
inline void AddPluck(Score& s, double start, const Pluck& p, Rng& rng) { s.Add(start, p, rng); }
inline void AddNoise(Score& s, double start, const NoiseBurst& n, Biquad f1, Biquad f2, Rng& rng) {
  s.Add(start, n, f1, f2, rng);
}
inline void AddNoise(Score& s, double start, const NoiseBurst& n, Biquad filter, Rng& rng) {
  s.Add(start, n, filter, Biquad{}, rng);
}

// Plays a score over and over, mono, from the start of its first pass. Every
// player of a song shares its one finished score.
class ScorePlayer final : public engine::ClipGenerator {
 public:
  // Samples are the mix times `gain`, rounded and kept off full scale.
  // Throws std::logic_error for a score not finished (Score::Finish).
  ScorePlayer(std::shared_ptr<const Score> score, double gain);
  void Render(std::span<int16_t> out) override;
  // The next `n` frames of the mix before the gain, in place of out[0, n).
  void Mix(double* out, size_t n);

 private:
  // Adds frames [at_, at_ + n) of the pass, all inside it, to `out`.
  void MixPart(double* out, size_t n);
  std::unique_ptr<Voice> StartSound(size_t kind, size_t index) const;
  int64_t StartOf(size_t kind, size_t index) const;

  std::shared_ptr<const Score> score_;
  double gain_;
  std::optional<Room> room_;
  int64_t at_ = 0;                               // frame in the pass
  std::array<size_t, 4> next_{};                 // next sound of each kind
  std::vector<std::unique_ptr<Voice>> playing_;  // in the order they started
  std::vector<double> bus_;
};

}  // namespace content::sounds::synth
