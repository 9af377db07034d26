/*
 * Runs a loop in the parent that tops up the children to the width, waits in poll for output from
 * any of their pipes, and cuts what arrives into lines. The end of a pipe is the sign that a child
 * is done; only then is it reaped, its last text delivered and its place given to the next task.
 * The callbacks run in the parent, one at a time, so they need no locking.
 */
#include "levelkit/fork_pool.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

namespace levelkit {

namespace {

struct Child {
  size_t index = 0;
  pid_t pid = -1;
  int fd = -1;
  std::string pending;  // text after the last newline so far
};

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(3);  // the parent is gone: nothing left to report to
    done += static_cast<size_t>(n);
  }
}

}  // namespace

ForkPool::ForkPool(int width) : width_(std::max(1, width)) {}

int ForkPool::Cores() {
  cpu_set_t set;
  // Counts the processors this process is allowed to run on, which can be fewer than the machine
  // has.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void ForkPool::Run(size_t count, const std::function<void(size_t, const Send&)>& task,
                   const std::function<void(size_t, const std::string&)>& onLine,
                   const std::function<void(size_t, bool)>& onEnd) {
  std::vector<Child> running;
  size_t next = 0;
  auto finish = [&](Child& c) {
    if (!c.pending.empty()) onLine(c.index, c.pending);
    // Closed before the wait, so that a child still writing fails instead of blocking on a full
    // pipe while the parent waits for it.
    close(c.fd);
    int status = 0;
    while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (onEnd) onEnd(c.index, WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  while (next < count || !running.empty()) {
    while (next < count && static_cast<int>(running.size()) < width_) {
      int fds[2];
      // No failure while children run: the task is tried again after the next round of poll.
      if (pipe(fds) != 0) break;
      // Whatever this process has buffered must not be written again by the
      // child when it flushes.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        break;
      }
      if (pid == 0) {
        close(fds[0]);
        // A sibling's read end left open here would keep its pipe alive after the parent died, and
        // the sibling would not notice.
        for (const Child& c : running) close(c.fd);
        int out = fds[1];
        task(next, [out](const std::string& line) { WriteAll(out, line + "\n"); });
        close(out);
        // No destructors, no exit handlers, no flushing of the parent's
        // buffers: the copy of this process just stops.
        _exit(0);
      }
      // With the write end still open here, read would never report the end of the child's output.
      close(fds[1]);
      running.push_back({next, pid, fds[0], {}});
      ++next;
    }
    if (running.empty()) {
      // fork or pipe failed with nothing running: no way to make progress.
      for (; next < count; ++next)
        if (onEnd) onEnd(next, false);
      break;
    }
    std::vector<pollfd> polls;
    polls.reserve(running.size());
    for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      for (Child& c : running) {
        kill(c.pid, SIGKILL);
        finish(c);
      }
      running.clear();
      for (; next < count; ++next)
        if (onEnd) onEnd(next, false);
    }
    // Backwards, so that erasing an entry leaves the ones still to visit paired with their polls.
    for (size_t k = running.size(); k-- > 0;) {
      if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running[k];
      char buf[65536];
      ssize_t n = read(c.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        // A read may stop inside a line: "ab\ncd" delivers "ab" and keeps "cd" for the next read.
        c.pending.append(buf, static_cast<size_t>(n));
        size_t start = 0;
        for (size_t nl; (nl = c.pending.find('\n', start)) != std::string::npos; start = nl + 1)
          onLine(c.index, c.pending.substr(start, nl - start));
        c.pending.erase(0, start);
        continue;
      }
      finish(c);
      running.erase(running.begin() + static_cast<long>(k));
    }
  }
}

}  // namespace levelkit
