// WAV files: writing clips out for listening, writing a mix as it is made,
// reading back what was recorded. 16-bit integer and 32-bit float PCM, mono
// or stereo.
#pragma once

#include <cstdio>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Throws std::runtime_error naming the file when it cannot be written.
void WriteWav(const std::string& path, const AudioClip& clip);
// Throws std::runtime_error naming the file and the fault when it cannot be
// read or holds something other than the formats above. A data chunk whose
// size was never filled in (a writer that did not finish) reads to the end
// of the file.
ClipPtr ReadWav(const std::string& path);

// A 32-bit float WAV file written a block at a time as the mix is made, so a
// long run never holds its whole sound. The header goes first with its sizes
// left at 0 and is completed by Close; a file never closed (a killed run)
// still reads, to its end, through ReadWav.
class WavStreamWriter {
 public:
  // Error() says why when the file cannot be made.
  WavStreamWriter(const std::string& path, int channels, int sampleRate);
  ~WavStreamWriter();  // closes, as Close does
  WavStreamWriter(const WavStreamWriter&) = delete;
  WavStreamWriter& operator=(const WavStreamWriter&) = delete;

  // Interleaved frames of the writer's channels; false once a write failed
  // (Error() says which file and why; later blocks are dropped).
  bool Append(const float* samples, size_t frames);
  // Fills in the sizes and closes the file; "" when all went well.
  std::string Close();
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  int channels_;
  FILE* file_ = nullptr;
  size_t dataBytes_ = 0;
  std::string error_;
};

}  // namespace engine
