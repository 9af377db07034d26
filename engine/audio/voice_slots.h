// Slots for voices addressed by id: a slot index plus a generation, so an id
// goes stale when its slot is reused. Shared by the backends.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

template <class Voice>
class VoiceSlots {
 public:
  struct Slot {
    Voice voice;
    uint32_t generation = 1;
    bool busy = false;
  };

  // The slot behind `id`, or nullptr when the id is stale or unknown.
  Slot* Find(VoiceId id) {
    uint32_t index = static_cast<uint32_t>(id & 0xffffffffu);
    uint32_t generation = static_cast<uint32_t>(id >> 32);
    if (index == 0 || index > slots_.size()) return nullptr;
    Slot& s = slots_[index - 1];
    return s.busy && s.generation == generation ? &s : nullptr;
  }
  VoiceId IdOf(size_t index) const {
    return (static_cast<uint64_t>(slots_[index].generation) << 32) |
           static_cast<uint64_t>(index + 1);
  }
  // Marks a slot free; its current id goes stale.
  void Release(Slot& s) {
    s.busy = false;
    if (++s.generation == 0) s.generation = 1;
  }
  std::vector<Slot>& All() { return slots_; }
  const std::vector<Slot>& All() const { return slots_; }

 private:
  std::vector<Slot> slots_;
};

}  // namespace engine
