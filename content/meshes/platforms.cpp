/*
 * Turns a platform kind and a size into a shared model holding a mesh, a material and collider
 * boxes. BuildPlatform checks the size, looks in a locked cache and, on a miss, seeds a random
 * generator and passes it to one of three builders. Each builder stacks bevelled boxes downwards
 * from y = 0 and draws one shade per box from that generator, so the order in which boxes are
 * added decides their tones.
 */
#include "content/meshes/platforms.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>

#include "content/meshes/platform_limits.h"
#include "content/meshes/primitives.h"
#include "engine/core/random.h"

namespace content::meshes {

using engine::Rng;

namespace {

// Indexed by the value of PlatformKind, so the order must match the enumerators; both name
// functions cast between the two.
constexpr std::array<std::string_view, 3> kNames = {"plank", "table", "pedestal"};

void AddBox(MeshBuilder& b, std::vector<ColliderBox>* colliders, Vec3 centre, Vec3 size,
            float bevel, Color c) {
  // Capped below half the shortest side so that bevels from opposite faces cannot meet: a side of
  // 0.02 m allows at most 0.009 m.
  float fit = std::min(bevel, 0.45f * std::min(size.x, std::min(size.y, size.z)));
  b.Append(Box(size, fit, c), Place(centre));
  // The collider is the full box, without the bevel.
  if (colliders) colliders->push_back({centre, size});
}

// Boards run across the view; each a slightly different shade with a thin gap.
PlatformModel Plank(Vec3 size, Rng& rng) {
  // One box collides for the whole plank; the gaps between boards exist only in the mesh.
  PlatformModel p{nullptr, PlankMaterial(), size, {{{0, -size.y / 2, 0}, size}}};
  MeshBuilder b("platform_plank");
  // A depth of 0.5 m gives 3.57, so 4 boards with a pitch of 0.125 m. Depths under 0.07 m round to
  // 0, and the max keeps one board and the division below valid.
  int boards = std::max(1, static_cast<int>(std::round(size.z / 0.14f)));
  float pitch = size.z / boards, gap = std::min(0.008f, pitch * 0.1f);
  for (int i = 0; i < boards; ++i) {
    // Gaps only between boards, so the outer boards meet the platform's edges.
    float z0 = -size.z / 2 + pitch * i + (i > 0 ? gap / 2 : 0);
    float z1 = -size.z / 2 + pitch * (i + 1) - (i + 1 < boards ? gap / 2 : 0);
    AddBox(b, nullptr, {0, -size.y / 2, (z0 + z1) / 2}, {size.x, size.y, z1 - z0}, 0.012f,
           Shade({1, 1, 1, 1}, rng.Range(0.88f, 1.0f)));
  }
  p.mesh = Share(b.Build());
  return p;
}

PlatformModel TableTop(Vec3 size, Rng& rng) {
  PlatformModel p{nullptr, PlankMaterial(), size, {}};
  MeshBuilder b("platform_table");
  // Both are capped by proportion, so a low or narrow table still has room for its legs.
  float top = std::min(0.08f, size.y * 0.3f),
        leg = std::min(0.09f, std::min(size.x, size.z) * 0.2f);
  AddBox(b, &p.colliders, {0, -top / 2, 0}, {size.x, top, size.z}, 0.015f, {1, 1, 1, 1});
  float legHeight = size.y - top;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      // Three quarters of a leg in from the edge leaves a quarter of its width as overhang: a 0.09
      // m leg stands 0.0225 m inside the top's side.
      Vec3 at{sx * (size.x / 2 - leg * 0.75f), -top - legHeight / 2,
              sz * (size.z / 2 - leg * 0.75f)};
      AddBox(b, &p.colliders, at, {leg, legHeight, leg}, 0.01f,
             Shade({1, 1, 1, 1}, rng.Range(0.78f, 0.85f)));
    }
  p.mesh = Share(b.Build());
  return p;
}

// A base slab, a shaft and a cap, the stones of slightly different tones.
PlatformModel Pedestal(Vec3 size, Rng& rng) {
  PlatformModel p{nullptr, StoneMaterial(), size, {}};
  MeshBuilder b("platform_pedestal");
  // Each takes at most a fifth of the height, so the shaft keeps at least three fifths: 0.5 m
  // splits into 0.1, 0.3 and 0.1.
  float cap = std::min(0.12f, size.y * 0.2f), base = std::min(0.14f, size.y * 0.2f);
  float shaft = size.y - cap - base;
  Vec3 inner{size.x * 0.72f, shaft, size.z * 0.72f};
  AddBox(b, &p.colliders, {0, -cap / 2, 0}, {size.x, cap, size.z}, 0.02f,
         Shade({1, 1, 1, 1}, rng.Range(0.95f, 1.05f)));
  AddBox(b, &p.colliders, {0, -cap - shaft / 2, 0}, inner, 0.03f,
         Shade({1, 1, 1, 1}, rng.Range(0.85f, 0.92f)));
  AddBox(b, &p.colliders, {0, -size.y + base / 2, 0}, {size.x * 0.9f, base, size.z * 0.9f}, 0.02f,
         Shade({1, 1, 1, 1}, rng.Range(0.9f, 1.0f)));
  p.mesh = Share(b.Build());
  return p;
}

}  // namespace

std::string_view PlatformKindName(PlatformKind kind) {
  // Throws std::out_of_range for a value outside the table.
  return kNames.at(static_cast<size_t>(kind));
}

std::optional<PlatformKind> ParsePlatformKind(std::string_view name) {
  // The match is exact, including case.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PlatformKind>(i);
  return std::nullopt;
}

std::shared_ptr<const PlatformModel> BuildPlatform(PlatformKind kind, Vec3 size) {
  // The comparison is negated so that NaN is refused too, before any side is rounded for the key.
  for (int i = 0; i < 3; ++i)
    if (!(size[i] >= kMinPlatformSide && size[i] <= kMaxPlatformSide))
      throw std::invalid_argument("BuildPlatform(" + std::string(PlatformKindName(kind)) +
                                  "): size " + "xyz"[i] + " = " + std::to_string(size[i]) +
                                  " m is outside 0.02 to 20 m");
  static std::mutex mutex;
  static std::map<std::tuple<int, long, long, long>, std::shared_ptr<const PlatformModel>> cache;
  // Sides of 1.0 and 1.0004 m both become 1000 and share a model, with the exact size of whichever
  // was built first.
  auto key = std::make_tuple(static_cast<int>(kind), std::lround(size.x * 1000),
                             std::lround(size.y * 1000), std::lround(size.z * 1000));
  // Held while building as well, so two threads asking for the same platform cannot both make it.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The tones depend only on the size, so equal platforms look alike.
  Rng rng(static_cast<uint64_t>(std::get<1>(key) * 73856093 ^ std::get<2>(key) * 19349663 ^
                                std::get<3>(key)));
  PlatformModel m = kind == PlatformKind::Plank   ? Plank(size, rng)
                    : kind == PlatformKind::Table ? TableTop(size, rng)
                                                  : Pedestal(size, rng);
  auto shared = std::make_shared<const PlatformModel>(std::move(m));
  cache.emplace(key, shared);
  return shared;
}

// Created on the first call and shared afterwards, so planks and tables hold the same instance.
engine::MaterialPtr PlankMaterial() {
  static const engine::MaterialPtr m = std::make_shared<const engine::Material>(engine::Material{
      .name = "plank", .color = Rgb(0x9A6A40), .shininess = 10, .specular = 0.08f});
  return m;
}

engine::MaterialPtr StoneMaterial() {
  static const engine::MaterialPtr m = std::make_shared<const engine::Material>(
      engine::Material{.name = "stone", .color = Rgb(0xA7A39A), .shininess = 8, .specular = 0.05f});
  return m;
}

}  // namespace content::meshes
