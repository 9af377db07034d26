// Derived bitmaps the interface makes on the CPU, so that any renderer that
// can draw a tinted quad draws them: greyed copies for disabled buttons and
// radially masked copies for clock-style fills.
#pragma once

#include <map>
#include <memory>

#include "engine/render/ui_draw_list.h"

namespace engine {

// The colour of something disabled: no hue, flatter, as opaque as before
// (greyed, not hidden).
Color Greyed(Color c);
// A copy with every pixel greyed as Greyed() does.
BitmapPtr GreyedCopy(const Bitmap& source);

// A copy whose alpha keeps only the part swept clockwise from twelve
// o'clock through `amount` (0..1) of a full turn, with an anti-aliased edge.
BitmapPtr RadialMasked(const Bitmap& source, float amount);

// Greyed copies of live bitmaps, remade when the source's revision changes
// and dropped once the source is gone.
class GreyedCache {
 public:
  const Bitmap* Get(const BitmapPtr& source);
  void Prune();  // forgets copies of bitmaps nobody holds any more
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Bitmap> source;
    uint32_t revision = 0;
    BitmapPtr copy;
  };
  std::map<const Bitmap*, Entry> entries_;
};

}  // namespace engine
