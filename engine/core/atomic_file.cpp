#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>
#include <mutex>

#include "engine/core/random.h"

namespace engine {

namespace {

std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Why(int err) { return err ? std::strerror(err) : "unknown error"; }

// A temporary name no other writer uses: within the process by a counter,
// between processes by the pid and by a number drawn from a generator seeded
// once from the clock (a pid is reused, and a killed writer leaves its file
// behind). O_EXCL settles whatever collision is left.
std::string TempSuffix() {
  static std::mutex mutex;
  static uint64_t counter = 0;
  static Rng rng(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
      (static_cast<uint64_t>(::getpid()) << 40));
  std::lock_guard lock(mutex);
  char text[64];
  std::snprintf(text, sizeof text, "%ld-%" PRIu64 "-%08" PRIx64, static_cast<long>(::getpid()),
                counter++, rng.Next() >> 32);
  return text;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  // A hidden name that no folder scan for "*.json" or "*.png" picks up.
  size_t slash = path_.rfind('/');
  std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::string prefix = (slash == std::string::npos ? "" : path_.substr(0, slash + 1)) + "." + base;
  int fd = -1;
  // O_EXCL with a name of our own, not mkstemp: mkstemp's files are 0600, and
  // a level file or a screenshot should keep the permissions a file gets here.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp_ = prefix + ".tmp" + TempSuffix();
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error_ = "cannot write '" + path_ + "': " + Why(errno);
    temp_.clear();
    return;
  }
  struct stat old {};
  if (::stat(path_.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error_ = "cannot write '" + path_ + "': " + Why(errno);
    ::close(fd);
    Discard();
  }
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!file_ || !error_.empty()) return false;
  if (bytes.empty()) return true;  // fwrite wants a buffer even for nothing
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail(errno ? Why(errno) : "short write");
    return false;
  }
  return true;
}

void AtomicFile::Fail(const std::string& why) {
  if (error_.empty()) error_ = "cannot write '" + path_ + "': " + why;
}

std::string AtomicFile::Commit() {
  if (!file_ && error_.empty()) Fail("already committed");
  if (error_.empty()) {
    errno = 0;
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) Fail(Why(errno));
  }
  if (file_) {
    FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) Fail(Why(errno));
  }
  if (error_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0) Fail(Why(errno));
  if (!error_.empty()) {
    Discard();
    return error_;
  }
  temp_.clear();
  // The rename itself is kept only once the folder's entry is on disk too.
  int dir = ::open(Folder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return "";
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  return file.Commit();
}

}  // namespace engine
