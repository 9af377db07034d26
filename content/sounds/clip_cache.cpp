/*
 * Raises a per-thread flag while a maker runs, so Cached bypasses its stored clips.
 */
#include "content/sounds/clip_cache.h"

#include "content/sounds/sounds.h"

namespace content::sounds {

namespace {
thread_local bool g_afresh = false;
}  // namespace

bool MakingAfresh() { return g_afresh; }

engine::ClipPtr Afresh(const std::function<engine::ClipPtr()>& make) {
  const bool outer = g_afresh;
  g_afresh = true;
  // Restores the flag even if make throws; after a nested call it stays true.
  struct Restore {
    bool was;
    ~Restore() { g_afresh = was; }
  } restore{outer};
  return make();
}

}  // namespace content::sounds
