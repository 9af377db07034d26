/*
 * Renders one-shot sounds into a float track and turns the result into a 16-bit clip. Partials,
 * plucks and noise each become a voice that AddVoice runs to its end, block by block, through the
 * track's scratch buffer and AddBlock. AddRoom and FadeOut work on what the track already holds,
 * so they come after the sounds, and ToClip comes last because it scales by the final peak.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/sounds/voices.h"

namespace content::sounds::synth {

size_t Track::Frames(double seconds) {
  return static_cast<size_t>(std::max<int64_t>(1, FrameAt(seconds)));
}

Track::Track(double seconds) : data_(Frames(seconds), 0.0f) {}

void Track::AddBlock(int64_t frame, const double* v, size_t count) {
  const int64_t n = static_cast<int64_t>(data_.size());
  // The block is clipped to the track: at frame -10 with 30 values and n = 100, v[10] to v[29]
  // land on frames 0 to 19.
  const int64_t from = std::max<int64_t>(frame, 0);
  const int64_t to = std::min<int64_t>(frame + static_cast<int64_t>(count), n);
  for (int64_t at = from; at < to; ++at)
    data_[static_cast<size_t>(at)] += static_cast<float>(v[at - frame]);
}

std::vector<double>& Track::Scratch(size_t count) {
  // resize keeps old values, so callers clear the buffer before a voice or room adds to it.
  scratch_.resize(count);
  return scratch_;
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Ramp(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return 0.5 - 0.5 * std::cos(kPi * x);
}

namespace {
// Adds the whole voice to the track from `start` on, a block at a time.
void AddVoice(Track& t, int64_t start, Voice& v) {
  constexpr size_t kBlock = 4096;
  for (int64_t at = 0; !v.Done(); at += kBlock) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(kBlock, v.Frames() - at));
    std::vector<double>& out = t.Scratch(n);
    std::fill(out.begin(), out.end(), 0.0);
    v.Add(out.data(), n);
    t.AddBlock(start + at, out.data(), n);
  }
}
}  // namespace

void AddPartial(Track& t, double start, const Partial& p) {
  PartialVoice v(p);
  AddVoice(t, FrameAt(start), v);
}

void AddPluck(Track& t, double start, const Pluck& p, Rng& rng) {
  PluckVoice v(p, rng);
  AddVoice(t, FrameAt(start), v);
}

Biquad Biquad::LowPass(double freq, double q) {
  Biquad b;
  double w = 2 * kPi * freq / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  // Dividing by a0 here spares Process a division. The gain at 0 Hz is 1, since b0 + b1 + b2 and 1
  // + a1 + a2 both come to 2(1 - c) / a0.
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
  // The gain is 1 at `freq` and 0 at 0 Hz, where b0 and b2 cancel.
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
  NoiseVoice v(n, f1, f2, rng);
  // The voice holds its own copy of the generator, so the caller's is moved on here; AddPluck
  // needs no skip because its voice draws from `rng` itself.
  rng.Skip(NoiseVoice::NoiseDraws(n));
  AddVoice(t, FrameAt(start), v);
}

void AddNoise(Track& t, double start, const NoiseBurst& n, Biquad filter, Rng& rng) {
  AddNoise(t, start, n, filter, Biquad{}, rng);
}

void AddRoom(Track& t, double wet, double size) {
  Room room(wet, size);
  std::vector<float>& data = t.Data();
  constexpr size_t kBlock = 4096;
  std::vector<double> dry;
  for (size_t at = 0; at < data.size(); at += kBlock) {
    size_t n = std::min(kBlock, data.size() - at);
    dry.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
    std::vector<double>& out = t.Scratch(n);
    std::fill(out.begin(), out.end(), 0.0);
    room.Add(dry.data(), out.data(), n);
    t.AddBlock(static_cast<int64_t>(at), out.data(), n);
  }
}

void FadeOut(Track& t, double seconds) {
  std::vector<float>& d = t.Data();
  size_t n = std::min(d.size(), static_cast<size_t>(FrameAt(seconds)));
  // i counts back from the last sample, which gets Ramp(0) = 0; with n = 4 the gains from the end
  // are 0, 0.15, 0.5 and 0.85.
  for (size_t i = 0; i < n; ++i)
    d[d.size() - 1 - i] *= static_cast<float>(Ramp(static_cast<double>(i) / n));
}

namespace {
std::vector<int16_t> ToPcm(const std::string& name, const Track& t, double peakDb) {
  double peak = 0;
  for (float v : t.Data()) peak = std::max(peak, static_cast<double>(std::abs(v)));
  if (peak <= 0) throw std::logic_error("sound '" + name + "' came out silent");
  // At -6 dB the first factor is 0.501, so the loudest sample lands near 16422 whatever the
  // track's own level.
  double scale = std::pow(10.0, peakDb / 20.0) / peak * 32767.0;
  std::vector<int16_t> pcm(t.Size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    long v = std::lround(t.Data()[i] * scale);
    pcm[i] = static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
  }
  return pcm;
}

}  // namespace

engine::ClipPtr ToClip(std::string name, const Track& t, double peakDb) {
  // ToPcm needs the name for its error, so it runs before the name is moved.
  std::vector<int16_t> pcm = ToPcm(name, t, peakDb);
  return engine::AudioClip::FromInt16(std::move(name), 1, kRate, std::move(pcm));
}

}  // namespace content::sounds::synth
