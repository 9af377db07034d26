#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace engine {

namespace {
void CheckShape(const std::string& name, int channels, int sampleRate, size_t sampleCount) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(channels) +
                                " channels; only mono (1) and stereo (2) are supported");
  if (sampleRate <= 0)
    throw std::invalid_argument("audio clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                                " is not positive");
  if (sampleCount % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("audio clip '" + name + "': " + std::to_string(sampleCount) +
                                " samples is not a whole number of stereo frames");
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, Format format)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), format_(format) {}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples) {
  CheckShape(name, channels, sampleRate, samples.size());
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, Format::Int16));
  clip->int16_ = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                      std::vector<float> samples) {
  CheckShape(name, channels, sampleRate, samples.size());
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, Format::Float32));
  clip->float_ = std::move(samples);
  return clip;
}

size_t AudioClip::FrameCount() const {
  size_t n = format_ == Format::Int16 ? int16_.size() : float_.size();
  return n / static_cast<size_t>(channels_);
}

float AudioClip::Sample(size_t frame, int channel) const {
  size_t i = frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
  if (format_ == Format::Int16) return static_cast<float>(int16_.at(i)) / 32768.0f;
  return float_.at(i);
}

}  // namespace engine
