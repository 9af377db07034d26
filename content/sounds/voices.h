// The sounds our instruments are made of, each rendered in order a block at a
// time with its state kept from block to block: any split of a voice into
// blocks gives the same samples. A one-shot adds a voice to a track whole; a
// song starts its voices as it plays (content/sounds/score.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/sounds/synth.h"

namespace content::sounds::synth {

class Voice {
 public:
  explicit Voice(int64_t frames) : frames_(frames > 0 ? frames : 0) {}
  virtual ~Voice() = default;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Adds the next `n` frames to out[0, n); past its end a voice adds nothing.
  void Add(double* out, size_t n);
  bool Done() const { return at_ >= frames_; }
  int64_t Frames() const { return frames_; }

 protected:
  // Adds frames [at, at + n) of the voice, all inside its length.
  virtual void Run(double* out, int64_t at, size_t n) = 0;

 private:
  int64_t frames_;
  int64_t at_ = 0;
};

class PartialVoice final : public Voice {
 public:
  explicit PartialVoice(const Partial& p);

 private:
  void Run(double* out, int64_t at, size_t n) override;
  double zr_ = 0, zi_ = 0, rc_ = 0, rs_ = 0;  // a damped phasor and its step
  int64_t attackFrames_ = 1;
  int64_t cutFrame_ = -1;  // < 0: never cut
  double fadeFrames_ = 1;
};

class PluckVoice final : public Voice {
 public:
  // Draws the pluck's noise from `rng` (PluckDraws(p) numbers).
  PluckVoice(const Pluck& p, Rng& rng);
  static int64_t PluckDraws(const Pluck& p);

 private:
  void Run(double* out, int64_t at, size_t n) override;
  Pluck p_;
  std::vector<double> line_;
  size_t mask_;
  double s_, norm_, f_, gain_, lengthFrames_, releaseFrames_;
  bool glides_;
  int64_t whole_;
  double c_;
  int64_t write_;
  double prevRead_ = 0, apIn_ = 0, apOut_ = 0;
};

class NoiseVoice final : public Voice {
 public:
  // Draws one number from `rng` a frame: NoiseDraws(n) of them.
  NoiseVoice(const NoiseBurst& n, Biquad f1, Biquad f2, Rng rng);
  static int64_t NoiseDraws(const NoiseBurst& n) { return FrameAt(n.length); }

 private:
  void Run(double* out, int64_t at, size_t n) override;
  NoiseBurst n_;
  Biquad f1_, f2_;
  Rng rng_;
  double attackFrames_, decay_, tailFrames_, env_ = 1;
};

// A soft kick drum: a sine falling fast from 133 Hz to 48 Hz, 0.25 s long.
class KickVoice final : public Voice {
 public:
  explicit KickVoice(double amp);

 private:
  void Run(double* out, int64_t at, size_t n) override;
  double amp_;
  double phase_ = 0;
};

// A small room (parallel combs into all-passes) fed the dry sound a block at
// a time; Add puts `wet` of what it makes on top of the block.
class Room {
 public:
  explicit Room(double wet, double size = 1.0);
  // Runs the room over `dry` and adds its output to `out` (which may be `dry`).
  void Add(const double* dry, double* out, size_t n);

 private:
  struct Comb {
    std::vector<double> line;
    double low = 0;
    size_t at = 0;
  };
  struct AllPass {
    std::vector<double> line;
    size_t at = 0;
  };
  // Leaves the room's output for `dry` in out_.
  void Run(const double* dry, size_t n);
  double wet_;
  std::vector<Comb> combs_;
  std::vector<AllPass> passes_;
  std::vector<double> in_, out_;
};

}  // namespace content::sounds::synth
