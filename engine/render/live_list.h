// The list of live components of one kind: components join in OnEnable and
// leave in OnDisable, so systems iterate only what can be drawn or simulated.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  void Add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
  }
  // Keeps the order of the rest: draw order and "first enabled" rules use it.
  void Remove(T* c) { items_.erase(std::remove(items_.begin(), items_.end(), c), items_.end()); }
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
