/*
 * Builds the sling's meshes, the ball and the aim marker from primitives. BuildSling sets the
 * tips, crate size and pouch width first and passes them to Fork and Pouch, so the meshes match
 * the numbers the struct hands out. Each Build function makes its result on the first call and
 * returns that same one afterwards.
 */
#include "content/meshes/sling_model.h"

#include <cmath>

#include "content/meshes/primitives.h"
#include "content/meshes/props.h"

namespace content::meshes {

namespace {

Mesh Fork(float baseY, Vec3 crotch, Vec3 leftTip, Vec3 rightTip) {
  MeshBuilder b("sling_fork");
  const Color bark{1, 1, 1, 1}, wrap = Rgb(0x5A3A24);
  // The base is 0.06 high and placed by its middle, so it rests on baseY, the crate's top: 0.70 to
  // 0.76.
  b.Append(Box({0.26f, 0.06f, 0.26f}, 0.015f), Place({0, baseY + 0.03f, 0}), Shade(bark, 0.85f));
  b.Append(Tube({0, baseY + 0.06f, 0}, crotch, 0.075f, 0.065f, 12, bark));
  b.Append(IcoSphere(0.072f, 2, bark), Place(crotch));
  for (Vec3 tip : {leftTip, rightTip}) {
    Vec3 dir = engine::Normalize(tip - crotch);
    b.Append(Tube(crotch, tip, 0.06f, 0.045f, 12, bark));
    b.Append(IcoSphere(0.05f, 2, bark), Place(tip + dir * 0.02f));
    // The leather wraps where the string is tied.
    b.Append(Tube(tip - dir * 0.12f, tip - dir * 0.04f, 0.052f, 0.05f, 12, wrap));
  }
  return b.Build();
}

Mesh Pouch(float width) {
  Mesh m = RoundedBox({width, 0.14f, 0.05f}, 0.02f, 2, {1, 1, 1, 1});
  // Cup it around the ball: the ends bend forward.
  const float k = 0.05f / (width * width * 0.25f);
  // For width 0.30, k is 0.05 / 0.0225 = 2.22: the middle shifts by -0.025 and the ends, at x =
  // 0.15, by 0.05 - 0.025 = +0.025.
  for (Vertex& v : m.vertices) v.position.z += k * v.position.x * v.position.x - 0.025f;
  // The bend moved the vertices, so normals and bounds must be worked out after it.
  RecomputeSmoothNormals(m);
  m.name = "sling_pouch";
  m.ComputeBounds();
  return m;
}

}  // namespace

const SlingModel& BuildSling() {
  static const SlingModel sling = [] {
    SlingModel s;
    s.boxSize = {1.0f, 0.7f, 0.7f};
    s.leftTip = {-0.40f, 1.86f, 0};
    s.rightTip = {0.40f, 1.86f, 0};
    s.centre = (s.leftTip + s.rightTip) * 0.5f;
    s.pouchWidth = 0.30f;
    // White boards: the theme's box material gives the colour.
    Mesh box = CrateMesh(s.boxSize, {1, 1, 1, 1});
    box.name = "sling_box";
    s.box = Share(std::move(box));
    s.fork = Share(Fork(s.boxSize.y, {0, 1.25f, 0}, s.leftTip, s.rightTip));
    s.pouch = Share(Pouch(s.pouchWidth));
    return s;
  }();
  return sling;
}

MeshPtr BuildBall() {
  static const MeshPtr ball = [] {
    Mesh m = UvSphere(kBallRadius, 16, 24);
    m.name = "ball";
    return Share(std::move(m));
  }();
  return ball;
}

MeshPtr BuildAimMarker() {
  static const MeshPtr marker = [] {
    MeshBuilder b("aim_marker");
    b.Append(Ring(0.78f, 1.0f, 48));
    b.Append(Disc(0.22f, 24));
    return Share(b.Build());
  }();
  return marker;
}

}  // namespace content::meshes
