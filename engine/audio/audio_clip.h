// A sound held in memory: interleaved PCM (mono or stereo, 16-bit integer or
// 32-bit float) at a sample rate. Clips are shared and never change once made,
// so sources and the backend can hold on to them while they play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  enum class Format { Int16, Float32 };

  // Both throw std::invalid_argument when the channel count is not 1 or 2,
  // the rate is not positive, or the sample count is not a whole number of
  // frames.
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, int channels, int sampleRate,
                                                    std::vector<int16_t> samples);
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                    std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  Format SampleFormat() const { return format_; }
  // Frames: one sample per channel.
  size_t FrameCount() const;
  // Length in seconds at normal pitch.
  double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }

  // The raw samples of the clip's own format (the other one is empty).
  const std::vector<int16_t>& Int16Samples() const { return int16_; }
  const std::vector<float>& FloatSamples() const { return float_; }
  // Any sample as a float in [-1, 1], whatever the format.
  float Sample(size_t frame, int channel = 0) const;

 private:
  AudioClip(std::string name, int channels, int sampleRate, Format format);
  std::string name_;
  int channels_;
  int sampleRate_;
  Format format_;
  std::vector<int16_t> int16_;
  std::vector<float> float_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
