/*
 * Builds scenery meshes by placing and tinting simple shapes, gathering them in a MeshBuilder or
 * altering a single shape in place. Natural props, walls and buildings draw from the caller's Rng
 * and advance it, so adding, dropping or reordering a draw changes everything made later from the
 * same generator. Fences, crates, tables and lamp posts depend on their arguments alone. Box,
 * Cone, Cylinder and Capsule come centred on the origin, which is why pieces are raised by half
 * their height to stand on something. No state is kept between calls.
 */
#include "content/meshes/props.h"

#include <cmath>

#include "content/meshes/lathe.h"
#include "content/meshes/primitives.h"

namespace content::meshes {

using engine::Normalize;

namespace {

// A faceted blob: an icosphere with its corners pushed in and out.
Mesh Blob(Rng& rng, float radius, Vec3 squash, float jitter, Color c) {
  Mesh m = IcoSphere(radius, 1, c);
  // Icosphere corners are shared, so jittering them keeps the blob closed.
  for (Vertex& v : m.vertices) {
    // One factor per corner moves it along its own radius: a jitter of 0.12 gives 0.88 to 1.12.
    float k = 1 + rng.Range(-jitter, jitter);
    v.position = Scale(v.position * k, squash);
  }
  // Faces take their normals from the final corners, so this has to follow the jitter and squash.
  FlatShade(m);
  return m;
}

Color Vary(Rng& rng, Color c, float amount) { return Shade(c, 1 + rng.Range(-amount, amount)); }

}  // namespace

Mesh RoundTree(Rng& rng, float height, Color leaf, Color bark) {
  MeshBuilder b("round_tree");
  float trunk = height * 0.45f;
  b.Append(Tube({0, 0, 0}, {0, trunk, 0}, height * 0.05f, height * 0.035f, 7, bark));
  // For height 10 the trunk ends at 4.5 and the main crown, radius 3, is centred at 6.3. Squashed
  // to a half height of 2.7, it reaches down to about 3.6 and hides the trunk's end.
  float crown = height * 0.3f;
  b.Append(Blob(rng, crown, {1, 0.9f, 1}, 0.12f, Vary(rng, leaf, 0.08f)),
           Place({0, trunk + crown * 0.6f, 0}));
  for (int i = 0; i < 2; ++i) {
    float a = rng.Range(0, 2 * engine::kPi), r = crown * 0.7f;
    Vec3 at{r * std::cos(a), trunk + crown * rng.Range(0.2f, 0.9f), r * std::sin(a)};
    b.Append(Blob(rng, crown * rng.Range(0.5f, 0.7f), {1, 0.9f, 1}, 0.12f, Vary(rng, leaf, 0.1f)),
             Place(at));
  }
  return b.Build();
}

Mesh PineTree(Rng& rng, float height, Color leaf, Color bark) {
  MeshBuilder b("pine_tree");
  b.Append(Tube({0, 0, 0}, {0, height * 0.3f, 0}, height * 0.04f, height * 0.03f, 6, bark));
  for (int i = 0; i < 3; ++i) {
    // Tiers overlap: at height 10 they span 2 to 6.5, 4.2 to 7.9 and 6.4 to 9.3, and the trunk
    // ends at 3, inside the lowest.
    float y = height * (0.2f + 0.22f * i), h = height * (0.45f - 0.08f * i);
    Mesh tier = Cone(height * (0.24f - 0.05f * i), h, 7, Vary(rng, leaf, 0.08f));
    FlatShade(tier);
    b.Append(tier, Place({0, y + h / 2, 0}, rng.Range(0, 360)));
  }
  return b.Build();
}

Mesh Bush(Rng& rng, float size, Color leaf) {
  MeshBuilder b("bush");
  for (int i = 0; i < 3; ++i) {
    // The spread is wider in x than in z, so the bush tends to be longer along x before the caller
    // turns it.
    Vec3 at{rng.Range(-0.4f, 0.4f) * size, size * 0.35f, rng.Range(-0.25f, 0.25f) * size};
    b.Append(Blob(rng, size * rng.Range(0.4f, 0.55f), {1, 0.75f, 1}, 0.15f, Vary(rng, leaf, 0.1f)),
             Place(at));
  }
  return b.Build();
}

Mesh Rock(Rng& rng, float size, Color stone) {
  Mesh m = Blob(rng, size * 0.5f, {1, rng.Range(0.5f, 0.8f), rng.Range(0.8f, 1.1f)}, 0.25f,
                Vary(rng, stone, 0.1f));
  // The centre sits lower than the blob's half height (0.25 to 0.4 of size before jitter), so the
  // rock looks sunk into the ground.
  TransformMesh(m, Place({0, size * 0.15f, 0}, rng.Range(0, 360)));
  return m;
}

Mesh Cactus(Rng& rng, float height, Color skin) {
  MeshBuilder b("cactus");
  float r = height * 0.09f;
  b.Append(Capsule(r, height, 8, skin), Place({0, height / 2, 0}));
  int arms = rng.RangeInt(1, 3);
  for (int i = 0; i < arms; ++i) {
    // The first arm goes to +x and any later one to -x, so a pair never shares a side.
    float side = i == 0 ? 1.0f : -1.0f, y = height * rng.Range(0.35f, 0.55f), reach = r * 2.2f;
    float up = height * rng.Range(0.2f, 0.3f), ar = r * 0.7f;
    Color c = Vary(rng, skin, 0.06f);
    b.Append(Tube({0, y, 0}, {side * reach, y, 0}, ar, ar, 8, c));
    // The extra two radii are the hemispheres: the lower one is centred at y, exactly where the
    // tube ends, and rounds the elbow.
    b.Append(Capsule(ar, up + ar * 2, 8, c), Place({side * reach, y + up / 2, 0}));
  }
  Mesh m = b.Build();
  TransformMesh(m, Place({}, rng.Range(0, 360)));
  return m;
}

Mesh Mesa(Rng& rng, float radius, float height, Color rock) {
  Profile p;  // stepped strata, wider at the foot
  p.Point(radius, 0).Point(radius * 0.82f, height * 0.35f).Point(radius * 0.8f, height * 0.4f);
  p.Point(radius * 0.66f, height * 0.92f).Point(radius * 0.6f, height);
  Mesh m = Lathe(p, {.segments = 7, .creaseDegrees = 1, .color = rock, .name = "mesa"});
  // Flattened before the turn, so the oval itself faces a random way. The uneven scaling spoils
  // the lathe's normals, which FlatShade replaces at the end.
  for (Vertex& v : m.vertices) v.position = Scale(v.position, {1, 1, 0.7f});
  Mesh out = Transformed(m, Place({}, rng.Range(0, 360)));
  FlatShade(out);
  return out;
}

Mesh FenceRun(Vec3 from, Vec3 to, float height, Color wood) {
  MeshBuilder b("fence");
  float length = Distance(from, to);
  // Rounding up keeps gaps at 1.6 m or less: 4 m gives 4 posts, 1.33 m apart. Two is the least, as
  // the loop divides by posts - 1.
  int posts = std::max(2, static_cast<int>(std::ceil(length / 1.6f)) + 1);
  Vec3 along = (to - from) / std::max(length, 1e-4f);
  Vec3 up{0, 1, 0};
  for (int i = 0; i < posts; ++i) {
    Vec3 at = Lerp(from, to, static_cast<float>(i) / (posts - 1));
    b.Append(Box({0.12f, height, 0.12f}, 0.02f), Place(at + up * (height / 2)), wood);
    // Four segments make a square pyramid; turned by 45 degrees, its half side of 0.085 * 0.707 =
    // 0.06 matches the post's.
    b.Append(Cone(0.085f, 0.1f, 4, wood), Place(at + up * (height + 0.05f), 45));
  }
  // The rail's long side is z, so the yaw is measured from +Z towards +X. Rails are never tilted,
  // so both ends need the same y.
  float yaw = std::atan2(along.x, along.z) * engine::kRad2Deg;
  for (float y : {height * 0.35f, height * 0.75f}) {
    Vec3 mid = (from + to) * 0.5f + up * y;
    b.Append(Box({0.05f, 0.1f, length}, 0.015f), Place(mid, yaw), Shade(wood, 0.92f));
  }
  return b.Build();
}

Mesh CrateMesh(Vec3 size, Color wood) {
  MeshBuilder b("crate");
  // Small crates get thinner slats: a 0.4 m cube uses 0.06 instead of 0.08.
  const float slat = std::min(0.08f, std::min(size.x, std::min(size.y, size.z)) * 0.15f);
  b.Append(Box(size - Vec3{0.03f, 0.03f, 0.03f}, 0.01f), Mat4::Identity(), wood);
  const Color board = Shade(wood, 0.8f);
  // Slat centres lie half a slat inside, leaving their outer faces flush with `size`.
  Vec3 h = size * 0.5f - Vec3{slat, slat, slat} * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float s1 : {-1.0f, 1.0f})
      for (float s2 : {-1.0f, 1.0f}) {
        // Each axis gets four slats, one per sign pair on the other two axes, which covers the
        // box's 12 edges.
        Vec3 dims{slat, slat, slat}, pos{};
        dims[axis] = size[axis];
        pos[(axis + 1) % 3] = s1 * h[(axis + 1) % 3];
        pos[(axis + 2) % 3] = s2 * h[(axis + 2) % 3];
        b.Append(Box(dims, slat * 0.15f), Place(pos), board);
      }
  // A diagonal brace across the front and the back.
  float len = std::sqrt(size.x * size.x + size.y * size.y) - 2 * slat;
  float angle = std::atan2(size.y, size.x) * engine::kRad2Deg;
  // Centred on the nominal face, the brace reaches back to the recessed core and stands 0.015
  // proud of the slats. Box throws if the smallest side is under about 0.15, because the brace is
  // then thinner than twice its bevel.
  for (float z : {-size.z * 0.5f, size.z * 0.5f})
    b.Append(Box({len, slat * 0.9f, 0.03f}, 0.01f), PlaceRotated({0, 0, z}, {0, 0, angle}),
             Shade(board, 0.95f));
  Mesh m = b.Build();
  TransformMesh(m, Place({0, size.y * 0.5f, 0}));
  return m;
}

Mesh Table(Vec3 size, Color wood) {
  MeshBuilder b("table");
  float top = std::min(0.08f, size.y * 0.3f),
        leg = std::min(0.08f, std::min(size.x, size.z) * 0.2f);
  b.Append(Box({size.x, top, size.z}, 0.015f), Place({0, size.y - top / 2, 0}), wood);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      // Legs are centred one leg width in from the edges, so the top overhangs by half a leg.
      Vec3 at{sx * (size.x / 2 - leg), (size.y - top) / 2, sz * (size.z / 2 - leg)};
      b.Append(Box({leg, size.y - top, leg}, 0.01f), Place(at), Shade(wood, 0.85f));
    }
  return b.Build();
}

Mesh WallRun(Rng& rng, Vec3 from, Vec3 to, float height, Color brick) {
  MeshBuilder b("wall");
  float length = Distance(from, to);
  Vec3 along = (to - from) / std::max(length, 1e-4f);
  float yaw = std::atan2(along.x, along.z) * engine::kRad2Deg;
  // Bays are near 3 m: a 32 m wall gets 11 of about 2.9 m, each with its own tint.
  int bays = std::max(1, static_cast<int>(std::round(length / 3.0f)));
  for (int i = 0; i < bays; ++i) {
    Vec3 a = Lerp(from, to, static_cast<float>(i) / bays), c = Lerp(from, to, (i + 1.0f) / bays);
    Vec3 mid = (a + c) * 0.5f;
    b.Append(Box({0.3f, height, Distance(a, c)}), Place(mid + Vec3{0, height / 2, 0}, yaw),
             Vary(rng, brick, 0.06f));
  }
  // One more pillar than bays, so both ends and every seam between tints are covered. Pillars rise
  // 0.15 above the coping's top.
  for (int i = 0; i <= bays; ++i) {
    Vec3 at = Lerp(from, to, static_cast<float>(i) / bays);
    b.Append(Box({0.5f, height + 0.25f, 0.5f}, 0.03f),
             Place(at + Vec3{0, (height + 0.25f) / 2, 0}, yaw), Shade(brick, 1.12f));
  }
  b.Append(Box({0.42f, 0.1f, length}, 0.02f),
           Place((from + to) * 0.5f + Vec3{0, height + 0.05f, 0}, yaw), Shade(brick, 1.2f));
  return b.Build();
}

LampPost MakeLampPost(float height, Color metal) {
  LampPost lamp;
  MeshBuilder b("lamp_post");
  b.Append(Cylinder(0.16f, 0.3f, 10, metal), Place({0, 0.15f, 0}));
  b.Append(Tube({0, 0.3f, 0}, {0, height, 0}, 0.07f, 0.05f, 10, metal));
  b.Append(Tube({0, height - 0.05f, 0}, {0, height - 0.05f, 0.45f}, 0.035f, 0.035f, 8, metal));
  Profile hood;  // a small cone housing over the lamp
  hood.Point(0.2f, 0).Point(0.06f, 0.18f).Point(0.0f, 0.2f);
  b.Append(Lathe(hood, {.segments = 10, .color = metal, .name = "lamp_hood"}),
           Place({0, height - 0.2f, 0.45f}));
  lamp.post = b.Build();
  // In the post's space, so a caller who moves the post must move this and the glow alike. The
  // bulb's top 4 cm tuck into the hood.
  lamp.light = {0, height - 0.3f, 0.45f};
  Mesh bulb = UvSphere(0.14f, 8, 12, {1, 1, 1, 1});
  TransformMesh(bulb, Place(lamp.light));
  lamp.glow = std::move(bulb);
  return lamp;
}

Building MakeBuilding(Rng& rng, Vec3 size, Color wall) {
  Building out;
  out.body = Box(size, 0, wall);
  TransformMesh(out.body, Place({0, size.y / 2, 0}));
  MeshBuilder w("windows");
  const float cell = 1.4f, win = 0.6f;
  int cols = std::max(1, static_cast<int>(size.x / cell)),
      rows = std::max(1, static_cast<int>((size.y - 1) / cell));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (rng.Unit() < 0.45f) continue;  // dark rooms
      // Spare width is split between both sides: 8 m fits 5 columns with 0.5 m over at each end,
      // putting the first centre at -2.8.
      float x = -size.x / 2 + cell * (c + 0.5f) + (size.x - cols * cell) / 2,
            y = 1 + cell * (r + 0.5f);
      // Held 2 cm in front of the wall so the two surfaces don't flicker through each other.
      float z = -size.z / 2 - 0.02f;
      Color tint = Shade({1, 1, 1, 1}, rng.Range(0.7f, 1.0f));
      w.AddFlatPolygon({{x - win / 2, y - win / 2, z},
                        {x + win / 2, y - win / 2, z},
                        {x + win / 2, y + win / 2, z},
                        {x - win / 2, y + win / 2, z}},
                       tint);
    }
  out.windows = w.Build();
  return out;
}

}  // namespace content::meshes
