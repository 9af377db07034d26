#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace engine {

namespace {

std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Why(int err) { return err ? std::strerror(err) : "unknown error"; }

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  // A hidden name that no folder scan for "*.json" or "*.png" picks up.
  size_t slash = path_.rfind('/');
  std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::string prefix = (slash == std::string::npos ? "" : path_.substr(0, slash + 1)) + "." + base;
  std::random_device seed;
  std::mt19937 random(seed());
  int fd = -1;
  // O_EXCL with a random name, not mkstemp: mkstemp's files are 0600, and a
  // level file or a screenshot should keep the permissions a file gets here.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp_ = prefix + ".tmp" + std::to_string(random() % 1000000000u);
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
