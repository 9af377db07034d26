/*
 * Plain functions that turn scene data into culling results, a shadow matrix and vertex data, with
 * no state kept between calls. WorldSphere makes the spheres that SphereVisible tests and
 * FitShadowCamera can take as casters; a negative radius passes through both as "extent unknown".
 * The two Append functions add to the end of the caller's vectors and never clear them, so several
 * ribbons or emitters can share one buffer.
 */
#include "engine/render/scene_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

Sphere WorldSphere(const Mesh& mesh, const Mat4& world) {
  Vec3 extent = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
  // A flat mesh still passes; only a box with no size on every axis gets the default radius of -1.
  if (LengthSquared(extent) <= 0) return {};  // bounds never computed
  Vec3 center = world.TransformPoint((mesh.boundsMin + mesh.boundsMax) * 0.5f);
  // The largest axis scale is applied to the whole radius, so the sphere still encloses a mesh
  // stretched unevenly. Half extents (1, 1, 1) under scale (1, 2, 1) give 1.73 * 2 = 3.46.
  float sx = Length(world.TransformDir({1, 0, 0}));
  float sy = Length(world.TransformDir({0, 1, 0}));
  float sz = Length(world.TransformDir({0, 0, 1}));
  return {center, Length(extent) * std::max({sx, sy, sz})};
}

bool SphereVisible(const Mat4& m, const Sphere& s) {
  if (s.radius < 0) return true;
  // Planes of the clip volume from the rows of the matrix (Gribb and Hartmann).
  auto row = [&m](int r) {
    return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
  };
  auto r3 = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    auto ra = row(axis);
    // Sign +1 gives the plane axis >= -w, sign -1 the plane axis <= w.
    for (float sign : {1.0f, -1.0f}) {
      float a = r3[0] + sign * ra[0], b = r3[1] + sign * ra[1], c = r3[2] + sign * ra[2];
      float d = r3[3] + sign * ra[3];
      float len = std::sqrt(a * a + b * b + c * c);
      if (len <= 0) continue;
      // Dividing by len makes this a true distance: with radius 2, -3 is outside and -1 still
      // touches. A sphere near a corner may pass all six planes while unseen, which costs a draw
      // but loses nothing.
      if ((a * s.center.x + b * s.center.y + c * s.center.z + d) / len < -s.radius) return false;
    }
  }
  return true;
}

Mat4 FitShadowCamera(const ViewInfo& view, const LightInfo& light,
                     const std::vector<Sphere>& casters, int mapSize) {
  // Bounding sphere of the camera's frustum slice that gets shadows.
  float nearD = view.nearClip;
  // The slice stays at least 0.5 deep, even with a shadow distance of 0.
  float farD = std::max(nearD + 0.5f, std::min(view.farClip, light.shadowDistance));
  float tanY = std::tan(view.fieldOfView * kDeg2Rad * 0.5f);
  float tanX = tanY * view.aspect;
  Mat4 camToWorld = Inverse(view.view);
  Vec3 corners[8];
  int n = 0;
  for (float d : {nearD, farD})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[n++] = camToWorld.TransformPoint({sx * tanX * d, sy * tanY * d, d});
  Vec3 center{};
  for (Vec3 c : corners) center += c * (1.0f / 8);
  float radius = 0;
  for (Vec3 c : corners) radius = std::max(radius, Distance(c, center));
  // Rounds up, so the corners stay inside: 7.1 becomes 7.25.
  radius = std::ceil(radius * 4) / 4;  // a steady size keeps the texel grid steady

  Vec3 dir = Normalize(light.direction);
  // An up vector nearly parallel to the light would leave LookAt without a sideways axis.
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  Mat4 lightView = Mat4::LookAt({0, 0, 0}, dir, up);
  Vec3 c = lightView.TransformPoint(center);
  float texel = 2 * radius / static_cast<float>(mapSize);
  // Moves the centre in whole texels: radius 8 on a 1024 map gives steps of 0.015625.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Casters up-light of the slice still throw shadows into it.
  float zNear = c.z - radius, zFar = c.z + radius;
  for (const Sphere& s : casters) {
    if (s.radius < 0) continue;
    Vec3 p = lightView.TransformPoint(s.center);
    if (std::fabs(p.x - c.x) > radius + s.radius || std::fabs(p.y - c.y) > radius + s.radius)
      continue;
    // Only the near plane moves; a caster beyond the far plane cannot shadow the slice.
    zNear = std::min(zNear, p.z - s.radius);
  }
  Mat4 proj =
      Mat4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, zNear - 0.5f, zFar);
  return proj * lightView;
}

void AppendRibbon(const std::vector<Vec3>& points, float width, Color color, Vec3 eye,
                  std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
  size_t count = points.size();
  if (count < 2) return;
  uint32_t base = static_cast<uint32_t>(vertices.size());
  float half = width * 0.5f;
  for (size_t i = 0; i < count; ++i) {
    // Tangent averaged over the neighbouring segments keeps the joints closed.
    Vec3 prev = points[i > 0 ? i - 1 : i];
    Vec3 next = points[i + 1 < count ? i + 1 : i];
    Vec3 tangent = Normalize(next - prev);
    Vec3 toEye = Normalize(eye - points[i]);
    Vec3 side = Normalize(Cross(tangent, toEye));
    // With no side direction both vertices would fall on one point.
    if (LengthSquared(side) == 0) side = {1, 0, 0};
    vertices.push_back({points[i] - side * half, toEye, color});
    vertices.push_back({points[i] + side * half, toEye, color});
  }
  for (uint32_t i = 0; i + 1 < count; ++i) {
    // Point i owns vertices 2i and 2i + 1 after base: base 10 and i = 1 give triangles 12, 13, 14
    // and 14, 13, 15.
    uint32_t a = base + i * 2;
    // The renderer draws ribbons without culling: they have no back.
    indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
}

void AppendParticles(const ParticleEmitter& e, std::vector<ParticleInstance>& out) {
  // Additive particles get alpha 0, so a premultiplied "over" blend keeps the whole background and
  // adds their colour to it.
  bool additive = e.blend == ParticleBlend::Additive;
  float look = e.look == ParticleLook::Disc ? 1.0f : 0.0f;
  for (const Particle& p : e.Particles()) {
    float t = Clamp01(p.age / p.lifetime);
    Color c{Lerp(e.startColor.r, e.endColor.r, t), Lerp(e.startColor.g, e.endColor.g, t),
            Lerp(e.startColor.b, e.endColor.b, t), Lerp(e.startColor.a, e.endColor.a, t)};
    // Premultiplied: one blend state serves alpha and additive particles.
    Color pm{c.r * c.a, c.g * c.a, c.b * c.a, additive ? 0.0f : c.a};
    out.push_back({p.position, Lerp(e.startSize, e.endSize, t) * p.sizeScale, pm, look});
  }
}

}  // namespace engine
