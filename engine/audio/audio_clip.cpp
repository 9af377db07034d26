/*
 * Builds immutable audio clips that either hold their samples (16-bit or float) or make them on
 * demand through a generator factory. The three factory functions validate the shape first, then
 * fill the clip and hand it out as const. A set generate_ marks a generated clip: its sample
 * vectors stay empty, its length comes from frames_, and its audio is reached through NewGenerator
 * or Render.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// The channel test must come first: it guarantees that the remainder below never divides by zero.
void CheckShape(const std::string& name, int channels, int sampleRate, size_t sampleCount) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                " channels; only mono (1) and stereo (2) are supported");
  if (sampleRate <= 0)
    throw std::invalid_argument("audio clip '" + name + "': sample rate " +
                                std::to_string(sampleRate) + " is not positive");
  if (sampleCount % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(sampleCount) +
                                " samples is not a whole number of stereo frames");
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, Format format)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), format_(format) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int channels,
                                                      int sampleRate,
                                                      std::vector<int16_t> samples) {
  // Runs before `name` is moved into the clip, since the error messages quote it.
  CheckShape(name, channels, sampleRate, samples.size());
  std::shared_ptr<AudioClip> clip(
      new AudioClip(std::move(name), channels, sampleRate, Format::Int16));
  clip->int16_ = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels,
                                                      int sampleRate, std::vector<float> samples) {
  CheckShape(name, channels, sampleRate, samples.size());
  std::shared_ptr<AudioClip> clip(
      new AudioClip(std::move(name), channels, sampleRate, Format::Float32));
  clip->float_ = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Generated(std::string name, int channels,
                                                      int sampleRate, size_t frames,
                                                      GeneratorFactory make) {
  // A channel count of zero or less is replaced by 1 in the product, leaving CheckShape to report
  // the bad count itself.
  CheckShape(name, channels, sampleRate, frames * static_cast<size_t>(channels > 0 ? channels : 1));
  if (frames == 0)
    throw std::invalid_argument("audio clip '" + name + "': a generated clip needs frames");
  if (!make)
    throw std::invalid_argument("audio clip '" + name + "': nothing to generate its samples");
  std::shared_ptr<AudioClip> clip(
      new AudioClip(std::move(name), channels, sampleRate, Format::Int16));
  clip->frames_ = frames;
  clip->generate_ = std::move(make);
  return clip;
}

// Each call asks the factory again, so callers don't share a generator's position through the
// clip.
std::unique_ptr<ClipGenerator> AudioClip::NewGenerator() const {
  if (!generate_) throw std::logic_error("audio clip '" + name_ + "' is not generated");
  std::unique_ptr<ClipGenerator> g = generate_();
  if (!g) throw std::logic_error("audio clip '" + name_ + "': its factory gave no generator");
  return g;
}

// Returns `count` frames starting at frame `first`, interleaved by channel. A new generator is run
// forward to `first`, so the cost grows with the offset.
std::vector<int16_t> AudioClip::Render(size_t first, size_t count) const {
  std::unique_ptr<ClipGenerator> g = NewGenerator();
  const size_t channels = static_cast<size_t>(channels_);
  // Frames before `first` are made in blocks and dropped.
  std::vector<int16_t> skip(std::min<size_t>(first, 4096) * channels);
  for (size_t done = 0; done < first;) {
    // With `first` at 10000 the blocks are 4096, 4096 and 1808 frames, all reusing the one skip
    // buffer.
    size_t n = std::min<size_t>(first - done, 4096);
    g->Render(std::span<int16_t>(skip.data(), n * channels));
    done += n;
  }
  std::vector<int16_t> out(count * channels);
  g->Render(out);
  return out;
}

const std::vector<int16_t>& AudioClip::Int16Samples() const {
  // Generated clips are tagged Int16 as well, so without this test a caller would get an empty
  // vector and take the clip for silent.
  if (generate_)
    throw std::logic_error("audio clip '" + name_ +
                           "' is generated as it plays and holds no samples");
  return int16_;
}

size_t AudioClip::FrameCount() const {
  if (generate_) return frames_;
  // Stored samples are interleaved, so 88200 stereo samples are 44100 frames.
  size_t n = format_ == Format::Int16 ? int16_.size() : float_.size();
  return n / static_cast<size_t>(channels_);
}

float AudioClip::Sample(size_t frame, int channel) const {
  // In a stereo clip, frame 3 of channel 1 is at index 3 * 2 + 1 = 7.
  size_t i = frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
  // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5. A generated clip throws from
  // Int16Samples, and an index past the end throws from at().
  if (format_ == Format::Int16) return static_cast<float>(Int16Samples().at(i)) / 32768.0f;
  return float_.at(i);
}

}  // namespace engine
