// Work in copies of this process: each task runs in a child made by fork(),
// which starts from this process exactly as it is (a level half played, its
// physics world mid-step) and sends lines of text back before it ends. The
// solver tries its shots so, from one played position, without replaying the
// shots before; and it solves levels side by side in children the same way.
//
// Only for processes without threads of their own (headless runs): a child
// gets just the thread that forked it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace levelkit {

class ForkPool {
 public:
  // At most `width` children at a time (at least one).
  explicit ForkPool(int width);

  // Sends one line (no newline in it) from a child to the parent.
  using Send = std::function<void(const std::string& line)>;
  // Runs task(i, send) for i from 0 to count - 1, each in a child of its own,
  // and calls onLine(i, line) in this process for every line a child sends,
  // in the order it sent them. onEnd(i, ok) follows the child's last line; ok
  // is false when the child died or exited with an error. Returns when every
  // child has ended.
  void Run(size_t count, const std::function<void(size_t i, const Send& send)>& task,
           const std::function<void(size_t i, const std::string& line)>& onLine,
           const std::function<void(size_t i, bool ok)>& onEnd = {});

  // How many cores this process may use.
  static int Cores();

 private:
  int width_;
};

}  // namespace levelkit
