// The sides a platform's mesh can be built with, in metres: the level
// loader refuses a file past them, so that no file it takes can stop the
// builder. A header of constants only, which the loader includes without
// linking the meshes.
#pragma once

namespace content::meshes {

inline constexpr float kMinPlatformSide = 0.02f;
inline constexpr float kMaxPlatformSide = 20.0f;

}  // namespace content::meshes
