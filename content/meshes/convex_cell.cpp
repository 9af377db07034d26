/*
 * Cuts a convex solid down by planes and measures what is left. The cell is a list of flat faces,
 * each a loop of corners with a normal pointing out of the solid. Clip trims every face against a
 * plane and closes the hole with a new face, so the cell stays closed and can be clipped again.
 * Volume, Centroid and Contains rely on that closed shape and on the direction in which the
 * corners run.
 */
#include "content/meshes/convex_cell.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace content::meshes {

using engine::Cross;
using engine::Dot;
using engine::Normalize;

namespace {

constexpr float kOnPlane = 1e-6f;  // metres: closer than this to a plane is on it
constexpr float kSamePoint = 1e-6f;

// Points out of the solid for loops wound as the cell's faces are, with a length of twice the
// area: the square (0,0,0), (1,0,0), (1,0,1), (0,0,1) gives (0, 2, 0).
Vec3 NewellNormal(const std::vector<CellVertex>& v) {
  Vec3 sum{};
  for (size_t i = 0; i < v.size(); ++i) sum += Cross(v[(i + 1) % v.size()].p, v[i].p);
  return sum;
}

void AddUnique(std::vector<Vec3>& pts, Vec3 p) {
  for (const Vec3& q : pts)
    if (LengthSquared(q - p) < kSamePoint * kSamePoint) return;
  pts.push_back(p);
}

// Compares neighbours only, then the last corner with the first, since the loop is closed. Such
// repeats arise when a cut lands very close to a corner.
void DropRepeats(std::vector<CellVertex>& v) {
  std::vector<CellVertex> out;
  for (const CellVertex& c : v)
    if (out.empty() || LengthSquared(out.back().p - c.p) >= kSamePoint * kSamePoint)
      out.push_back(c);
  while (out.size() > 1 && LengthSquared(out.back().p - out.front().p) < kSamePoint * kSamePoint)
    out.pop_back();
  v = std::move(out);
}

}  // namespace

// Keeps the part where Dot(n, p) <= d and returns whether anything is left. The tolerance is in
// metres only if n has unit length.
bool ConvexCell::Clip(Vec3 n, float d) {
  bool anyOutside = false, anyInside = false;
  for (const CellFace& f : faces_)
    for (const CellVertex& c : f.v) {
      float s = Dot(n, c.p) - d;
      anyOutside |= s > kOnPlane;
      anyInside |= s < -kOnPlane;
    }
  if (!anyOutside) return !faces_.empty();
  // A cell that merely touches the plane from the outside has no volume to keep, so it is emptied.
  if (!anyInside) {
    faces_.clear();
    return false;
  }

  std::vector<CellFace> kept;
  std::vector<Vec3> capPoints;
  for (const CellFace& f : faces_) {
    CellFace out{{}, f.normal, f.cut};
    for (size_t i = 0; i < f.v.size(); ++i) {
      const CellVertex& a = f.v[i];
      const CellVertex& b = f.v[(i + 1) % f.v.size()];
      float da = Dot(n, a.p) - d, db = Dot(n, b.p) - d;
      // Corners on the plane are kept and also join the cap. An edge is cut only when its ends lie
      // clearly on opposite sides, so a corner on the plane isn't added twice.
      if (da <= kOnPlane) out.v.push_back(a);
      if (std::fabs(da) <= kOnPlane) AddUnique(capPoints, a.p);
      if ((da < -kOnPlane && db > kOnPlane) || (da > kOnPlane && db < -kOnPlane)) {
        // Cut each edge from the same end whichever face walks it, so the
        // two faces sharing it get bit-identical new corners.
        bool flip = std::tie(b.p.x, b.p.y, b.p.z) < std::tie(a.p.x, a.p.y, a.p.z);
        const CellVertex& from = flip ? b : a;
        const CellVertex& to = flip ? a : b;
        float df = flip ? db : da, dt = flip ? da : db;
        // The two distances have opposite signs, so the divisor can't be zero: -1 and 3 give t =
        // -1 / -4 = 0.25, a quarter of the way along.
        float t = df / (df - dt);
        CellVertex mid{Lerp(from.p, to.p, t), Normalize(Lerp(from.n, to.n, t))};
        out.v.push_back(mid);
        AddUnique(capPoints, mid.p);
      }
    }
    DropRepeats(out.v);
    // A face lying in the cutting plane and facing out of the kept part is
    // replaced by the cap.
    bool inPlane = std::all_of(out.v.begin(), out.v.end(), [&](const CellVertex& c) {
      return std::fabs(Dot(n, c.p) - d) <= kOnPlane;
    });
    // Fewer than three corners enclose no area, so a face trimmed to a point or an edge is
    // dropped.
    if (out.v.size() >= 3 && !(inPlane && Dot(f.normal, n) > 0)) kept.push_back(std::move(out));
  }

  if (capPoints.size() >= 3) {
    Vec3 centre{};
    for (const Vec3& p : capPoints) centre += p;
    centre = centre / static_cast<float>(capPoints.size());
    // Picks an axis that isn't nearly parallel to n, as their cross product would shrink towards
    // zero.
    Vec3 helper = std::fabs(n.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = Normalize(Cross(n, helper)), w = Cross(n, u);
    // The points were gathered face by face in no useful order. A section through a convex cell is
    // convex, so sorting by angle around its centre gives the outline.
    std::sort(capPoints.begin(), capPoints.end(), [&](Vec3 a, Vec3 b) {
      return std::atan2(Dot(a - centre, w), Dot(a - centre, u)) <
             std::atan2(Dot(b - centre, w), Dot(b - centre, u));
    });
    Vec3 unit = Normalize(n);
    CellFace cap{{}, unit, true};
    for (const Vec3& p : capPoints) cap.v.push_back({p, unit});
    // The sort may run either way round, so the loop is turned if its normal points into the
    // solid.
    if (Dot(NewellNormal(cap.v), unit) < 0) std::reverse(cap.v.begin(), cap.v.end());
    kept.push_back(std::move(cap));
  }
  faces_ = std::move(kept);
  return !faces_.empty();
}

float ConvexCell::Volume() const {
  if (faces_.empty()) return 0;
  // Measuring from a corner of the cell keeps the numbers small when it lies far from the origin.
  // Faces through that corner add nothing: in a unit cube the other three give 6 in all, and 6 / 6
  // = 1.
  Vec3 ref = faces_[0].v[0].p;
  double v = 0;
  for (const CellFace& f : faces_)
    for (size_t i = 1; i + 1 < f.v.size(); ++i) {
      Vec3 a = f.v[0].p - ref, b = f.v[i].p - ref, c = f.v[i + 1].p - ref;
      v += Dot(a, Cross(c, b));
    }
  return static_cast<float>(v / 6.0);
}

Vec3 ConvexCell::Centroid() const {
  std::vector<Vec3> pts = Points();
  if (pts.empty()) return {};
  Vec3 ref{};
  for (const Vec3& p : pts) ref += p;
  ref = ref / static_cast<float>(pts.size());
  // Volume-weighted centres of the tetrahedra fanned from an inner point.
  double total = 0;
  Vec3 sum{};
  for (const CellFace& f : faces_)
    for (size_t i = 1; i + 1 < f.v.size(); ++i) {
      Vec3 a = f.v[0].p, b = f.v[i].p, c = f.v[i + 1].p;
      float vol = Dot(a - ref, Cross(c - ref, b - ref)) / 6.0f;
      total += vol;
      // A tetrahedron's centre is the mean of its four corners, hence the division by 4.
      sum += (ref + a + b + c) * (vol / 4.0f);
    }
  // A cell without volume falls back to the mean of its corners.
  return total > 0 ? sum / static_cast<float>(total) : ref;
}

std::vector<Vec3> ConvexCell::Points() const {
  std::vector<Vec3> pts;
  for (const CellFace& f : faces_)
    for (const CellVertex& c : f.v) AddUnique(pts, c.p);
  return pts;
}

// The point must lie at least margin behind every face: with 0.1, a point 0.05 below a face is
// refused. A margin of 0 accepts points on the surface.
bool ConvexCell::Contains(Vec3 p, float margin) const {
  if (faces_.empty()) return false;
  for (const CellFace& f : faces_)
    if (Dot(f.normal, p - f.v[0].p) > -margin) return false;
  return true;
}

}  // namespace content::meshes
