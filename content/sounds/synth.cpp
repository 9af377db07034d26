#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::sounds::synth {

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
int Rng::RangeInt(int lo, int hi) {
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

size_t Track::Frames(double seconds) { return static_cast<size_t>(std::max<int64_t>(1, FrameAt(seconds))); }

Track::Track(double seconds, bool wrap) : data_(Frames(seconds), 0.0f), wrap_(wrap) {}

void Track::Add(int64_t frame, double v) {
  int64_t n = static_cast<int64_t>(data_.size());
  if (wrap_) {
    // Most writes land inside or just past the end: spare the division.
    if (frame >= n) frame -= n;
    if (frame >= n || frame < 0) frame = ((frame % n) + n) % n;
  } else if (frame < 0 || frame >= n) {
    return;
  }
  data_[static_cast<size_t>(frame)] += static_cast<float>(v);
}

void Track::AddBlock(int64_t frame, const double* v, size_t count) {
  const int64_t n = static_cast<int64_t>(data_.size());
  size_t done = 0;
  while (done < count) {
    int64_t at = frame + static_cast<int64_t>(done);
    if (wrap_) {
      at = ((at % n) + n) % n;
    } else if (at >= n) {
      return;
    } else if (at < 0) {
      done += static_cast<size_t>(std::min<int64_t>(-at, static_cast<int64_t>(count - done)));
      continue;
    }
    size_t run = std::min(count - done, static_cast<size_t>(n - at));
    float* dst = data_.data() + at;
    for (size_t i = 0; i < run; ++i) dst[i] += static_cast<float>(v[done + i]);
    done += run;
  }
}

std::vector<double>& Track::Scratch(size_t count) {
  scratch_.resize(count);
  return scratch_;
}

void Track::Mix(const Track& other, double gain) {
  size_t n = std::min(data_.size(), other.data_.size());
  for (size_t i = 0; i < n; ++i) data_[i] += static_cast<float>(gain * other.data_[i]);
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {
// Raised-cosine ramp from 0 to 1 as x goes from 0 to 1.
double Ramp(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return 0.5 - 0.5 * std::cos(kPi * x);
}
}  // namespace

void AddPartial(Track& t, double start, const Partial& p) {
  if (p.freq <= 0 || p.freq >= kRate * 0.45 || p.amp == 0) return;
  const double fade = 0.02;
  double life = p.tau * 7.5;  // down 65 dB, far under anything else playing
  if (p.cut > 0) life = std::min(life, p.cut + fade);
  const int64_t frames = FrameAt(life);
  double decay = std::exp(-1.0 / (p.tau * kRate));
  double w = 2 * kPi * p.freq / kRate;
  // A damped phasor: one complex multiply a sample.
  const double rc = decay * std::cos(w), rs = decay * std::sin(w);
  double zr = p.amp * std::cos(p.phase), zi = p.amp * std::sin(p.phase);
  std::vector<double>& out = t.Scratch(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i) {
    out[static_cast<size_t>(i)] = zi;
    double nr = zr * rc - zi * rs;
    zi = zr * rs + zi * rc;
    zr = nr;
  }
  const int64_t attackFrames = std::min(frames, std::max<int64_t>(1, FrameAt(p.attack)));
  for (int64_t i = 0; i < attackFrames; ++i)
    out[static_cast<size_t>(i)] *= Ramp(static_cast<double>(i) / static_cast<double>(attackFrames));
  if (p.cut > 0) {
    const int64_t cutFrame = FrameAt(p.cut);
    const double fadeFrames = fade * kRate;
    for (int64_t i = cutFrame; i < frames; ++i)
      out[static_cast<size_t>(i)] *= 1.0 - Ramp(static_cast<double>(i - cutFrame) / fadeFrames);
  }
  t.AddBlock(FrameAt(start), out.data(), static_cast<size_t>(frames));
}

void AddPluck(Track& t, double start, const Pluck& p, Rng& rng) {
  double lowest = p.freqEnd > 0 ? std::min(p.freq, p.freqEnd) : p.freq;
  size_t size = 64;
  while (size < kRate / lowest + 8) size *= 2;
  const size_t mask = size - 1;
  std::vector<double> line(size, 0.0);

  // The pluck: one period of noise, darker for a softer pluck, without DC.
  int n0 = static_cast<int>(std::ceil(kRate / p.freq));
  double k = 0.12 + 0.88 * p.brightness, lp = 0, mean = 0, peak = 1e-9;
  for (int i = 0; i < n0; ++i) {
    lp += k * (rng.Noise() - lp);
    line[static_cast<size_t>(i)] = lp;
    mean += lp;
  }
  mean /= n0;
  for (int i = 0; i < n0; ++i) peak = std::max(peak, std::abs(line[static_cast<size_t>(i)] -= mean));
  for (int i = 0; i < n0; ++i) line[static_cast<size_t>(i)] /= peak;

  double s = 0.5 - 0.42 * p.brightness;  // weight of the older sample in the loop filter
  int64_t write = n0;
  double prevRead = 0;
  int64_t frames = FrameAt(p.length + p.release);
  double lengthFrames = p.length * kRate, releaseFrames = std::max(1.0, p.release * kRate);
  int64_t begin = FrameAt(start);
  double norm = p.drive > 0 ? 1.0 / std::tanh(p.drive) : 1.0;
  double f = p.freq, gain = std::pow(10.0, -3.0 / (p.t60 * f));
  // A steady note is tuned by an all-pass, which keeps the highs; a gliding
  // one reads between samples, which is simpler to move.
  const bool glides = p.freqEnd > 0;
  const double loopDelay = kRate / p.freq - s;
  const int64_t whole = static_cast<int64_t>(std::floor(loopDelay - 0.1));
  const double part = loopDelay - static_cast<double>(whole);
  const double c = (1 - part) / (1 + part);
  double apIn = 0, apOut = 0;
  for (int64_t n = 0; n < frames; ++n) {
    double read;
    if (glides) {
      f = p.freqEnd + (p.freq - p.freqEnd) * std::exp(-static_cast<double>(n) / (p.glide * kRate));
      gain = std::pow(10.0, -3.0 / (p.t60 * f));
      double pos = static_cast<double>(write) - (kRate / f - s);
      double base = std::floor(pos);
      double frac = pos - base;
      auto i0 = static_cast<uint64_t>(static_cast<int64_t>(base));
      read = line[i0 & mask] * (1 - frac) + line[(i0 + 1) & mask] * frac;
    } else {
      double x = line[static_cast<uint64_t>(write - whole) & mask];
      read = c * x + apIn - c * apOut;
      apIn = x;
      apOut = read;
    }
    double y = gain * ((1 - s) * read + s * prevRead);
    prevRead = read;
    line[static_cast<uint64_t>(write) & mask] = y;
    ++write;
    double out = p.drive > 0 ? std::tanh(p.drive * y) * norm : y;
    double env = 1;
    if (n > lengthFrames) env = 1 - Ramp((static_cast<double>(n) - lengthFrames) / releaseFrames);
    t.Add(begin + n, p.amp * out * env);
  }
}

Biquad Biquad::LowPass(double freq, double q) {
  Biquad b;
  double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  b.b0_ = (1 - c) / 2 / a0;
  b.b1_ = (1 - c) / a0;
  b.b2_ = b.b0_;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

Biquad Biquad::HighPass(double freq, double q) {
  Biquad b;
  double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  b.b0_ = (1 + c) / 2 / a0;
  b.b1_ = -(1 + c) / a0;
  b.b2_ = b.b0_;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

Biquad Biquad::BandPass(double freq, double q) {
  Biquad b;
  double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  b.b0_ = alpha / a0;
  b.b1_ = 0;
  b.b2_ = -alpha / a0;
  b.a1_ = -2 * c / a0;
  b.a2_ = (1 - alpha) / a0;
  return b;
}

double Biquad::Process(double x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void AddNoise(Track& t, double start, const NoiseBurst& n, Biquad f1, Biquad f2, Rng& rng) {
  int64_t frames = FrameAt(n.length), begin = FrameAt(start);
  double attackFrames = std::max(1.0, n.attack * kRate);
  double decay = std::exp(-1.0 / (n.tau * kRate)), env = 1;
  double tailFrames = std::min(0.005 * kRate, static_cast<double>(frames) / 4);
  for (int64_t i = 0; i < frames; ++i) {
    double x = f2.Process(f1.Process(rng.Noise()));
    double shape = env * Ramp(static_cast<double>(i) / attackFrames);
    // A short fade at the end so a cut never clicks.
    shape *= Ramp(static_cast<double>(frames - i) / tailFrames);
    t.Add(begin + i, n.amp * x * shape);
    env *= decay;
  }
}

void AddNoise(Track& t, double start, const NoiseBurst& n, Biquad filter, Rng& rng) {
  AddNoise(t, start, n, filter, Biquad{}, rng);
}

namespace {

class Comb {
 public:
  Comb(size_t delay, double feedback, double damp) : line_(delay, 0.0), feedback_(feedback), damp_(damp) {}
  // Adds the comb's output for `in` to `out`.
  void Run(const std::vector<double>& in, std::vector<double>& out) {
    const size_t size = line_.size();
    for (size_t i = 0; i < in.size(); ++i) {
      double y = line_[at_];
      low_ = y * (1 - damp_) + low_ * damp_;
      line_[at_] = in[i] + low_ * feedback_;
      if (++at_ == size) at_ = 0;
      out[i] += y;
    }
  }

 private:
  std::vector<double> line_;
  double feedback_, damp_, low_ = 0;
  size_t at_ = 0;
};

class AllPass {
 public:
  explicit AllPass(size_t delay) : line_(delay, 0.0) {}
  void Run(std::vector<double>& v) {
    const size_t size = line_.size();
    for (double& x : v) {
      double b = line_[at_];
      line_[at_] = x + 0.5 * b;
      x = b - 0.5 * x;
      if (++at_ == size) at_ = 0;
    }
  }

 private:
  std::vector<double> line_;
  size_t at_ = 0;
};

}  // namespace

void AddRoom(Track& t, double wet, double size) {
  const size_t combDelays[] = {1116, 1188, 1277, 1356, 1422, 1491};
  const size_t passDelays[] = {556, 441, 341};
  std::vector<Comb> combs;
  for (size_t d : combDelays) combs.emplace_back(static_cast<size_t>(static_cast<double>(d) * size), 0.8, 0.3);
  std::vector<AllPass> passes;
  for (size_t d : passDelays) passes.emplace_back(static_cast<size_t>(static_cast<double>(d) * size));
  std::vector<float>& data = t.Data();
  // The filters carry their state from block to block, so the result is the
  // same as over the whole track at once. Each block is read before it is
  // written, so the last pass reads the dry sound too.
  constexpr size_t kBlock = 4096;
  std::vector<double> in, out;
  // A loop is heard over and over: a first pass fills the room with its end.
  for (int pass = t.Wraps() ? 0 : 1; pass < 2; ++pass) {
    for (size_t at = 0; at < data.size(); at += kBlock) {
      size_t n = std::min(kBlock, data.size() - at);
      in.resize(n);
      out.assign(n, 0.0);
      for (size_t i = 0; i < n; ++i) in[i] = data[at + i] * 0.05;
      for (Comb& c : combs) c.Run(in, out);
      for (AllPass& a : passes) a.Run(out);
      if (pass == 1)
        for (size_t i = 0; i < n; ++i) data[at + i] += static_cast<float>(wet * out[i]);
    }
  }
}

void FadeOut(Track& t, double seconds) {
  std::vector<float>& d = t.Data();
  size_t n = std::min(d.size(), static_cast<size_t>(FrameAt(seconds)));
  for (size_t i = 0; i < n; ++i) d[d.size() - 1 - i] *= static_cast<float>(Ramp(static_cast<double>(i) / n));
}

std::vector<int16_t> ToPcm(const std::string& name, const Track& t, double peakDb) {
  double peak = 0;
  for (float v : t.Data()) peak = std::max(peak, static_cast<double>(std::abs(v)));
  if (peak <= 0) throw std::logic_error("sound '" + name + "' came out silent");
  double scale = std::pow(10.0, peakDb / 20.0) / peak * 32767.0;
  std::vector<int16_t> pcm(t.Size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    long v = std::lround(t.Data()[i] * scale);
    pcm[i] = static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
  }
  return pcm;
}

engine::ClipPtr ToClip(std::string name, const Track& t, double peakDb) {
  std::vector<int16_t> pcm = ToPcm(name, t, peakDb);
  return engine::AudioClip::FromInt16(std::move(name), 1, kRate, std::move(pcm));
}

}  // namespace content::sounds::synth
