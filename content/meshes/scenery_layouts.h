// Inside the scenery builder: the draft each theme's layout fills in.
#pragma once

#include <string>
#include <vector>

#include "content/meshes/palettes.h"
#include "content/meshes/scenery.h"
#include "engine/core/random.h"

namespace content::meshes {

using engine::Rng;

struct SceneryDraft {
  std::vector<ScenePart> parts;
  void Add(std::string name, Mesh mesh, engine::MaterialPtr material,
           const Mat4& transform = Mat4::Identity()) {
    parts.push_back({std::move(name), Share(std::move(mesh)), std::move(material), transform});
  }
};

// Rolling ground in the theme's two tones, flat over the play space.
Mesh Ground(const ThemePalette& palette, Rng& rng, float hills);
// A random spot in the ring of the world outside the play space, for props.
Vec3 OutsidePlay(Rng& rng, float minX, float maxX, float minZ, float maxZ);

// What stays for the whole theme: ground, fences and walls, the horizon.
void LayoutNoonGarden(SceneryDraft& draft, Rng& rng);
void LayoutDuskYard(SceneryDraft& draft, Rng& rng);
void LayoutNight(SceneryDraft& draft, Rng& rng);
// The props near the play space, laid out anew for each level.
void DressNoonGarden(SceneryDraft& draft, Rng& rng, int level);
void DressDuskYard(SceneryDraft& draft, Rng& rng, int level);
void DressNight(SceneryDraft& draft, Rng& rng, int level);

}  // namespace content::meshes
