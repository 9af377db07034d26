/*
 * Builds basic solids and flat shapes as meshes, and the matrices that place them. Round shapes
 * are drawn as a Profile and turned by Lathe; boxes, discs, rings and grids go vertex by vertex
 * into a MeshBuilder, and IcoSphere refines a table of 20 triangles first. Faces made through
 * MeshBuilder wind counter-clockwise seen from the side their normal points to, in a left-handed
 * space. UvSphere and Capsule replace the normals that Lathe made with ones computed from the
 * shape itself. The boxes and Grid throw std::invalid_argument for dimensions that do not fit.
 */
#include "content/meshes/primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/meshes/lathe.h"

namespace content::meshes {

using engine::Cross;
using engine::Dot;
using engine::Normalize;

Mat4 Place(Vec3 position, float yawDegrees, Vec3 scale) {
  return Mat4::TRS(position, Quat::Euler(0, yawDegrees, 0), scale);
}

Mat4 PlaceRotated(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
  return Mat4::TRS(position, Quat::Euler(eulerDegrees), scale);
}

// Maps local +Y onto the direction of the segment and the local origin onto `from`. Lengths are
// kept, so the mesh must already be as long as the segment, as Tube makes it.
Mat4 AlongSegment(Vec3 from, Vec3 to) {
  Vec3 y = Normalize(to - from);
  if (LengthSquared(y) == 0) y = {0, 1, 0};
  // A helper nearly parallel to y would make the cross product almost vanish, hence X for steep
  // segments. Straight up, local x lands on -z and local z on +x, so do not rely on how the mesh
  // is turned about the segment.
  Vec3 helper = std::fabs(y.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 x = Normalize(Cross(y, helper));
  Vec3 z = Cross(x, y);  // keeps the frame's handedness (determinant +1)
  Mat4 m;
  m.m[0] = x.x;
  m.m[1] = x.y;
  m.m[2] = x.z;
  m.m[4] = y.x;
  m.m[5] = y.y;
  m.m[6] = y.z;
  m.m[8] = z.x;
  m.m[9] = z.y;
  m.m[10] = z.z;
  m.m[12] = from.x;
  m.m[13] = from.y;
  m.m[14] = from.z;
  return m;
}

namespace {

struct FaceFrame {
  Vec3 n, u;
  // With v = Cross(u, n), the corners (c-u-v, c+u-v, c+u+v, c-u+v) run
  // counter-clockwise seen from outside.
  Vec3 V() const { return Cross(u, n); }
};

const FaceFrame kFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}},
};

float Axis(Vec3 v, Vec3 axis) { return std::fabs(Dot(v, axis)); }

// A box with its edges cut at `bevel`: every face is inset by the bevel, and
// a strip along each edge and a triangle at each corner join the faces. A
// vertex keeps its face's normal, so the light blends across the cut and it
// reads as rounded: 44 triangles, where a rounded box of one step takes 108.
Mesh BevelledBox(Vec3 size, float bevel, Color color) {
  Vec3 h = size * 0.5f;
  if (bevel > std::min(h.x, std::min(h.y, h.z)) + 1e-6f)
    throw std::invalid_argument("Box: bevel " + std::to_string(bevel) +
                                " does not fit a box of size " + std::to_string(size.x) + " x " +
                                std::to_string(size.y) + " x " + std::to_string(size.z));
  MeshBuilder b("box");
  // One vertex per face and corner: face `axis`, on the corner whose signs
  // are the bits of `corner` (x is bit 2, y bit 1, z bit 0; set is +).
  auto sign = [](int corner, int axis) { return (corner >> (2 - axis)) & 1 ? 1.0f : -1.0f; };
  for (int axis = 0; axis < 3; ++axis)
    for (int corner = 0; corner < 8; ++corner) {
      Vec3 p, n;
      // On its own axis the vertex lies at the full half size; on the others it is pulled in by
      // the bevel. For a unit cube with bevel 0.1, axis 0 and corner 5 (binary 101) give (0.5,
      // -0.4, 0.4), stored at index 5.
      for (int i = 0; i < 3; ++i) p[i] = sign(corner, i) * (i == axis ? h[i] : h[i] - bevel);
      n[axis] = sign(corner, axis);
      b.AddVertex(p, n, color);
    }
  auto at = [](int axis, int corner) { return static_cast<uint32_t>(axis * 8 + corner); };
  const std::vector<Vertex>& v = b.Data().vertices;
  // Winds a convex polygon counter-clockwise seen from `outward` (in our
  // left-handed space the cross product of such a turn points inwards).
  auto polygon = [&](std::vector<uint32_t> ids, Vec3 outward) {
    Vec3 e =
        Cross(v[ids[1]].position - v[ids[0]].position, v[ids[2]].position - v[ids[0]].position);
    // Three ids are enough to tell the turn of a convex outline; they must go round it in order,
    // but either way will do.
    if (Dot(e, outward) > 0) std::reverse(ids.begin(), ids.end());
    for (size_t i = 1; i + 1 < ids.size(); ++i) b.AddTriangle(ids[0], ids[i], ids[i + 1]);
  };
  auto bit = [](int axis) { return 1 << (2 - axis); };
  for (int axis = 0; axis < 3; ++axis) {
    const int a = (axis + 1) % 3, c = (axis + 2) % 3;
    // `s` fixes the side; adding a, then a and c, then c alone walks round the face. For axis 0 on
    // the + side that is corners 4, 6, 7, 5.
    for (int s : {0, bit(axis)}) {
      Vec3 n;
      n[axis] = s ? 1.0f : -1.0f;
      polygon(
          {at(axis, s), at(axis, s | bit(a)), at(axis, s | bit(a) | bit(c)), at(axis, s | bit(c))},
          n);
    }
  }
  // An edge runs along `along`, between the faces of the other two axes.
  for (int along = 0; along < 3; ++along) {
    const int a = (along + 1) % 3, c = (along + 2) % 3;
    for (int s : {0, bit(a), bit(c), bit(a) | bit(c)}) {
      Vec3 out;
      out[a] = s & bit(a) ? 1.0f : -1.0f;
      out[c] = s & bit(c) ? 1.0f : -1.0f;
      // The strip joins the vertices that the two faces have at the same two corners: along x with
      // both other signs positive, ids 11, 15, 23, 19.
      polygon({at(a, s), at(a, s | bit(along)), at(c, s | bit(along)), at(c, s)}, out);
    }
  }
  // The three vertices that share a corner number close the gap where three strips meet.
  for (int corner = 0; corner < 8; ++corner)
    polygon({at(0, corner), at(1, corner), at(2, corner)},
            {sign(corner, 0), sign(corner, 1), sign(corner, 2)});
  return b.Build();
}

}  // namespace

Mesh Box(Vec3 size, float bevel, Color color) {
  if (bevel > 0) return BevelledBox(size, bevel, color);
  Vec3 h = size * 0.5f;
  MeshBuilder b("box");
  for (const FaceFrame& f : kFaces) {
    Vec3 c = f.n * Axis(h, f.n), u = f.u * Axis(h, f.u), v = f.V() * Axis(h, f.V());
    uint32_t i0 = b.AddVertex(c - u - v, f.n, color);
    b.AddVertex(c + u - v, f.n, color);
    b.AddVertex(c + u + v, f.n, color);
    b.AddVertex(c - u + v, f.n, color);
    b.AddQuad(i0, i0 + 1, i0 + 2, i0 + 3);
  }
  return b.Build();
}

Mesh RoundedBox(Vec3 size, float radius, int segments, Color color) {
  Vec3 h = size * 0.5f;
  float smallest = std::min(h.x, std::min(h.y, h.z));
  if (radius <= 0) return Box(size, 0, color);
  if (radius > smallest + 1e-6f || segments < 1)
    throw std::invalid_argument("RoundedBox: radius " + std::to_string(radius) +
                                " does not fit a box of smallest half side " +
                                std::to_string(smallest));
  // Grid lines along one face axis: the rounded band is spread by angle so the
  // quarter circle is even, then the flat middle.
  auto grid = [&](float half) {
    std::vector<float> g;
    for (int k = 0; k <= segments; ++k) {
      // Stepping the angle and taking its tangent makes the steps even once the point is pushed
      // onto the arc. Half 0.5, radius 0.1 and 2 segments give -0.5, -0.441, -0.4, then 0.4,
      // 0.441, 0.5.
      float phi = engine::kPi * 0.25f * (1 - static_cast<float>(k) / segments);
      g.push_back(-half + radius - radius * std::tan(phi));
    }
    for (int k = 0; k <= segments; ++k) {
      float phi = engine::kPi * 0.25f * static_cast<float>(k) / segments;
      g.push_back(half - radius + radius * std::tan(phi));
    }
    return g;
  };
  Vec3 inner = h - Vec3{radius, radius, radius};
  MeshBuilder b("rounded_box");
  for (const FaceFrame& f : kFaces) {
    std::vector<float> gu = grid(Axis(h, f.u)), gv = grid(Axis(h, f.V()));
    Vec3 c = f.n * Axis(h, f.n);
    uint32_t base = b.VertexCount();
    for (size_t j = 0; j < gv.size(); ++j)
      for (size_t i = 0; i < gu.size(); ++i) {
        Vec3 q = c + f.u * gu[i] + f.V() * gv[j];
        // The nearest point of the inner box is the centre of the rounding; going out from it by
        // the radius rounds edges and corners and leaves flat parts flat. With half sides of 0.5
        // and radius 0.1, q = (0.5, 0.5, 0.4) moves to (0.471, 0.471, 0.4).
        Vec3 clamped{std::clamp(q.x, -inner.x, inner.x), std::clamp(q.y, -inner.y, inner.y),
                     std::clamp(q.z, -inner.z, inner.z)};
        Vec3 n = Normalize(q - clamped);
        // A radius too small to change h in float arithmetic leaves q on the inner box, with no
        // direction; the face's normal stands in.
        if (LengthSquared(n) == 0) n = f.n;
        b.AddVertex(clamped + n * radius, n, color);
      }
    uint32_t w = static_cast<uint32_t>(gu.size());
    for (uint32_t j = 0; j + 1 < gv.size(); ++j)
      for (uint32_t i = 0; i + 1 < w; ++i) {
        uint32_t a = base + j * w + i;
        b.AddQuad(a, a + 1, a + w + 1, a + w);
      }
  }
  return b.Build();
}

Mesh UvSphere(float radius, int rings, int segments, Color color) {
  Profile p;
  for (int i = 0; i <= rings; ++i) {
    float phi = engine::kPi * i / rings;
    // The poles are set to exactly 0 because the sine of a float pi is not quite 0 and would put
    // the last point off the axis.
    p.Point(i == 0 || i == rings ? 0.0f : radius * std::sin(phi), -radius * std::cos(phi));
  }
  Mesh m = Lathe(p, {.segments = segments, .creaseDegrees = 180, .color = color, .name = "sphere"});
  for (Vertex& v : m.vertices) v.normal = Normalize(v.position);
  return m;
}

// Starts from the 12 corners of an icosahedron. Each round splits every triangle in four, so the
// count goes 20, 80, 320.
Mesh IcoSphere(float radius, int subdivisions, Color color) {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vec3> pts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vec3& p : pts) p = Normalize(p);
  std::vector<uint32_t> tri = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                               4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                               6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
  for (int s = 0; s < subdivisions; ++s) {
    // Two triangles may name their common edge in either order, so the key is the sorted pair;
    // both then share one midpoint instead of adding it twice.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mids;
    auto mid = [&](uint32_t a, uint32_t b) {
      auto key = std::minmax(a, b);
      auto it = mids.find(key);
      if (it != mids.end()) return it->second;
      pts.push_back(Normalize(pts[a] + pts[b]));
      return mids[key] = static_cast<uint32_t>(pts.size() - 1);
    };
    std::vector<uint32_t> next;
    for (size_t i = 0; i < tri.size(); i += 3) {
      uint32_t a = tri[i], b = tri[i + 1], c = tri[i + 2];
      uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    tri = std::move(next);
  }
  MeshBuilder b("icosphere");
  // The points have unit length, so each one is its own normal.
  for (const Vec3& p : pts) b.AddVertex(p * radius, p, color);
  for (size_t i = 0; i < tri.size(); i += 3) {
    uint32_t a = tri[i], c1 = tri[i + 1], c2 = tri[i + 2];
    // The table above is in another winding convention; fix each face outward.
    if (Dot(FaceNormal(pts[a], pts[c1], pts[c2]), pts[a] + pts[c1] + pts[c2]) < 0)
      std::swap(c1, c2);
    b.AddTriangle(a, c1, c2);
  }
  return b.Build();
}

Mesh Cylinder(float radius, float height, int segments, Color color) {
  Profile p;
  p.Point(radius, -height / 2).Point(radius, height / 2);
  return Lathe(p, {.segments = segments, .color = color, .name = "cylinder"});
}

Mesh Cone(float radius, float height, int segments, Color color) {
  Profile p;
  p.Point(radius, -height / 2).Point(0, height / 2);
  return Lathe(p, {.segments = segments, .color = color, .name = "cone"});
}

Mesh Capsule(float radius, float height, int segments, Color color) {
  // Half the straight part, not below 0: with radius 0.1 a height of 0.5 gives 0.15, while a
  // height under 0.2 gives a sphere 0.2 tall.
  float straight = std::max(0.0f, height / 2 - radius);
  Profile p;
  const int quarter = std::max(2, segments / 4);
  for (int i = 0; i <= quarter; ++i) {
    float phi = engine::kPi * 0.5f * i / quarter;
    p.Point(i == 0 ? 0.0f : radius * std::sin(phi), -straight - radius * std::cos(phi));
  }
  for (int i = 0; i <= quarter; ++i) {
    float phi = engine::kPi * 0.5f * i / quarter;
    p.Point(i == quarter ? 0.0f : radius * std::cos(phi), straight + radius * std::sin(phi));
  }
  Mesh m =
      Lathe(p, {.segments = segments, .creaseDegrees = 180, .color = color, .name = "capsule"});
  // The normal points away from the nearest point of the axis between the two cap centres, so it
  // is level on the wall and radial on the caps.
  for (Vertex& v : m.vertices)
    v.normal = Normalize(v.position - Vec3{0, std::clamp(v.position.y, -straight, straight), 0});
  return m;
}

Mesh Tube(Vec3 from, Vec3 to, float r0, float r1, int segments, Color color) {
  Profile p;
  p.Point(r0, 0).Point(r1, Distance(from, to));
  return Transformed(Lathe(p, {.segments = segments, .color = color, .name = "tube"}),
                     AlongSegment(from, to));
}

Mesh Disc(float radius, int segments, Color color) {
  MeshBuilder b("disc");
  uint32_t centre = b.AddVertex({}, {0, 0, -1}, color);
  for (int j = 0; j < segments; ++j) {
    float a = 2 * engine::kPi * j / segments, c = std::cos(a), s = std::sin(a);
    b.AddVertex({radius * c, radius * s, 0}, {0, 0, -1}, color);
  }
  // The modulo joins the last rim vertex to the first: with 4 segments the last triangle is 0, 4,
  // 1.
  for (int j = 0; j < segments; ++j) b.AddTriangle(centre, 1 + j, 1 + (j + 1) % segments);
  return b.Build();
}

Mesh Ring(float innerRadius, float outerRadius, int segments, Color color) {
  MeshBuilder b("ring");
  for (int j = 0; j < segments; ++j) {
    float a = 2 * engine::kPi * j / segments, c = std::cos(a), s = std::sin(a);
    b.AddVertex({innerRadius * c, innerRadius * s, 0}, {0, 0, -1}, color);
    b.AddVertex({outerRadius * c, outerRadius * s, 0}, {0, 0, -1}, color);
  }
  for (int j = 0; j < segments; ++j) {
    // Inner vertices have even indices and outer ones odd; with 4 segments the last quad is 6, 7,
    // 1, 0.
    uint32_t i0 = 2 * j, o0 = i0 + 1, i1 = 2 * ((j + 1) % segments), o1 = i1 + 1;
    b.AddQuad(i0, o0, o1, i1);
  }
  return b.Build();
}

Mesh Grid(std::span<const float> xs, std::span<const float> zs, Color color) {
  auto check = [](std::span<const float> lines, const char* axis) {
    bool rising = lines.size() >= 2;
    // Stops at the first line that does not rise. Equal neighbours fail, and so does NaN, since a
    // comparison with it is false.
    for (size_t i = 1; rising && i < lines.size(); ++i) rising = lines[i] > lines[i - 1];
    if (!rising)
      throw std::invalid_argument(std::string("Grid: the lines along ") + axis +
                                  " must be at least two, increasing");
  };
  check(xs, "x");
  check(zs, "z");
  MeshBuilder b("grid");
  for (float z : zs)
    for (float x : xs) b.AddVertex({x, 0, z}, {0, 1, 0}, color);
  const uint32_t w = static_cast<uint32_t>(xs.size());
  for (uint32_t k = 0; k + 1 < zs.size(); ++k)
    for (uint32_t i = 0; i + 1 < w; ++i) {
      // Rows run along x, one per z. With 3 x lines, a = 1 makes the quad 1, 2, 5, 4.
      uint32_t a = k * w + i;
      b.AddQuad(a, a + 1, a + w + 1, a + w);
    }
  return b.Build();
}

}  // namespace content::meshes
