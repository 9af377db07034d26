#include "content/meshes/contact_shadow.h"

#include <cmath>
#include <map>
#include <mutex>

namespace content::meshes {

namespace {

constexpr int kSegments = 14;
// Darkness in the middle, and how far out it holds before fading.
constexpr float kCoreAlpha = 0.55f;
constexpr float kCore = 0.45f;
// Over the surface it lies on, so it neither fights it for depth nor hides.
constexpr float kLift = 0.006f;

Mesh ContactShadowMeshImpl(float radius) {
  MeshBuilder b("contact_shadow");
  const Vec3 up{0, 1, 0};
  uint32_t centre = b.AddVertex({0, kLift, 0}, up, {0, 0, 0, kCoreAlpha});
  // Three rings: the core, a half-dark middle, the clear edge, so the fall-off
  // reads as soft rather than as a cone.
  const float rings[3][2] = {{kCore, kCoreAlpha * 0.8f}, {0.75f, kCoreAlpha * 0.3f}, {1, 0}};
  for (const auto& ring : rings)
    for (int j = 0; j < kSegments; ++j) {
      float a = 2 * engine::kPi * j / kSegments;
      b.AddVertex({radius * ring[0] * std::cos(a), kLift, radius * ring[0] * std::sin(a)}, up,
                  {0, 0, 0, ring[1]});
    }
  // Counter-clockwise seen from above.
  for (int j = 0; j < kSegments; ++j) {
    uint32_t k = static_cast<uint32_t>((j + 1) % kSegments), i = static_cast<uint32_t>(j);
    b.AddTriangle(centre, 1 + i, 1 + k);
    for (uint32_t r = 0; r < 2; ++r) {
      uint32_t in = 1 + r * kSegments, out = in + kSegments;
      b.AddQuad(in + i, out + i, out + k, in + k);
    }
  }
  return b.Build();
}

}  // namespace

Mesh ContactShadowMesh(float radius) { return ContactShadowMeshImpl(radius); }

MeshPtr ContactShadow(float radius) {
  static std::mutex mutex;
  static std::map<long, MeshPtr> made;
  std::lock_guard<std::mutex> lock(mutex);
  MeshPtr& mesh = made[std::lround(radius * 1000)];
  if (!mesh) mesh = Share(ContactShadowMesh(radius));
  return mesh;
}

engine::MaterialPtr ContactShadowMaterial() {
  static const engine::MaterialPtr m = std::make_shared<const engine::Material>(
      engine::Material{.name = "contact_shadow",
                       .color = {0, 0, 0, 1},
                       .specular = 0,
                       .blend = engine::BlendMode::Transparent,
                       .unlit = true,
                       .castShadows = false,
                       .receiveShadows = false});
  return m;
}

}  // namespace content::meshes
