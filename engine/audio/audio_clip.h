// A sound held in memory: interleaved PCM (mono or stereo, 16-bit integer or
// 32-bit float) at a sample rate. Clips are shared and never change once made,
// so sources and the backend can hold on to them while they play.
//
// A generated clip holds no samples at all: a generator made afresh for each
// voice writes them as they play, a block at a time (a synthesized song costs
// its notes and a few filters instead of megabytes of PCM).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Writes a generated clip's samples in order, keeping its state from call to
// call. Its first FrameCount() frames are one pass of the clip; the frames
// after them are the passes that follow, as a looping voice hears them (so
// what rings past the end of a song carries on into its start).
class ClipGenerator {
 public:
  virtual ~ClipGenerator() = default;
  // Fills `out`, whole frames of interleaved channels, with the next frames.
  virtual void Render(std::span<int16_t> out) = 0;
};
using GeneratorFactory = std::function<std::unique_ptr<ClipGenerator>()>;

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
  // 16-bit samples written by generators that `make` gives, a new one for
  // every voice (every play from the start). Throws std::invalid_argument
  // for a bad shape, no frames or no factory.
  static std::shared_ptr<const AudioClip> Generated(std::string name, int channels, int sampleRate,
                                                    size_t frames, GeneratorFactory make);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  Format SampleFormat() const { return format_; }
  // Frames: one sample per channel.
  size_t FrameCount() const;
  // Length in seconds at normal pitch.
  double Length() const { return static_cast<double>(FrameCount()) / sampleRate_; }

  // The raw samples of the clip's own format (the other one is empty). A
  // generated clip holds none: both throw std::logic_error for it (read it
  // with Render).
  const std::vector<int16_t>& Int16Samples() const;
  const std::vector<float>& FloatSamples() const { return float_; }
  // Any sample as a float in [-1, 1], whatever the format.
  float Sample(size_t frame, int channel = 0) const;

  bool IsGenerated() const { return static_cast<bool>(generate_); }
  // A generated clip's new generator, at frame 0 of its first pass. Throws
  // std::logic_error for other clips or when the factory gives none, and
  // what the factory throws.
  std::unique_ptr<ClipGenerator> NewGenerator() const;
  // Frames [first, first + count) of a new generator's stream, interleaved;
  // frames from FrameCount() on are the following passes. For generated
  // clips only (std::logic_error otherwise).
  std::vector<int16_t> Render(size_t first, size_t count) const;

 private:
  AudioClip(std::string name, int channels, int sampleRate, Format format);
  std::string name_;
  int channels_;
  int sampleRate_;
  Format format_;
  std::vector<int16_t> int16_;
  std::vector<float> float_;
  size_t frames_ = 0;  // of a generated clip, known without samples
  GeneratorFactory generate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
