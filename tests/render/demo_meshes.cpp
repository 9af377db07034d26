/*
 * Builds meshes in memory: profiles turned about the y axis, boxes and a faceted ground, with a
 * bottle outline to feed the first. The builders append vertices with position, normal and colour,
 * then hand index triples and an outward direction to one shared helper, which settles the
 * winding. That helper reads positions by index, so vertices must go in before the triangles that
 * use them. Bounds are computed last, over the finished vertices.
 */
#include "demo_meshes.h"

#include <cmath>
#include <memory>

namespace demo {

using namespace engine;

namespace {

// Adds a triangle so that it faces `outward`: visible (counter-clockwise on
// screen) from that side. In our left-handed frame that means the usual cross
// product of its edges points inwards.
void AddFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  // Edges along +x and +y, for example, have the cross product +z. If outward is -z the order
  // stays; if it is +z, b and c change places.
  if (Dot(Cross(pb - pa, pc - pa), outward) > 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

Vec2 SegmentNormal(Vec2 a, Vec2 b) {
  // A quarter turn of the direction: a wall going up, (0, 1), gives (1, 0), away from the axis,
  // which is why the profile must run bottom to top. Two equal points give a zero normal.
  Vec2 t = b - a;
  float len = std::sqrt(t.x * t.x + t.y * t.y);
  return len > 0 ? Vec2{t.y / len, -t.x / len} : Vec2{};
}

}  // namespace

MeshPtr LatheMesh(const std::string& name, const std::vector<Vec2>& profile, int segments,
                  Color color, float fromDeg, float toDeg) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  size_t n = profile.size();
  std::vector<Vec2> segNormal(n > 1 ? n - 1 : 0);
  for (size_t j = 0; j + 1 < n; ++j) segNormal[j] = SegmentNormal(profile[j], profile[j + 1]);
  // Smooth across a joint, crisp where the profile turns sharply (the base).
  auto jointNormal = [&](size_t j, size_t other) {
    // For j = 0 the caller's j - 1 wraps to the largest size_t, so this one test covers the
    // missing neighbour at both ends.
    if (other >= segNormal.size()) return segNormal[j];
    Vec2 a = segNormal[j], b = segNormal[other];
    // Below 0.7, a turn of more than about 45 degrees, each side keeps its own normal. The zero
    // normal of a repeated point gives 0 here and so makes the crease.
    if (a.x * b.x + a.y * b.y < 0.7f) return a;
    Vec2 sum = a + b;
    float len = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    return sum * (1 / len);
  };
  for (size_t j = 0; j + 1 < n; ++j) {
    if (profile[j] == profile[j + 1]) continue;
    Vec2 n0 = jointNormal(j, j - 1), n1 = jointNormal(j, j + 1);
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    for (int s = 0; s <= segments; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(segments);
      float a = (fromDeg + (toDeg - fromDeg) * t) * kDeg2Rad;
      float c = std::cos(a), sn = std::sin(a);
      for (int e = 0; e < 2; ++e) {
        Vec2 p = profile[j + e], nn = e ? n1 : n0;
        m->vertices.push_back(
            {{p.x * c, p.y, p.x * sn}, Normalize(Vec3{nn.x * c, nn.y, nn.x * sn}), color});
      }
    }
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(s) * 2, b = a + 2;
      Vec3 out = m->vertices[a].normal + m->vertices[b + 1].normal;
      // At radius 0 the ring shrinks to a point and this triangle would have no area, so a segment
      // that touches the axis gets one triangle per step.
      if (profile[j].x > 0) AddFacing(*m, a, b, b + 1, out);
      if (profile[j + 1].x > 0) AddFacing(*m, a, b + 1, a + 1, out);
    }
  }
  m->ComputeBounds();
  return m;
}

MeshPtr BoxMesh(const std::string& name, Vec3 size, Color color) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n{};
      n[axis] = sign;
      Vec3 u{}, v{};
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      uint32_t base = static_cast<uint32_t>(m->vertices.size());
      for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        Vec3 p = Scale(n + u * k.x + v * k.y, h);
        m->vertices.push_back({p, n, color});
      }
      AddFacing(*m, base, base + 1, base + 2, n);
      AddFacing(*m, base, base + 2, base + 3, n);
    }
  m->ComputeBounds();
  return m;
}

MeshPtr GroundMesh(const std::string& name, float size, int cells, Color color, unsigned seed) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  auto hash = [seed](int x, int z) {
    unsigned h =
        (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(z) * 19349663u) ^ seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
  };
  float step = size / static_cast<float>(cells);
  const int middle = cells / 2;  // the cell at the origin
  auto height = [&](int x, int z) {
    float fx = static_cast<float>(x - middle) * step, fz = static_cast<float>(z - middle) * step;
    float r = std::sqrt(fx * fx + fz * fz);
    // Flat where the game happens, rolling further out.
    float roll = std::sin(fx * 0.21f) * std::cos(fz * 0.17f) * 0.9f + hash(x, z) * 0.35f;
    // Zero within 9 units of the origin, half at 15, and full from 21 on.
    return roll * Clamp01((r - 9) / 12);
  };
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      Vec3 p[4];
      int corner[4][2] = {{x, z}, {x + 1, z}, {x + 1, z + 1}, {x, z + 1}};
      // Corner heights depend on grid indices and not on the cell, so neighbouring cells agree on
      // a shared corner and no gap opens.
      for (int k = 0; k < 4; ++k)
        p[k] = {static_cast<float>(corner[k][0] - middle) * step,
                height(corner[k][0], corner[k][1]),
                static_cast<float>(corner[k][1] - middle) * step};
      for (int tri = 0; tri < 2; ++tri) {
        Vec3 a = p[0], b = p[tri == 0 ? 1 : 2], c = p[tri == 0 ? 2 : 3];
        Vec3 n = Normalize(Cross(c - a, b - a));
        if (n.y < 0) n = -n;
        float shade = 0.93f + 0.12f * hash(x * 2 + tri, z + 7);
        Color col{color.r * shade, color.g * shade, color.b * shade, 1};
        uint32_t base = static_cast<uint32_t>(m->vertices.size());
        // Triangles share no vertices, so each keeps its one normal and shade and looks flat.
        for (Vec3 q : {a, b, c}) m->vertices.push_back({q, n, col});
        AddFacing(*m, base, base + 1, base + 2, n);
      }
    }
  m->ComputeBounds();
  return m;
}

std::vector<Vec2> BottleProfile(float k) {
  // Both ends lie at radius 0, which closes the turned surface below and above.
  std::vector<Vec2> p = {{0, 0},         {0.2f, 0},      {0.25f, 0.03f},  {0.27f, 0.12f},
                         {0.27f, 0.62f}, {0.25f, 0.72f}, {0.18f, 0.82f},  {0.1f, 0.92f},
                         {0.085f, 1.0f}, {0.085f, 1.1f}, {0.105f, 1.11f}, {0.105f, 1.17f},
                         {0.07f, 1.19f}, {0, 1.19f}};
  for (Vec2& v : p) v = v * k;
  return p;
}

}  // namespace demo
