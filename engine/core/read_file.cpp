/*
 * Opens the path, turns folders away, then appends chunks of up to 16 KiB to `out` until end of
 * file; a failure after the open closes the descriptor before returning.
 */
#include "engine/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool ReadBounded(const std::string& path, std::size_t maxBytes, std::string& out,
                 std::string& why) {
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ENOENT ? "does not exist"
                          : std::string("cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  // A read-only open succeeds on a folder, so it is caught here, before read would fail with a
  // vaguer reason.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    why = "is a folder, not a file";
    return false;
  }
  char buf[16 * 1024];
  while (true) {
    // Never 0, which would make read look like end of file: with maxBytes 10 and 10 bytes held,
    // room is 1, and getting that byte proves the file too large.
    const std::size_t room = maxBytes + 1 - out.size();
    ssize_t n = read(fd, buf, room < sizeof buf ? room : sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Built before close, which may overwrite errno.
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      close(fd);
      return false;
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      why = "is larger than " + std::to_string(maxBytes) + " bytes";
      close(fd);
      out.clear();
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

}  // namespace engine
