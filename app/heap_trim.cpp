/*
 * Counts framesLeft_ down: set to 5, the fifth PostUpdate trims and later ones return at once.
 */
#include "app/heap_trim.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

void HeapTrim::PostUpdate(float /*dt*/) {
  if (framesLeft_ == 0 || --framesLeft_ > 0) return;
  if (release_) release_();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  ++trims_;
}

}  // namespace app
