// A colour as four floats, straight (not premultiplied) alpha, each 0 to 1.
// Meshes, lights, particles and interface quads all tint with it.
#pragma once

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
