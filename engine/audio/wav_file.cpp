/*
 * Converts clips to RIFF/WAVE bytes and back. WriteWav builds a whole file in memory, while
 * WavStreamWriter puts out a header with zero sizes, appends blocks and patches the sizes when
 * closed. Both take their header from Header, whose fixed layout the patching relies on; ReadWav
 * assumes no such layout and walks the chunks. WriteWav and ReadWav report failure by throwing,
 * whereas the stream writer keeps its first error and returns it from Close.
 */
#include "engine/audio/wav_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/core/atomic_file.h"

namespace engine {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xfffe;

// Keeps only the low 16 bits, low byte first whatever the host's order: 0x1234 goes out as 34 12.
void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
// Going through unsigned char stops a byte of 0x80 or more from sign-extending into the upper
// bits. There is no bounds check, so the caller must know that at + 1 is inside the buffer.
uint32_t Get16(const std::vector<char>& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
uint32_t Get32(const std::vector<char>& b, size_t at) {
  return Get16(b, at) | Get16(b, at + 2) << 16;
}

// The 44 bytes before the samples.
std::string Header(bool isFloat, uint32_t channels, uint32_t rate, uint32_t dataBytes) {
  uint32_t bytesPerSample = isFloat ? 4 : 2;
  std::string out;
  out += "RIFF";
  // 36 is the 44-byte header less the tag and this size field, which the RIFF size leaves out.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, isFloat ? kFloat : kPcm);
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second, then bytes per frame: 48000 Hz stereo float gives 384000 and 8.
  Put32(out, rate * channels * bytesPerSample);
  Put16(out, channels * bytesPerSample);
  Put16(out, bytesPerSample * 8);
  out += "data";
  Put32(out, dataBytes);
  return out;
}

}  // namespace

void WriteWav(const std::string& path, const AudioClip& clip) {
  bool isFloat = clip.SampleFormat() == AudioClip::Format::Float32;
  uint32_t bytesPerSample = isFloat ? 4 : 2;
  size_t count = isFloat ? clip.FloatSamples().size() : clip.Int16Samples().size();
  uint32_t dataBytes = static_cast<uint32_t>(count * bytesPerSample);
  std::string out = Header(isFloat, static_cast<uint32_t>(clip.Channels()),
                           static_cast<uint32_t>(clip.SampleRate()), dataBytes);
  const char* data = isFloat ? reinterpret_cast<const char*>(clip.FloatSamples().data())
                             : reinterpret_cast<const char*>(clip.Int16Samples().data());
  out.append(data, dataBytes);  // little-endian hosts only, as are our targets
  std::string error = WriteFileAtomically(path, out);
  if (!error.empty()) throw std::runtime_error("WriteWav: " + error);
}

ClipPtr ReadWav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("ReadWav: cannot open " + path);
  std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Throws on every call, so the code after a failed check can rely on what was checked.
  auto fail = [&](const std::string& why) {
    throw std::runtime_error("ReadWav: " + path + ": " + why);
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    fail("not a RIFF/WAVE file");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id(b.data() + at, 4);
    uint32_t size = Get32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + size > b.size()) fail("truncated fmt chunk");
      format = static_cast<uint16_t>(Get16(b, body));
      channels = static_cast<uint16_t>(Get16(b, body + 2));
      rate = Get32(b, body + 4);
      bits = static_cast<uint16_t>(Get16(b, body + 14));
      // The extensible header keeps the real format in its sub-format id.
      if (format == kExtensible) {
        // The 16 bytes checked above do not reach offset 24, where the sub-format starts.
        if (size < 40) fail("truncated extensible fmt chunk");
        format = static_cast<uint16_t>(Get16(b, body + 24));
      }
      if (channels != 1 && channels != 2)
        fail(std::to_string(channels) + " channels; only mono and stereo are read");
      if (rate == 0) fail("sample rate 0");
    } else if (id == "data") {
      // A format still at 0 doubles as the sign that no fmt chunk was read; past here channels is
      // 1 or 2, so the remainders below never divide by zero.
      if (format == 0) fail("data chunk before the fmt chunk");
      size_t available = b.size() - body;
      // With the size left at 0, a 1044-byte file whose samples start at byte 44 yields 1000
      // bytes.
      size_t bytes = (size == 0 || size > available) ? available : size;
      if (format == kPcm && bits == 16) {
        std::vector<int16_t> s(bytes / 2);
        std::memcpy(s.data(), b.data() + body, s.size() * 2);
        // Drops a trailing partial frame: 7 bytes make 3 samples, of which stereo keeps 2.
        s.resize(s.size() - s.size() % channels);
        return AudioClip::FromInt16(path, channels, static_cast<int>(rate), std::move(s));
      }
      if (format == kFloat && bits == 32) {
        std::vector<float> s(bytes / 4);
        std::memcpy(s.data(), b.data() + body, s.size() * 4);
        s.resize(s.size() - s.size() % channels);
        return AudioClip::FromFloat(path, channels, static_cast<int>(rate), std::move(s));
      }
      fail("format " + std::to_string(format) + " with " + std::to_string(bits) +
           " bits is not 16-bit PCM or 32-bit float");
    }
    // Chunks are padded to an even length, so one of 5 bytes moves on by 6.
    at = body + size + (size & 1);
  }
  fail("no data chunk");
  return nullptr;
}

WavStreamWriter::WavStreamWriter(const std::string& path, int channels, int sampleRate)
    : path_(path), channels_(channels) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error_ = "cannot write " + path + ": " + std::strerror(errno);
    return;
  }
  std::string header =
      Header(true, static_cast<uint32_t>(channels), static_cast<uint32_t>(sampleRate), 0);
  if (std::fwrite(header.data(), 1, header.size(), file_) != header.size())
    error_ = "cannot write " + path + ": " + std::strerror(errno);
}

WavStreamWriter::~WavStreamWriter() { Close(); }

bool WavStreamWriter::Append(const float* samples, size_t frames) {
  if (!file_ || !error_.empty()) return false;
  const size_t count = frames * static_cast<size_t>(channels_);
  if (std::fwrite(samples, sizeof(float), count, file_) != count) {
    error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  // Counted only after a complete block, since Close writes this total into the header.
  dataBytes_ += count * sizeof(float);
  return true;
}

// A repeated call finds no file and returns the stored result, so the destructor may follow an
// explicit Close.
std::string WavStreamWriter::Close() {
  if (!file_) return error_;
  // A RIFF size field holds 32 bits: past 4 GB (over three hours of stereo
  // float) the sizes stay 0, which ReadWav reads as "to the end of the file".
  if (error_.empty() && dataBytes_ + 36 <= UINT32_MAX) {
    std::string sizes;
    Put32(sizes, static_cast<uint32_t>(36 + dataBytes_));
    std::string data;
    Put32(data, static_cast<uint32_t>(dataBytes_));
    // Offsets 4 and 40 are the RIFF and data size fields in Header's layout.
    if (std::fseek(file_, 4, SEEK_SET) != 0 || std::fwrite(sizes.data(), 1, 4, file_) != 4 ||
        std::fseek(file_, 40, SEEK_SET) != 0 || std::fwrite(data.data(), 1, 4, file_) != 4)
      error_ = "cannot complete " + path_ + ": " + std::strerror(errno);
  }
  // Closing flushes buffered samples, so a full disk may show up only here.
  if (std::fclose(file_) != 0 && error_.empty())
    error_ = "cannot complete " + path_ + ": " + std::strerror(errno);
  file_ = nullptr;
  return error_;
}

}  // namespace engine
