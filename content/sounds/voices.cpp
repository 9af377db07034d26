/*
 * Computes partials, plucks, noise, kicks and a reverb sample by sample. Voice::Add limits each
 * request to the frames left and hands it to the subclass's Run with the current position, so Run
 * sees consecutive blocks and never passes the end. Phases, filters, delay lines and envelopes
 * stay in members between blocks, so a sound comes out the same however it is split. Voices and
 * room add to `out` instead of replacing it.
 */
#include "content/sounds/voices.h"

#include <algorithm>
#include <cmath>

namespace content::sounds::synth {

void Voice::Add(double* out, size_t n) {
  const size_t left = static_cast<size_t>(frames_ - at_);
  const size_t k = std::min(n, left);
  if (k == 0) return;
  Run(out, at_, k);
  at_ += static_cast<int64_t>(k);
}

namespace {

int64_t PartialFrames(const Partial& p) {
  if (p.freq <= 0 || p.freq >= kRate * 0.45 || p.amp == 0) return 0;
  double life = p.tau * 7.5;  // down 65 dB, far under anything else playing
  // With tau = 0.2 the life is 1.5 s; a cut at 0.5 s shortens it to 0.52 s, or 22932 frames.
  if (p.cut > 0) life = std::min(life, p.cut + 0.02);
  return FrameAt(life);
}

}  // namespace

PartialVoice::PartialVoice(const Partial& p) : Voice(PartialFrames(p)) {
  if (Done()) return;
  const double decay = std::exp(-1.0 / (p.tau * kRate));
  const double w = 2 * kPi * p.freq / kRate;
  // A damped phasor: one complex multiply a sample.
  rc_ = decay * std::cos(w);
  rs_ = decay * std::sin(w);
  zr_ = p.amp * std::cos(p.phase);
  zi_ = p.amp * std::sin(p.phase);
  // At least one frame, because Run divides by it, and no longer than the sound.
  attackFrames_ = std::min(Frames(), std::max<int64_t>(1, FrameAt(p.attack)));
  if (p.cut > 0) cutFrame_ = FrameAt(p.cut);
  fadeFrames_ = 0.02 * kRate;  // a cut fades out over 20 ms
}

void PartialVoice::Run(double* out, int64_t at, size_t n) {
  // Frames [at, a) are in the attack, [a, c) plain, [c, end) in the cut's fade.
  const int64_t end = at + static_cast<int64_t>(n);
  const int64_t a = std::min(end, std::max(at, attackFrames_));
  // With an 88-frame attack and a cut at 500, the block [0, 1024) splits at 88 and 500. A cut
  // inside the attack gives c = a, which is why the first loop applies the fade too.
  const int64_t c = cutFrame_ >= 0 ? std::clamp(cutFrame_, a, end) : end;
  double zr = zr_, zi = zi_;
  const double rc = rc_, rs = rs_;
  double* o = out;
  for (int64_t i = at; i < a; ++i) {
    double v = zi;
    double nr = zr * rc - zi * rs;
    zi = zr * rs + zi * rc;
    zr = nr;
    v *= Ramp(static_cast<double>(i) / static_cast<double>(attackFrames_));
    if (cutFrame_ >= 0 && i >= cutFrame_)
      v *= 1.0 - Ramp(static_cast<double>(i - cutFrame_) / fadeFrames_);
    *o++ += v;
  }
  for (int64_t i = a; i < c; ++i) {
    *o++ += zi;
    double nr = zr * rc - zi * rs;
    zi = zr * rs + zi * rc;
    zr = nr;
  }
  for (int64_t i = c; i < end; ++i) {
    double v = zi * (1.0 - Ramp(static_cast<double>(i - cutFrame_) / fadeFrames_));
    double nr = zr * rc - zi * rs;
    zi = zr * rs + zi * rc;
    zr = nr;
    *o++ += v;
  }
  zr_ = zr;
  zi_ = zi;
}

int64_t PluckVoice::PluckDraws(const Pluck& p) {
  return static_cast<int64_t>(std::ceil(kRate / p.freq));
}

PluckVoice::PluckVoice(const Pluck& p, Rng& rng) : Voice(FrameAt(p.length + p.release)), p_(p) {
  double lowest = p.freqEnd > 0 ? std::min(p.freq, p.freqEnd) : p.freq;
  // A power of two, so that an index wraps with a mask, and sized for the lowest pitch, which
  // needs the longest delay. At 440 Hz, 100.2 + 8 samples take a line of 128.
  size_t size = 64;
  while (size < kRate / lowest + 8) size *= 2;
  mask_ = size - 1;
  line_.assign(size, 0.0);

  // The pluck: one period of noise, darker for a softer pluck, without DC.
  const int n0 = static_cast<int>(PluckDraws(p));
  double k = 0.12 + 0.88 * p.brightness, lp = 0, mean = 0, peak = 1e-9;
  for (int i = 0; i < n0; ++i) {
    lp += k * (Noise(rng) - lp);
    line_[static_cast<size_t>(i)] = lp;
    mean += lp;
  }
  mean /= n0;
  for (int i = 0; i < n0; ++i)
    peak = std::max(peak, std::abs(line_[static_cast<size_t>(i)] -= mean));
  for (int i = 0; i < n0; ++i) line_[static_cast<size_t>(i)] /= peak;

  s_ = 0.5 - 0.42 * p.brightness;  // weight of the older sample in the loop filter
  write_ = n0;
  lengthFrames_ = p.length * kRate;
  releaseFrames_ = std::max(1.0, p.release * kRate);
  norm_ = p.drive > 0 ? 1.0 / std::tanh(p.drive) : 1.0;
  f_ = p.freq;
  // The string goes round the loop f_ times a second, so t60 * f_ rounds multiply to 10^-3, or -60
  // dB: 1.5 s at 440 Hz is 660 rounds of 0.9896.
  gain_ = std::pow(10.0, -3.0 / (p.t60 * f_));
  // A steady note is tuned by an all-pass, which keeps the highs; a gliding
  // one reads between samples, which is simpler to move.
  glides_ = p.freqEnd > 0;
  const double loopDelay = kRate / p.freq - s_;
  // The 0.1 keeps `part` in [0.1, 1.1), since near 0 it would bring c_ close to 1 and the all-pass
  // would ring. At 440 Hz and brightness 0.5, a loopDelay of 99.94 gives whole_ = 99, part = 0.94
  // and c_ = 0.032.
  whole_ = static_cast<int64_t>(std::floor(loopDelay - 0.1));
  const double part = loopDelay - static_cast<double>(whole_);
  c_ = (1 - part) / (1 + part);
}

void PluckVoice::Run(double* out, int64_t at, size_t count) {
  const Pluck& p = p_;
  for (size_t k = 0; k < count; ++k) {
    const int64_t n = at + static_cast<int64_t>(k);
    double read;
    if (glides_) {
      f_ = p.freqEnd + (p.freq - p.freqEnd) * std::exp(-static_cast<double>(n) / (p.glide * kRate));
      gain_ = std::pow(10.0, -3.0 / (p.t60 * f_));
      double pos = static_cast<double>(write_) - (kRate / f_ - s_);
      double base = std::floor(pos);
      double frac = pos - base;
      // The unsigned cast lets the mask wrap a position below zero: in a line of 128, -1 becomes
      // 127.
      auto i0 = static_cast<uint64_t>(static_cast<int64_t>(base));
      read = line_[i0 & mask_] * (1 - frac) + line_[(i0 + 1) & mask_] * frac;
    } else {
      double x = line_[static_cast<uint64_t>(write_ - whole_) & mask_];
      read = c_ * x + apIn_ - c_ * apOut_;
      apIn_ = x;
      apOut_ = read;
    }
    double y = gain_ * ((1 - s_) * read + s_ * prevRead_);
    prevRead_ = read;
    // The line stores y before drive, envelope and level, so those shape the output without
    // changing how the string decays.
    line_[static_cast<uint64_t>(write_) & mask_] = y;
    ++write_;
    double v = p.drive > 0 ? std::tanh(p.drive * y) * norm_ : y;
    double env = 1;
    if (n > lengthFrames_)
      env = 1 - Ramp((static_cast<double>(n) - lengthFrames_) / releaseFrames_);
    out[k] += p.amp * v * env;
  }
}

NoiseVoice::NoiseVoice(const NoiseBurst& n, Biquad f1, Biquad f2, Rng rng)
    : Voice(NoiseDraws(n)), n_(n), f1_(f1), f2_(f2), rng_(rng) {
  attackFrames_ = std::max(1.0, n.attack * kRate);
  decay_ = std::exp(-1.0 / (n.tau * kRate));
  tailFrames_ = std::min(0.005 * kRate, static_cast<double>(Frames()) / 4);
}

void NoiseVoice::Run(double* out, int64_t at, size_t count) {
  const double frames = static_cast<double>(Frames());
  for (size_t k = 0; k < count; ++k) {
    const double i = static_cast<double>(at + static_cast<int64_t>(k));
    // One draw a frame, matching the NoiseDraws count that is both the voice's length and what
    // callers skip.
    double x = f2_.Process(f1_.Process(Noise(rng_)));
    double shape = env_ * Ramp(i / attackFrames_);
    // A short fade at the end so a cut never clicks.
    shape *= Ramp((frames - i) / tailFrames_);
    out[k] += n_.amp * x * shape;
    env_ *= decay_;
  }
}

KickVoice::KickVoice(double amp) : Voice(FrameAt(0.25)), amp_(amp) {}

void KickVoice::Run(double* out, int64_t at, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    double tt = static_cast<double>(at + static_cast<int64_t>(k)) / kRate;
    // The pitch falls from 133 Hz towards 48 Hz and is about 79 Hz after 25 ms. The phase is
    // summed step by step because the frequency keeps changing.
    phase_ += 2 * kPi * (48 + 85 * std::exp(-tt / 0.025)) / kRate;
    double env =
        std::exp(-tt / 0.085) * std::min(1.0, tt / 0.001) * std::min(1.0, (0.25 - tt) / 0.02);
    out[k] += amp_ * env * std::sin(phase_);
  }
}

Room::Room(double wet, double size) : wet_(wet) {
  const size_t combDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
  const size_t passDelays[] = {556, 441, 341};
  // `size` must leave each line at least one sample, since Run reads line[at] without checking.
  for (size_t d : combDelays)
    combs_.push_back(
        Comb{std::vector<double>(static_cast<size_t>(static_cast<double>(d) * size), 0.0)});
  for (size_t d : passDelays)
    passes_.push_back(
        AllPass{std::vector<double>(static_cast<size_t>(static_cast<double>(d) * size), 0.0)});
}

void Room::Run(const double* dry, size_t n) {
  constexpr double kFeedback = 0.8, kDamp = 0.3;
  in_.resize(n);
  out_.assign(n, 0.0);
  // For a constant input each comb settles at 1 / (1 - 0.8) = 5 times what it is fed, so six of
  // them at 0.05 give 1.5 before the all-passes.
  for (size_t i = 0; i < n; ++i) in_[i] = dry[i] * 0.05;
  for (Comb& c : combs_) {
    const size_t size = c.line.size();
    for (size_t i = 0; i < n; ++i) {
      double y = c.line[c.at];
      c.low = y * (1 - kDamp) + c.low * kDamp;
      c.line[c.at] = in_[i] + c.low * kFeedback;
      if (++c.at == size) c.at = 0;
      out_[i] += y;
    }
  }
  for (AllPass& a : passes_) {
    const size_t size = a.line.size();
    for (size_t i = 0; i < n; ++i) {
      double b = a.line[a.at];
      // This stores the input, so it must come before out_[i] is overwritten.
      a.line[a.at] = out_[i] + 0.5 * b;
      out_[i] = b - 0.5 * out_[i];
      if (++a.at == size) a.at = 0;
    }
  }
}

void Room::Add(const double* dry, double* out, size_t n) {
  // Run has finished reading `dry` before `out` is written, so both may be the same buffer, as in
  // ScorePlayer::Mix.
  Run(dry, n);
  for (size_t i = 0; i < n; ++i) out[i] += wet_ * out_[i];
}

}  // namespace content::sounds::synth
