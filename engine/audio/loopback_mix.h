// The loopback device's side of the OpenAL backend, private to engine/audio:
// OpenAL Soft mixes nothing by itself on that device; each frame we ask it
// for exactly the samples of the time its clock moved on, and they go to a
// WAV file as they come. Nothing then keeps to the wall clock: a headless
// run that records its sound runs as fast as one without, and a loaded
// machine records the same mix as an idle one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "openal_extras.h"

namespace engine {

class LoopbackMix {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // `clock` gives seconds; the mix starts at its reading now.
  LoopbackMix(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, const std::string& path,
              std::function<double()> clock);

  // Mixes from where the last call stopped up to the clock's reading, a
  // whole number of frames (735 for a frame of 1/60 s), into the file.
  void MixToClock();
  // Fills in the file's header; the device must still be open.
  void Finish();
  uint64_t FramesMixed() const { return mixed_; }
  const std::string& Error() const { return file_.Error(); }

 private:
  ALCdevice* device_;
  LPALCRENDERSAMPLESSOFT render_;
  std::function<double()> clock_;
  double start_;
  uint64_t mixed_ = 0;
  WavStreamWriter file_;
  bool told_ = false;         // a write failure was logged
  std::vector<float> block_;  // kept between calls: no allocation per frame
};

}  // namespace engine
