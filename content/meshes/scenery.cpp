#include "content/meshes/scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "content/meshes/primitives.h"
#include "content/meshes/scenery_layouts.h"
#include "data/themes.h"

namespace content::meshes {

namespace {

float SmoothStep(float e0, float e1, float x) {
  float t = engine::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Grid lines from `from` to `to`: `fine` apart between `fineFrom` and
// `fineTo`, and about twice that outside, where the ground is far away.
std::vector<float> GridLines(float from, float to, float fineFrom, float fineTo, float fine) {
  std::vector<float> lines;
  auto span = [&](float a, float b, float step) {
    int cells = std::max(1, static_cast<int>(std::round((b - a) / step)));
    for (int i = 0; i < cells; ++i) lines.push_back(a + (b - a) * static_cast<float>(i) / cells);
  };
  span(from, fineFrom, fine * 2);
  span(fineFrom, fineTo, fine);
  span(fineTo, to, fine * 2);
  lines.push_back(to);
  return lines;
}

}  // namespace

Mesh Ground(const ThemePalette& palette, Rng& rng, float hills) {
  // 110 m across and 100 m deep, 2 m cells around the play space and the
  // view over it, twice that at the sides, far off and behind the sling.
  Mesh m = Grid(GridLines(-55, 55, -24, 24, 2), GridLines(-25, 75, -10, 40, 2));
  float phase[6];
  for (float& p : phase) p = rng.Range(0, 2 * engine::kPi);
  for (Vertex& v : m.vertices) {
    Vec3 p = v.position;
    // Distance outside the play space, so the ground stays flat under the play.
    float dx = std::max(0.0f, std::fabs(p.x) - kPlayHalfWidth - 2);
    float dz = std::max({0.0f, p.z - kPlayDepth - 2, -10 - p.z});
    float away = SmoothStep(0, 12, std::sqrt(dx * dx + dz * dz));
    float waves = std::sin(p.x * 0.13f + phase[0]) * std::cos(p.z * 0.11f + phase[1]) +
                  0.5f * std::sin(p.x * 0.31f + p.z * 0.23f + phase[2]);
    p.y = hills * away * (waves + 0.8f);
    float tone = 0.5f + 0.25f * std::sin(p.x * 0.7f + phase[3]) * std::sin(p.z * 0.6f + phase[4]) +
                 0.25f * std::sin(p.x * 0.21f - p.z * 0.17f + phase[5]);
    v.position = p;
    v.color = Shade(Mix(palette.ground, palette.groundAlt, engine::Clamp01(tone)),
                    0.92f + 0.12f * rng.Unit());
  }
  RecomputeSmoothNormals(m);
  m.name = "ground";
  m.ComputeBounds();
  return m;
}

Vec3 OutsidePlay(Rng& rng, float minX, float maxX, float minZ, float maxZ) {
  for (;;) {
    Vec3 p{rng.Range(minX, maxX), 0, rng.Range(minZ, maxZ)};
    if (std::fabs(p.x) > kPlayHalfWidth + 2 || p.z > kPlayDepth + 2) return p;
  }
}

namespace {

// The merge; `share` turns each merged mesh into the part's.
std::vector<ScenePart> Merge(std::span<const ScenePart> parts, MeshPtr (*share)(Mesh)) {
  std::vector<ScenePart> out;
  std::vector<MeshBuilder> builders;
  std::map<const engine::Material*, size_t> slot;
  std::vector<std::pair<size_t, size_t>> sizes;  // vertices, indices per material
  for (const ScenePart& part : parts) {
    auto [it, added] = slot.try_emplace(part.material.get(), out.size());
    if (added) {
      out.push_back({part.material ? part.material->name : part.name, nullptr, part.material,
                     Mat4::Identity()});
      builders.emplace_back(out.back().name);
      sizes.emplace_back(0, 0);
    }
    if (!part.mesh) continue;
    sizes[it->second].first += part.mesh->vertices.size();
    sizes[it->second].second += part.mesh->indices.size();
  }
  // Sized first, so the merged arrays are made once: grown by doubling and
  // then trimmed, a theme's scenery briefly took three times its size.
  for (size_t i = 0; i < sizes.size(); ++i) builders[i].Reserve(sizes[i].first, sizes[i].second);
  for (const ScenePart& part : parts)
    if (part.mesh) builders[slot.at(part.material.get())].Append(*part.mesh, part.transform);
  for (size_t i = 0; i < out.size(); ++i) out[i].mesh = share(builders[i].Build());
  return out;
}

// A mesh that frees its arrays once a renderer holds them.
MeshPtr ShareUntilUploaded(Mesh m) {
  auto mesh = std::make_shared<Mesh>(std::move(m));
  Mesh::FreeOnceUploaded(mesh);
  return mesh;
}

std::mutex sceneryMutex;
std::array<std::weak_ptr<const Scenery>, 3> sceneryBuilt;
std::shared_ptr<const Scenery> sceneryLast;  // kept between the theme's level builds

}  // namespace

std::vector<ScenePart> MergeByMaterial(std::span<const ScenePart> parts) {
  return Merge(parts, Share);
}

std::shared_ptr<const Scenery> BuildScenery(int theme) {
  if (!IsTheme(theme))
    throw std::out_of_range("BuildScenery: theme " + std::to_string(theme) + " is not " +
                            ThemeNumbersText());
  std::lock_guard<std::mutex> lock(sceneryMutex);
  std::shared_ptr<const Scenery> scenery = sceneryBuilt[static_cast<size_t>(theme)].lock();
  // Another theme's scenery goes first: with its objects gone, its megabytes
  // are free before the new one is made.
  if (sceneryLast && sceneryLast->theme != theme) sceneryLast.reset();
  if (!scenery) {
    SceneryDraft draft;
    Rng rng(0x5CE7E27u + theme);
    if (theme == 0) LayoutNoonGarden(draft, rng);
    if (theme == 1) LayoutDuskYard(draft, rng);
    if (theme == 2) LayoutNight(draft, rng);
    scenery =
        std::make_shared<const Scenery>(Scenery{theme, Merge(draft.parts, ShareUntilUploaded)});
    sceneryBuilt[static_cast<size_t>(theme)] = scenery;
  }
  sceneryLast = scenery;
  return scenery;
}

std::vector<ScenePart> BuildDressing(int theme, int level) {
  if (theme < 0 || theme > 2)
    throw std::out_of_range("BuildDressing: theme " + std::to_string(theme) + " is not 0, 1 or 2");
  SceneryDraft draft;
  Rng rng(0xD2E55ull * static_cast<uint64_t>(theme + 1) + 7919ull * static_cast<uint64_t>(level));
  if (theme == 0) DressNoonGarden(draft, rng, level);
  if (theme == 1) DressDuskYard(draft, rng, level);
  if (theme == 2) DressNight(draft, rng, level);
  return Merge(draft.parts, ShareUntilUploaded);
}

engine::Vec3 SunDirection(int theme, int level) {
  engine::Vec3 d = GetThemePalette(theme).sunDirection;
  // From 20 degrees one way on the first level to 20 the other way by the
  // twentieth, about the vertical.
  float t = static_cast<float>(std::clamp(level, 0, 19)) / 19.0f;
  return engine::Quat::AxisAngle({0, 1, 0}, -20 + 40 * t) * d;
}

void ForgetScenery() {
  std::lock_guard<std::mutex> lock(sceneryMutex);
  sceneryLast.reset();
  for (auto& built : sceneryBuilt) built.reset();
}

}  // namespace content::meshes
