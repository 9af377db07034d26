// A typed event: handlers subscribe under an owner and leave with it, so an
// owner that goes away takes all of its handlers along in one call.
// Raising calls a copy of the list, so a handler may unsubscribe.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  void Subscribe(const void* owner, Handler handler) {
    handlers_.emplace_back(owner, std::move(handler));
  }
  void Unsubscribe(const void* owner) {
    std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
  }
  size_t Subscribers() const { return handlers_.size(); }
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (const auto& [owner, handler] : copy) handler(args...);
  }

 private:
  std::vector<std::pair<const void*, Handler>> handlers_;
};

}  // namespace engine
