#include "engine/ui/bitmap_ops.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint32_t g_revision = 1;

// A copy of the pixels alone, to derive another image from.
BitmapPtr PixelCopy(const Bitmap& source) {
  source.EnsurePixels();
  auto out = std::make_shared<Bitmap>();
  out->width = source.width;
  out->height = source.height;
  out->channels = source.channels;
  out->rgba = source.rgba;
  return out;
}

}  // namespace

Color Greyed(Color c) {
  float lum = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
  float g = 0.18f + lum * 0.72f;
  return {g, g, g, c.a};
}

BitmapPtr GreyedCopy(const Bitmap& source) {
  auto out = PixelCopy(source);
  // Alpha over white has no colour to grey; whoever draws it greys its tint.
  for (size_t i = 0; out->channels == 4 && i + 3 < out->rgba.size(); i += 4) {
    Color c{out->rgba[i] / 255.0f, out->rgba[i + 1] / 255.0f, out->rgba[i + 2] / 255.0f, 1};
    Color g = Greyed(c);
    auto v = static_cast<uint8_t>(std::lround(Clamp01(g.r) * 255));
    out->rgba[i] = out->rgba[i + 1] = out->rgba[i + 2] = v;
  }
  out->revision = ++g_revision;
  return out;
}

BitmapPtr RadialMasked(const Bitmap& source, float amount) {
  auto out = PixelCopy(source);
  out->revision = ++g_revision;
  if (amount >= 1) return out;
  float fill = std::max(0.0f, amount) * 2 * kPi;
  float cf = std::cos(fill), sf = std::sin(fill);
  float cx = source.width * 0.5f, cy = source.height * 0.5f;
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Distances to the two edges of the swept wedge: the twelve o'clock
      // line and the line at the fill angle. A wedge up to half a turn is
      // their intersection, a bigger one their union.
      float s0 = dx;
      float sF = -(dx * cf + dy * sf);
      float d = fill <= kPi ? std::min(s0, sF) : std::max(s0, sF);
      float cover = amount <= 0 ? 0 : Clamp01(d + 0.5f);
      size_t i =
          (static_cast<size_t>(y) * source.width + x) * source.channels + (source.channels - 1);
      out->rgba[i] = static_cast<uint8_t>(std::lround(out->rgba[i] * cover));
    }
  }
  return out;
}

const Bitmap* GreyedCache::Get(const BitmapPtr& source) {
  Entry& e = entries_[source.get()];
  if (!e.copy || e.source.lock() != source || e.revision != source->revision) {
    e.source = source;
    e.revision = source->revision;
    e.copy = GreyedCopy(*source);
  }
  return e.copy.get();
}

void GreyedCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.source.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace engine
