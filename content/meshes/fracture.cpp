/*
 * Turns a 2D profile into closed convex solids and cuts them into shards. Break heights become
 * slightly tilted planes, the stretch between two breaks is revolved from its convex outline and
 * clipped by those planes, and the resulting volumes decide how many seeds a slice receives.
 * Clipping a copy of the slice halfway between a seed and its rivals leaves that seed's shard.
 * Planes must exist before slices, and volumes before seeds. One random generator runs through
 * planes and seeds, so adding or moving a draw changes what follows.
 */
#include "content/meshes/fracture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/meshes/lathe.h"
#include "engine/core/random.h"

namespace content::meshes {

using engine::Rng;

using engine::Dot;
using engine::Normalize;

namespace {

// Equals the default crease angle in LatheOptions, so shards split their shading at the same
// corner angles as a mesh lathed with that default.
constexpr float kCreaseDegrees = 35;

// Positive when o, a, b turn left, negative when they turn right, zero when they lie on one line.
// Hull2D relies on that sign to drop points.
float Cross2(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The region between the profile and the axis, cut to the strip y0..y1.
std::vector<Vec2> ProfileRegion(std::span<const Vec2> profile, float y0, float y1) {
  std::vector<Vec2> poly;
  // The two axis points close the open profile into a polygon. Where the profile already ends on
  // the axis they only repeat a point, which Hull2D discards.
  poly.push_back({0, profile.front().y});
  poly.insert(poly.end(), profile.begin(), profile.end());
  poly.push_back({0, profile.back().y});
  // One Sutherland-Hodgman pass against a horizontal line; da and db are signed distances,
  // positive on the kept side. A corner exactly on the line is kept by the first test, and the
  // strict signs in the second stop it being added again. For an edge from y = 0 to 4 cut at 1, da
  // = -1 and db = 3 give the fraction 0.25.
  auto clip = [](const std::vector<Vec2>& in, float y, bool keepAbove) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < in.size(); ++i) {
      Vec2 a = in[i], b = in[(i + 1) % in.size()];
      float da = keepAbove ? a.y - y : y - a.y, db = keepAbove ? b.y - y : y - b.y;
      if (da >= 0) out.push_back(a);
      if ((da > 0 && db < 0) || (da < 0 && db > 0))
        out.push_back({a.x + (b.x - a.x) * da / (da - db), y});
    }
    return out;
  };
  return clip(clip(poly, y0, true), y1, false);
}

// Andrew's monotone chain; counter-clockwise in the (radius, height) plane,
// starting at the lowest point on the axis.
std::vector<Vec2> Hull2D(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<Vec2> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross2(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The way back builds the other side of the hull. t keeps it from popping points that the first
  // pass settled.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross2(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The second pass ends on the starting point again, so the last entry goes.
  h.resize(k - 1);
  return h;
}

Vec3 Around(Vec2 p, float c, float s) { return {p.x * c, p.y, p.x * s}; }

CellFace FlatFace(std::vector<CellVertex> v, Vec3 n) {
  for (CellVertex& c : v) c.n = n;
  return {std::move(v), n, false};
}

// Spreads `total` shards over slices by volume (D'Hondt), at least one each.
std::vector<int> ShareShards(const std::vector<float>& volumes, int total) {
  // Each further shard goes to the slice with the most volume per shard so far, the lower index
  // winning ties. Volumes 6 and 2 with 4 shards start at 1 and 1; the quotients 6 against 2, then
  // 3 against 2, both favour the first, giving 3 and 1. The caller must ensure total is at least
  // the number of slices.
  std::vector<int> counts(volumes.size(), 1);
  for (int left = total - static_cast<int>(volumes.size()); left > 0; --left) {
    size_t best = 0;
    for (size_t i = 1; i < volumes.size(); ++i)
      if (volumes[i] / counts[i] > volumes[best] / counts[best]) best = i;
    ++counts[best];
  }
  return counts;
}

// Seeds spread around the axis so cells break like a struck vessel: wedges
// from the middle outwards, in two rings when there are many.
std::vector<Vec3> PlaceSeeds(const ConvexCell& slice, float yLow, float yHigh, float radius,
                             int count, Rng& rng) {
  std::vector<Vec3> seeds;
  // Five seeds split into 3 low and 2 high; four or fewer share a single ring around mid-height.
  const int lowerRing = count >= 5 ? (count + 1) / 2 : count;
  const float start = rng.Range(0, 2 * engine::kPi);
  const float h = yHigh - yLow, mid = (yLow + yHigh) / 2;
  for (int i = 0; i < count; ++i) {
    bool lower = i < lowerRing;
    int ringCount = lower ? lowerRing : count - lowerRing, slot = lower ? i : i - lowerRing;
    float step = 2 * engine::kPi / ringCount;
    // The upper ring is turned half a step so its seeds sit between slots. Jitter of a quarter
    // step either way leaves ring neighbours at least half a step apart.
    float angle = start + step * (slot + (lower ? 0.0f : 0.5f) + rng.Range(-0.25f, 0.25f));
    float y = count >= 5 ? yLow + h * (lower ? 0.3f : 0.7f) + h * rng.Range(-0.08f, 0.08f)
                         : mid + h * rng.Range(-0.2f, 0.2f);
    float r = radius * rng.Range(0.35f, 0.65f);
    Vec3 s{r * std::cos(angle), y, r * std::sin(angle)};
    // Pull a seed that fell outside (a tilted break, a narrow slice) towards
    // the slice's core so every cell keeps some volume.
    const Vec3 core{0, mid, 0};
    // Each pull removes 30 percent of the remaining distance to the core, so twelve of them leave
    // about 1.4 percent.
    for (int tries = 0; tries < 12 && !slice.Contains(s, 1e-3f); ++tries) s = Lerp(s, core, 0.3f);
    seeds.push_back(s);
  }
  return seeds;
}

float MaxRadius(std::span<const Vec2> profile) {
  float r = 0;
  for (Vec2 p : profile) r = std::max(r, p.x);
  return r;
}

}  // namespace

ConvexCell RevolvedSlice(std::span<const Vec2> profile, float y0, float y1, int segments) {
  if (profile.size() < 2 || y1 <= y0 || segments < 3)
    throw std::invalid_argument("RevolvedSlice: needs a profile, y0 < y1 and 3 segments or more");
  std::vector<Vec2> hull = Hull2D(ProfileRegion(profile, y0, y1));
  // Walk from the bottom of the axis round the outside to the top of the axis.
  std::vector<Vec2> chain;
  // The hull starts at the lowest axis point, so the next point with no radius is the top of the
  // axis; what follows would only run back down the axis.
  for (Vec2 p : hull) {
    chain.push_back(p);
    if (chain.size() > 1 && p.x <= 0) break;
  }
  if (chain.size() < 3)
    throw std::invalid_argument("RevolvedSlice: the profile has no volume there");
  // Exact comparison works because the clip writes its own y into crossing points. A cylinder of
  // radius 1 from 0 to 2 gives (0,0), (1,0), (1,2), (0,2), which shrinks to (1,0), (1,2); the
  // rings below then close both ends.
  if (chain[1].y == chain[0].y) chain.erase(chain.begin());  // a flat bottom: a cap, not an apex
  if (chain[chain.size() - 2].y == chain.back().y) chain.pop_back();

  ProfileNormals normals = ComputeProfileNormals(chain, kCreaseDegrees);
  // Neighbouring faces read the same table entries, and the last column wraps to entry 0, so
  // shared corners match exactly.
  std::vector<float> cs(segments), sn(segments);
  for (int j = 0; j < segments; ++j) {
    float a = 2 * engine::kPi * j / segments;
    cs[j] = std::cos(a);
    sn[j] = std::sin(a);
  }
  std::vector<CellFace> faces;
  for (size_t s = 0; s + 1 < chain.size(); ++s) {
    Vec2 lo = chain[s], hi = chain[s + 1];
    for (int j = 0; j < segments; ++j) {
      int k = (j + 1) % segments;
      CellVertex a{Around(lo, cs[j], sn[j]), Around(normals.start[s], cs[j], sn[j])};
      CellVertex b{Around(lo, cs[k], sn[k]), Around(normals.start[s], cs[k], sn[k])};
      CellVertex c{Around(hi, cs[k], sn[k]), Around(normals.end[s], cs[k], sn[k])};
      CellVertex d{Around(hi, cs[j], sn[j]), Around(normals.end[s], cs[j], sn[j])};
      CellFace f;
      // At a radius of zero two corners of the quad coincide, so a triangle is emitted without the
      // repeated one.
      if (lo.x > 0)
        f.v = {a, b, c, d};
      else
        f.v = {a, c, d};               // apex below
      if (hi.x <= 0) f.v = {a, b, c};  // apex above
      f.normal = FaceNormal(f.v[0].p, f.v[1].p, f.v[2].p);
      // The quad is flat apart from rounding; summing the normals of its two halves evens that
      // out.
      if (lo.x > 0 && hi.x > 0)
        f.normal = Normalize(FaceNormal(a.p, b.p, c.p) + FaceNormal(a.p, c.p, d.p));
      faces.push_back(std::move(f));
    }
  }
  auto ring = [&](Vec2 p, bool top) {
    std::vector<CellVertex> v;
    v.reserve(segments);
    for (int j = 0; j < segments; ++j) v.push_back({Around(p, cs[j], sn[j]), {}});
    // Increasing angle runs counter-clockwise seen from above, so the bottom ring must be reversed
    // to face down.
    if (!top) std::reverse(v.begin(), v.end());
    return FlatFace(std::move(v), {0, top ? 1.0f : -1.0f, 0});
  };
  if (chain.front().x > 0) faces.push_back(ring(chain.front(), false));
  if (chain.back().x > 0) faces.push_back(ring(chain.back(), true));
  return ConvexCell(std::move(faces));
}

std::vector<FractureCell> FracturePiece(const PieceShape& shape, uint64_t seed) {
  const auto& body = shape.body;
  float yMin = body.front().y, yMax = body.front().y;
  for (Vec2 p : body) {
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  // A break counts only if it lies above the last one accepted and below the top, so breaks must
  // be listed in ascending order. With a body from 0 to 10, breaks 4, 3, 12 give heights 0, 4, 10.
  std::vector<float> heights{yMin};
  for (float b : shape.breaks)
    if (b > heights.back() && b < yMax) heights.push_back(b);
  heights.push_back(yMax);
  const int slices = static_cast<int>(heights.size()) - 1;
  // A trim uses up one shard of the requested total.
  const int bodyShards = shape.shards - (shape.trim.empty() ? 0 : 1);
  if (bodyShards < slices)
    throw std::invalid_argument("FracturePiece: " + std::to_string(shape.shards) +
                                " shards cannot cover " + std::to_string(slices) + " slices");

  Rng rng(seed);
  const float rMax = MaxRadius(body);
  // Tilted break planes; plane k lies between slice k-1 and slice k.
  std::vector<Vec3> planeN(heights.size(), {0, 1, 0});
  std::vector<float> planeD(heights.size()), reach(heights.size(), 0);
  for (size_t k = 1; k + 1 < heights.size(); ++k) {
    // Keep each tilted plane inside a window around its height for every
    // radius of the piece; within that window the piece is no wider than
    // `local`, which bounds how far the slices must reach past their heights.
    float window = 0.25f * std::min(heights[k] - heights[k - 1], heights[k + 1] - heights[k]);
    float local = MaxRadius(ProfileRegion(body, heights[k] - window, heights[k] + window));
    // The slope limit keeps the plane's rise at rMax within the window. With a window of 1 and
    // rMax 8 it is 0.125, not tan 12 degrees (about 0.213), so the rise is at most 1.
    float slope = std::min(std::tan(12 * engine::kDeg2Rad), window / rMax) * rng.Range(0.5f, 1.0f);
    float az = rng.Range(0, 2 * engine::kPi);
    planeN[k] = Normalize({slope * std::cos(az), 1, slope * std::sin(az)});
    // Makes the plane cross the axis exactly at the break height.
    planeD[k] = planeN[k].y * heights[k];
    reach[k] = local * slope + 1e-3f;
  }

  std::vector<ConvexCell> sliceCells;
  std::vector<float> volumes;
  for (int i = 0; i < slices; ++i) {
    // The slice overshoots its breaks by the planes' reach, so the tilted cut has material to
    // remove right across.
    float lo = i == 0 ? yMin : std::max(yMin, heights[i] - reach[i]);
    float hi = i + 1 == slices ? yMax : std::min(yMax, heights[i + 1] + reach[i + 1]);
    ConvexCell cell = RevolvedSlice(body, lo, hi, shape.segments);
    // Negating both normal and distance keeps the side above the lower plane. The slice beneath
    // clips with the same plane unnegated, so both break faces lie in one plane.
    if (i > 0) cell.Clip(-planeN[i], -planeD[i]);
    if (i + 1 < slices) cell.Clip(planeN[i + 1], planeD[i + 1]);
    volumes.push_back(cell.Volume());
    sliceCells.push_back(std::move(cell));
  }

  std::vector<int> counts = ShareShards(volumes, bodyShards);
  std::vector<FractureCell> out;
  for (int i = 0; i < slices; ++i) {
    std::vector<Vec2> part;
    for (Vec2 p : body)
      if (p.y >= heights[i] && p.y <= heights[i + 1]) part.push_back(p);
    float radius = part.empty() ? rMax : MaxRadius(part);
    std::vector<Vec3> seeds =
        PlaceSeeds(sliceCells[i], heights[i], heights[i + 1], radius, counts[i], rng);
    for (size_t a = 0; a < seeds.size(); ++a) {
      ConvexCell cell = sliceCells[i];
      for (size_t b = 0; b < seeds.size(); ++b) {
        if (a == b) continue;
        Vec3 n = seeds[b] - seeds[a];
        float len = Length(n);
        if (len < 1e-6f) continue;
        // Points nearer to seed a than b satisfy Dot(b - a, x) <= (|b|^2 - |a|^2) / 2, here
        // divided by len for a unit normal. Seeds at x = 1 and x = 3 give (9 - 1) / 4 = 2, the
        // midpoint.
        cell.Clip(n / len, (Dot(seeds[b], seeds[b]) - Dot(seeds[a], seeds[a])) / (2 * len));
      }
      out.push_back({std::move(cell), false});
    }
  }
  // The trim is revolved over its full height as one convex solid and is not split.
  if (!shape.trim.empty()) {
    float lo = shape.trim.front().y, hi = lo;
    for (Vec2 p : shape.trim) {
      lo = std::min(lo, p.y);
      hi = std::max(hi, p.y);
    }
    out.push_back({RevolvedSlice(shape.trim, lo, hi, shape.segments), true});
  }
  return out;
}

}  // namespace content::meshes
