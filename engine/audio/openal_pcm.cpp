/*
 * Hands PCM to OpenAL buffers and reads back OpenAL's errors. UploadFrames passes 16-bit samples
 * on as they are, and float ones too when floatFormats is set, converting them to 16 bits
 * otherwise; UploadedFrameBytes makes the same choice to count the bytes, so the two must change
 * together.
 */
#include "engine/audio/openal_pcm.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "openal_extras.h"

namespace engine {

bool CheckAl(const std::string& what) {
  // alGetError clears the error it returns, so one left by an earlier unchecked call is reported
  // here under this call's `what`.
  ALenum err = alGetError();
  if (err == AL_NO_ERROR) return true;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(err));
  Log::Write("audio: OpenAL error " + std::string(code) + " while " + what);
  return false;
}

size_t UploadedFrameBytes(const AudioClip& clip, bool floatFormats) {
  bool asFloat = clip.SampleFormat() == AudioClip::Format::Float32 && floatFormats;
  return static_cast<size_t>(clip.Channels()) * (asFloat ? sizeof(float) : sizeof(int16_t));
}

void UploadFrames(ALuint buffer, const AudioClip& clip, size_t first, size_t count,
                  bool floatFormats, std::vector<int16_t>& scratch) {
  const bool stereo = clip.Channels() == 2;
  const size_t from = first * static_cast<size_t>(clip.Channels());
  const size_t n = count * static_cast<size_t>(clip.Channels());
  const ALsizei rate = clip.SampleRate();
  if (clip.SampleFormat() == AudioClip::Format::Int16) {
    const int16_t* s = clip.Int16Samples().data() + from;
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s,
                 static_cast<ALsizei>(n * sizeof(int16_t)), rate);
    return;
  }
  const float* f = clip.FloatSamples().data() + from;
  if (floatFormats) {
    alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, f,
                 static_cast<ALsizei>(n * sizeof(float)), rate);
    return;
  }
  scratch.resize(n);
  // Clamped before scaling so that overshoot cannot wrap: 1.5 becomes 32767, -1 becomes -32767,
  // and 0.5 is cut to 16383.
  for (size_t i = 0; i < n; ++i)
    scratch[i] = static_cast<int16_t>(std::clamp(f[i], -1.0f, 1.0f) * 32767.0f);
  alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(),
               static_cast<ALsizei>(n * sizeof(int16_t)), rate);
}

}  // namespace engine
