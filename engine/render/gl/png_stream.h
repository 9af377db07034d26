// A PNG written row by row as the rows come: an RGBA8 image of any size goes
// to disk through a few kilobytes of buffers, never held whole. A window's
// screenshot is read from GL in strips and fed straight in. The file is
// written beside the old one and replaces it only once whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/atomic_file.h"

namespace engine {

class PngStream {
 public:
  // Opens `path` for a width x height RGBA8 image; Error() says what failed.
  PngStream(const std::string& path, int width, int height);
  ~PngStream();
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;

  // The next row, top to bottom: width * 4 bytes.
  void AddRow(const uint8_t* rgba);
  // Ends the file; "" when all of it was written, else why not. A stream
  // given fewer rows than its height is an error, and leaves what was at
  // `path` before as it was.
  std::string Finish();
  const std::string& Error() const { return error_; }

 private:
  struct Deflate;
  void Chunk(const char type[4], const uint8_t* data, size_t size);
  void Drain(bool finish);
  void Fail(const std::string& what);

  std::string path_;
  int height_, rows_ = 0;
  AtomicFile file_;
  std::unique_ptr<Deflate> z_;
  std::string error_;
};

}  // namespace engine
