/*
 * Sweeps a radius and height profile around the Y axis into a mesh, and measures the volume it
 * encloses. The profile's segments first get 2D normals, blended across gentle corners and left
 * apart at creases; the sweep then turns those normals and the points through the same angles.
 * Segments do not share vertices, which is what lets a crease keep two normals at one position.
 * Direction matters: listing the profile from the top down would turn the normals inward and make
 * the volume negative.
 */
#include "content/meshes/lathe.h"

#include <cmath>
#include <stdexcept>

namespace content::meshes {

namespace {

// The segment direction turned a quarter to the right: straight up, (0, 1), gives (1, 0), away
// from the axis. A zero result marks a segment too short to have a direction, which
// ComputeProfileNormals looks for.
Vec2 SegmentNormal(Vec2 a, Vec2 b) {
  float dr = b.x - a.x, dy = b.y - a.y;
  float len = std::sqrt(dr * dr + dy * dy);
  if (len < 1e-7f) return {0, 0};
  return {dy / len, -dr / len};
}

Vec2 Normalized(Vec2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-7f ? Vec2{v.x / len, v.y / len} : Vec2{1, 0};
}

// Serves positions and normals alike: the radial part spreads over x and z, so a unit 2D normal
// stays unit length.
Vec3 Around(Vec2 p, float c, float s) { return {p.x * c, p.y, p.x * s}; }

}  // namespace

Profile& Profile::Point(float radius, float y) {
  points_.push_back({radius, y});
  return *this;
}

Profile& Profile::Curve(Vec2 control, Vec2 end, int steps) {
  Vec2 start = points_.empty() ? end : points_.back();
  // Starts at 1 because the start point is already in the profile. From (0,0) with control (2,0),
  // end (2,2) and 2 steps, this adds (1.5, 0.5) and then (2,2).
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps, u = 1 - t;
    points_.push_back(start * (u * u) + control * (2 * u * t) + end * (t * t));
  }
  return *this;
}

ProfileNormals ComputeProfileNormals(std::span<const Vec2> profile, float creaseDegrees) {
  // Guards the unsigned subtraction: an empty profile would otherwise wrap to a huge count.
  size_t count = profile.size() < 2 ? 0 : profile.size() - 1;
  std::vector<Vec2> own(count);
  for (size_t i = 0; i < count; ++i) own[i] = SegmentNormal(profile[i], profile[i + 1]);
  // A zero-length segment borrows a neighbour's direction.
  for (size_t i = 0; i < count; ++i)
    if (own[i].x == 0 && own[i].y == 0)
      own[i] = i > 0 ? own[i - 1] : (count > 1 ? own[1] : Vec2{1, 0});

  float cosCrease = std::cos(creaseDegrees * engine::kDeg2Rad);
  ProfileNormals out{own, own};
  for (size_t i = 1; i < count; ++i) {
    Vec2 a = own[i - 1], b = own[i];
    // Compares the segments' own normals, not blended ones, so smoothing at one corner cannot
    // affect the next. At a 35 degree limit the threshold is about 0.819: a 30 degree bend (0.866)
    // is smoothed, a 40 degree bend (0.766) stays hard.
    if (a.x * b.x + a.y * b.y >= cosCrease) {
      Vec2 smooth = Normalized(a + b);
      out.end[i - 1] = smooth;
      out.start[i] = smooth;
    }
  }
  return out;
}

Mesh Lathe(std::span<const Vec2> profile, const LatheOptions& options) {
  const std::string where = "Lathe(" + options.name + "): ";
  if (profile.size() < 2) throw std::invalid_argument(where + "a profile needs at least 2 points");
  if (options.segments < 3) throw std::invalid_argument(where + "at least 3 segments are needed");
  for (size_t i = 0; i < profile.size(); ++i)
    if (profile[i].x < 0 || !std::isfinite(profile[i].x) || !std::isfinite(profile[i].y))
      throw std::invalid_argument(where + "profile point " + std::to_string(i) +
                                  " has a bad radius");

  const int n = options.segments;
  ProfileNormals normals = ComputeProfileNormals(profile, options.creaseDegrees);

  MeshBuilder b(options.name);
  const Color col = options.color;
  for (size_t s = 0; s + 1 < profile.size(); ++s) {
    Vec2 lo = profile[s], hi = profile[s + 1];
    if (lo.x == hi.x && lo.y == hi.y) continue;
    uint32_t base = b.VertexCount();
    // The extra column at j = n repeats the first one's position, so the triangles below need no
    // wrap-around.
    for (int j = 0; j <= n; ++j) {
      float a = 2 * engine::kPi * j / n, c = std::cos(a), sn = std::sin(a);
      b.AddVertex(Around(lo, c, sn), Around(normals.start[s], c, sn), col);
      b.AddVertex(Around(hi, c, sn), Around(normals.end[s], c, sn), col);
    }
    for (int j = 0; j < n; ++j) {
      // Vertices alternate lo, hi per column: a0 and b0 are this column's pair, a1 and b1 the next
      // one's.
      uint32_t a0 = base + 2 * j, a1 = a0 + 2, b0 = a0 + 1, b1 = a0 + 3;
      // Skip the collapsed half of a quad at a pole.
      if (lo.x > 0) b.AddTriangle(a0, a1, b1);
      if (hi.x > 0) b.AddTriangle(a0, b1, b0);
    }
  }

  // The cap has its own ring of vertices, because sharing the wall's would bend the flat normal at
  // the rim.
  auto cap = [&](Vec2 p, bool top) {
    Vec3 nrm{0, top ? 1.0f : -1.0f, 0};
    uint32_t centre = b.AddVertex({0, p.y, 0}, nrm, col);
    uint32_t ring = b.VertexCount();
    for (int j = 0; j < n; ++j) {
      float a = 2 * engine::kPi * j / n, c = std::cos(a), sn = std::sin(a);
      b.AddVertex(Around(p, c, sn), nrm, col);
    }
    for (int j = 0; j < n; ++j) {
      uint32_t p0 = ring + j, p1 = ring + (j + 1) % n;
      if (top)
        b.AddTriangle(centre, p0, p1);
      else
        b.AddTriangle(centre, p1, p0);
    }
  };
  if (options.capBottom && profile.front().x > 0) cap(profile.front(), false);
  if (options.capTop && profile.back().x > 0) cap(profile.back(), true);
  return b.Build();
}

float LatheVolume(std::span<const Vec2> profile) {
  // Pappus per segment: each segment sweeps a frustum between its two heights.
  double v = 0;
  // A segment that runs downwards has negative h and subtracts its volume, which accounts for
  // hollows. A wall of radius 1 and height 2 adds 2 * pi.
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    double r0 = profile[i].x, r1 = profile[i + 1].x, h = profile[i + 1].y - profile[i].y;
    v += engine::kPi * h * (r0 * r0 + r0 * r1 + r1 * r1) / 3.0;
  }
  return static_cast<float>(v);
}

}  // namespace content::meshes
