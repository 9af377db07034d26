// Files rewritten whole (level files, screenshots, contact sheets) are
// written beside the old one under a temporary name, flushed to disk and
// renamed over it only once complete, so that a crash, a kill or a failed
// write leaves either the old file or the new one, never a torn one.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Opens a temporary file in `path`'s folder; Error() says why when it
  // could not. The new file gets the old one's permissions, or the usual
  // ones (0666 less the umask) when there was none.
  explicit AtomicFile(std::string path);
  // A file never committed is removed: the old one stays as it was.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The stream to write to; null when opening failed.
  FILE* Stream() const { return file_; }
  bool Write(std::string_view bytes);
  // Marks the write failed (the caller's own reason): Commit then refuses.
  void Fail(const std::string& why);
  // Flushes, syncs, closes and renames over `path`. "" when the new file is
  // in place, else why not (the old file is then untouched).
  std::string Commit();
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  void Discard();

  std::string path_, temp_;
  FILE* file_ = nullptr;
  std::string error_;
};

// The whole of `bytes` as the new contents of `path`; "" or why not.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace engine
