/*
 * Writes an RGBA image as a PNG one row at a time, so the whole picture is never held in memory.
 * The constructor writes the signature and header, AddRow filters and compresses each row, Drain
 * moves the output into IDAT chunks, and Finish closes the stream and commits the file. Exactly as
 * many rows as the height must come, top row first. The first error is kept and stops later rows.
 */
#include "engine/render/gl/png_stream.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

// PNG stores integers high byte first on every machine: 800 (0x320) becomes 00 00 03 20.
void PutBigEndian(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 24);
  at[1] = static_cast<uint8_t>(v >> 16);
  at[2] = static_cast<uint8_t>(v >> 8);
  at[3] = static_cast<uint8_t>(v);
}

constexpr size_t kOutBuffer = size_t{64} * 1024;  // one IDAT chunk's worth

}  // namespace

struct PngStream::Deflate {
  z_stream stream{};
  // Set only once deflateInit has succeeded, so the destructor never ends a stream that was not
  // started.
  bool open = false;
  std::vector<uint8_t> row, previous, out;
};

PngStream::PngStream(const std::string& path, int width, int height)
    : path_(path), height_(height), file_(path), z_(std::make_unique<Deflate>()) {
  if (width <= 0 || height <= 0) {
    Fail("the image is empty");
    return;
  }
  if (!file_.Error().empty()) {
    error_ = file_.Error();
    return;
  }
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  file_.Write({reinterpret_cast<const char*>(kSignature), sizeof kSignature});
  uint8_t header[13] = {};
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header + 4, static_cast<uint32_t>(height));
  header[8] = 8;  // bits a channel
  header[9] = 6;  // RGBA
  Chunk("IHDR", header, sizeof header);
  if (deflateInit(&z_->stream, 6) != Z_OK) {
    Fail("the compressor did not start");
    return;
  }
  z_->open = true;
  const size_t stride = static_cast<size_t>(width) * 4;
  z_->row.resize(1 + stride);
  // PNG treats the row above the first as zeros, so the first row is stored unchanged.
  z_->previous.assign(stride, 0);
  z_->out.resize(kOutBuffer);
}

// A stream never finished drops its temporary file with file_.
PngStream::~PngStream() {
  if (z_->open) deflateEnd(&z_->stream);
}

void PngStream::Fail(const std::string& what) {
  if (error_.empty()) error_ = "cannot write '" + path_ + "': " + what;
}

// The length counts only the data, while the checksum covers type and data. An empty chunk skips
// the second crc32 call, because zlib answers a null pointer with the initial value and the type's
// checksum would be lost.
void PngStream::Chunk(const char type[4], const uint8_t* data, size_t size) {
  uint8_t head[8];
  PutBigEndian(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(0, head + 4, 4);
  if (size) crc = crc32(crc, data, static_cast<uInt>(size));
  uint8_t tail[4];
  PutBigEndian(tail, static_cast<uint32_t>(crc));
  if (!file_.Write({reinterpret_cast<const char*>(head), 8}) ||
      !file_.Write({reinterpret_cast<const char*>(data), size}) ||
      !file_.Write({reinterpret_cast<const char*>(tail), 4})) {
    if (error_.empty()) error_ = file_.Error();
  }
}

void PngStream::Drain(bool finish) {
  z_stream& z = z_->stream;
  int status = Z_OK;
  // A full output buffer may mean more is waiting, so the loop runs until deflate leaves room, by
  // which point the input row is used up and can be overwritten. An exactly full buffer costs one
  // more round that may make nothing.
  do {
    z.next_out = z_->out.data();
    z.avail_out = static_cast<uInt>(z_->out.size());
    status = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
    size_t made = z_->out.size() - z.avail_out;
    if (made) Chunk("IDAT", z_->out.data(), made);
  } while (z.avail_out == 0 || (finish && status == Z_OK));
  if (finish && status != Z_STREAM_END) Fail("the compressor did not finish");
}

void PngStream::AddRow(const uint8_t* rgba) {
  if (!error_.empty()) return;
  if (rows_ >= height_) {
    Fail("more rows than the image's height");
    return;
  }
  // The "up" filter (each byte less the one above it): what changes from
  // row to row is little in a rendered frame, so it packs well and costs a
  // subtraction a byte.
  const size_t stride = z_->previous.size();
  uint8_t* row = z_->row.data();
  row[0] = 2;
  // The difference wraps modulo 256: 5 below 10 is stored as 251, and a reader gets 251 + 10 =
  // 261, which is 5 again.
  for (size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<uint8_t>(rgba[i] - z_->previous[i]);
  std::memcpy(z_->previous.data(), rgba, stride);
  z_->stream.next_in = row;
  z_->stream.avail_in = static_cast<uInt>(z_->row.size());
  Drain(false);
  ++rows_;
}

std::string PngStream::Finish() {
  if (error_.empty() && rows_ != height_)
    Fail("the image ended after " + std::to_string(rows_) + " rows");
  if (error_.empty()) {
    Drain(true);
    Chunk("IEND", nullptr, 0);
  }
  // The file learns of the failure before Commit is called, and an earlier error takes precedence
  // over the one Commit returns.
  if (!error_.empty()) file_.Fail(error_);
  std::string committed = file_.Commit();
  if (error_.empty()) error_ = committed;
  return error_;
}

}  // namespace engine
