/*
 * Fills a runtime with a small outdoor scene to render and, apart from that, draws the bitmaps and
 * fills the draw list of a screen overlay. Objects with a mesh pass through one helper that
 * creates them, sets their local transform and attaches the renderer. Order matters in the scene:
 * the particle bursts take their positions from bottles already placed. The scene struct hands
 * back pointers to the parts a caller may want to reach, and the overlay struct keeps the bitmaps
 * its draw list points to.
 */
#include "demo_scene.h"

#include <cmath>
#include <memory>

#include "demo_meshes.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"

namespace demo {

using namespace engine;

namespace {

MaterialPtr Glass(const char* name, Color tint) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = tint;
  m->blend = BlendMode::Transparent;
  m->specular = 1.6f;
  m->shininess = 90;
  m->rim = 1.0f;
  return m;
}

MaterialPtr Solid(const char* name, Color c, float specular = 0.15f, float shininess = 16) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = c;
  m->specular = specular;
  m->shininess = shininess;
  return m;
}

Object* Place(RuntimeHost& rt, const char* name, MeshPtr mesh, MaterialPtr mat, Vec3 pos,
              Vec3 euler = {}, Vec3 scale = {1, 1, 1}, Object* parent = nullptr) {
  Object* o = rt.CreateObject(name, parent);
  o->GetTransform().SetLocalPosition(pos);
  o->GetTransform().SetLocalEulerAngles(euler);
  o->GetTransform().SetLocalScale(scale);
  // These are the function's own copies of the shared pointers, so moving them leaves the caller's
  // usable for the next object.
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return o;
}

void AddScenery(RuntimeHost& rt) {
  Place(rt, "Ground", GroundMesh("ground", 120, 40, {0.40f, 0.63f, 0.27f, 1}, 7),
        Solid("grass", {1, 1, 1, 1}, 0.05f), {})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  MeshPtr trunk =
      LatheMesh("trunk", {{0, 0}, {0.22f, 0}, {0.16f, 1.6f}, {0, 1.6f}}, 7, {1, 1, 1, 1});
  MeshPtr crown = LatheMesh("crown", {{0, 0}, {1.3f, 0.2f}, {0.9f, 1.4f}, {0.45f, 2.4f}, {0, 3.0f}},
                            8, {1, 1, 1, 1});
  MeshPtr rock = LatheMesh("rock", {{0, 0}, {0.9f, 0}, {1.0f, 0.35f}, {0.6f, 0.75f}, {0, 0.85f}}, 6,
                           {1, 1, 1, 1});
  MaterialPtr bark = Solid("bark", {0.47f, 0.32f, 0.22f, 1});
  MaterialPtr leaves = Solid("leaves", {0.24f, 0.55f, 0.30f, 1}, 0.08f);
  MaterialPtr stone = Solid("stone", {0.62f, 0.62f, 0.66f, 1}, 0.1f);
  const Vec3 trees[] = {{-9, 0, 14}, {-5.5f, 0, 18}, {6.5f, 0, 15}, {10, 0, 20}, {-14, 0, 22},
                        {2, 0, 24},  {15, 0, 12},    {-12, 0, 8},   {13, 0, 5}};
  int i = 0;
  for (Vec3 t : trees) {
    float s = 0.9f + 0.25f * static_cast<float>(i % 3);
    Place(rt, "Trunk", trunk, bark, t, {0, 30.0f * i, 0}, {s, s, s});
    // The trunk is 1.6 tall, so a crown starting at 1.4 covers its top, and scaling both by s
    // keeps the overlap in step.
    Place(rt, "Crown", crown, leaves, t + Vec3{0, 1.4f * s, 0}, {0, 17.0f * i, 0}, {s, s, s});
    ++i;
  }
  Place(rt, "Rock", rock, stone, {-4.5f, 0, 7}, {0, 20, 0}, {1.2f, 0.8f, 1});
  Place(rt, "Rock", rock, stone, {5.0f, 0, 8.5f}, {0, 70, 0}, {0.8f, 0.7f, 0.9f});
}

}  // namespace

DemoScene BuildDemoScene(RuntimeHost& rt, const DemoOptions& options) {
  DemoScene scene;
  // Paired with EndBuild at the end; a return added in between would leave the build open.
  rt.BeginBuild();
  Object* camObj = rt.CreateObject("Main Camera");
  camObj->GetTransform().SetPosition({0, 2.5f, -3.4f});
  camObj->GetTransform().SetEulerAngles({9, 0, 0});
  scene.camera = camObj->AddComponent<Camera>();
  scene.camera->isMain = true;
  scene.camera->fieldOfView = 50;
  scene.camera->skyTop = {0.30f, 0.58f, 0.95f, 1};
  scene.camera->skyBottom = {0.78f, 0.90f, 1.0f, 1};
  scene.camera->fogColor = {0.76f, 0.88f, 0.98f, 1};
  scene.camera->fogStart = 14;
  scene.camera->fogEnd = 60;

  Object* sun = rt.CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({48, -35, 0});
  auto* light = sun->AddComponent<DirectionalLight>();
  light->color = {1.0f, 0.95f, 0.86f, 1};
  light->intensity = 0.9f;
  light->ambientSky = {0.46f, 0.54f, 0.68f, 1};
  light->ambientGround = {0.34f, 0.33f, 0.26f, 1};
  light->shadowStrength = 0.7f;

  AddScenery(rt);
  MaterialPtr wood = Solid("wood", {0.70f, 0.47f, 0.30f, 1}, 0.2f, 24);
  MaterialPtr woodDark = Solid("woodDark", {0.55f, 0.35f, 0.2f, 1}, 0.2f, 24);
  float tableWidth = options.bottles > 8 ? 12.0f : 6.0f;
  // Centred at height 1 and 0.25 thick, so its top is at 1.125, the height at which the bottles
  // are placed.
  Place(rt, "Table", BoxMesh("tableTop", {tableWidth, 0.25f, 2.2f}, {1, 1, 1, 1}), wood,
        {0, 1.0f, 4});
  MeshPtr leg = BoxMesh("tableLeg", {0.25f, 1.0f, 0.25f}, {1, 1, 1, 1});
  for (float x : {-tableWidth / 2 + 0.4f, tableWidth / 2 - 0.4f})
    for (float z : {3.2f, 4.8f}) Place(rt, "Leg", leg, woodDark, {x, 0.44f, z});

  const Color tints[] = {
      {0.15f, 0.80f, 0.35f, 0.40f}, {0.20f, 0.55f, 1.0f, 0.38f}, {1.0f, 0.55f, 0.10f, 0.42f}};
  MaterialPtr glass[3] = {Glass("glassGreen", tints[0]), Glass("glassBlue", tints[1]),
                          Glass("glassAmber", tints[2])};
  MeshPtr bottleMesh[3] = {LatheMesh("bottleA", BottleProfile(1.0f), 24, {1, 1, 1, 1}),
                           LatheMesh("bottleB", BottleProfile(0.8f), 24, {1, 1, 1, 1}),
                           LatheMesh("bottleC", BottleProfile(1.15f), 24, {1, 1, 1, 1})};
  std::vector<MeshPtr> shardMesh[3];
  for (int k = 0; k < 3 && options.shardsPerBottle > 0; ++k)
    for (int s = 0; s < options.shardsPerBottle; ++s) {
      // Wedges of equal angle that together make the full turn: with four shards, each spans 90
      // degrees.
      float span = 360.0f / static_cast<float>(options.shardsPerBottle);
      shardMesh[k].push_back(LatheMesh("shard", BottleProfile(0.8f + 0.15f * k), 4, {1, 1, 1, 1},
                                       span * s, span * (s + 1)));
    }
  // With no bottles this is 0, but the loop that divides by it then does not run.
  int perRow = options.bottles > 8 ? 10 : options.bottles;
  for (int b = 0; b < options.bottles; ++b) {
    int row = b / perRow, col = b % perRow;
    // A row runs from 0.6 inside one end of the table to 0.6 inside the other: five bottles on the
    // 6-unit table stand 4.8 / 4 = 1.2 apart. The max keeps a single bottle from dividing by zero.
    float spacing = (tableWidth - 1.2f) / static_cast<float>(std::max(perRow - 1, 1));
    Vec3 pos{-tableWidth / 2 + 0.6f + spacing * col, 1.125f, 3.4f + 0.45f * row};
    // Column 0 is the left end, so a lone bottle is brought to the middle.
    if (options.bottles == 1) pos.x = 0;
    Object* bottle = Place(rt, "Bottle", bottleMesh[b % 3], glass[b % 3], pos, {0, 13.0f * b, 0});
    scene.bottles.push_back(bottle);
    for (int s = 0; s < options.shardsPerBottle; ++s) {
      float a = static_cast<float>(s) * 0.8f;
      // Successive shards go round an ellipse in steps of 0.8 radians, its centre 0.6 nearer the
      // camera than the bottle.
      Vec3 at = pos + Vec3{std::cos(a) * 0.5f, 0.9f + 0.2f * (s % 3), -0.6f + std::sin(a) * 0.3f};
      Place(rt, "Shard", shardMesh[b % 3][static_cast<size_t>(s)], glass[b % 3], at,
            {25.0f * s, 40.0f * s, 10});
    }
  }

  // The sling: a Y of wood in front of the camera, its string across the fork.
  MaterialPtr slingWood = Solid("slingWood", {0.62f, 0.36f, 0.18f, 1}, 0.3f, 32);
  MeshPtr post = LatheMesh("post", {{0, 0}, {0.09f, 0}, {0.08f, 1.0f}, {0.06f, 1.08f}, {0, 1.1f}},
                           10, {1, 1, 1, 1});
  Vec3 base{0, 0.3f, -1.0f};
  Place(rt, "SlingStem", post, slingWood, base + Vec3{0, -0.8f, 0});
  Place(rt, "SlingLeft", post, slingWood, base + Vec3{0, 0.2f, 0}, {0, 0, 28});
  Place(rt, "SlingRight", post, slingWood, base + Vec3{0, 0.2f, 0}, {0, 0, -28});
  Object* sling = rt.CreateObject("Sling");
  scene.string = sling->AddComponent<LineStrip>(3);
  scene.string->width = 0.045f;
  scene.string->color = {0.85f, 0.22f, 0.18f, 1};
  // The posts lean 28 degrees, so a point 1.05 along one is about 0.49 out to the side. The string
  // is tied there, just short of the tip at 1.1.
  float tip = std::sin(28 * kDeg2Rad) * 1.05f;
  scene.string->SetPosition(0, base + Vec3{-tip, 0.2f + 0.95f, 0});
  scene.string->SetPosition(1, base + Vec3{0, 1.05f, -0.35f});
  scene.string->SetPosition(2, base + Vec3{tip, 0.2f + 0.95f, 0});

  // Both bursts read a bottle's position, so a scene without bottles gets neither.
  if (options.particles && !scene.bottles.empty()) {
    Object* burst = rt.CreateObject("GlassBurst");
    burst->GetTransform().SetPosition(
        scene.bottles[scene.bottles.size() / 2]->GetTransform().Position() + Vec3{0.2f, 1.4f, 0});
    scene.sparkle = burst->AddComponent<ParticleEmitter>();
    scene.sparkle->shape = EmitShape::Sphere;
    scene.sparkle->startSpeedMin = 1.2f;
    scene.sparkle->startSpeedMax = 3.0f;
    scene.sparkle->gravity = {0, -3, 0};
    scene.sparkle->startSize = 0.11f;
    scene.sparkle->endSize = 0.02f;
    scene.sparkle->startColor = {0.85f, 1.0f, 0.95f, 1};
    scene.sparkle->endColor = {0.4f, 0.85f, 1.0f, 0.3f};
    scene.sparkle->blend = ParticleBlend::Additive;
    scene.sparkle->lifetime = 1.2f;
    Object* coinFx = rt.CreateObject("CoinBurst");
    coinFx->GetTransform().SetPosition(scene.bottles.front()->GetTransform().Position() +
                                       Vec3{0, 1.6f, -0.3f});
    scene.coins = coinFx->AddComponent<ParticleEmitter>();
    scene.coins->coneAngle = 35;
    scene.coins->startSpeedMin = 2.0f;
    scene.coins->startSpeedMax = 3.2f;
    scene.coins->gravity = {0, -6, 0};
    scene.coins->startSize = 0.22f;
    scene.coins->endSize = 0.2f;
    scene.coins->startColor = {1.0f, 0.80f, 0.20f, 1};
    scene.coins->endColor = {1.0f, 0.75f, 0.15f, 1};
    scene.coins->look = ParticleLook::Disc;
    scene.coins->lifetime = 1.5f;
  }
  rt.EndBuild();
  return scene;
}

namespace {

// A rounded rectangle with an outline and a soft drop shadow, antialiased.
BitmapPtr RoundedPanel(int w, int h, float radius, Color fill, Color outline) {
  auto b = std::make_shared<Bitmap>();
  b->width = w;
  b->height = h;
  b->rgba.resize(static_cast<size_t>(w) * h * 4);
  // The body is 4 pixels smaller than the bitmap each way, which leaves room for the shadow to its
  // right and below.
  float shadow = 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Signed distance in pixels to the body's edge, negative inside. For 256 by 80 with radius
      // 26, the centre has qx = -100 and qy = -12, so the result is 0 - 12 - 26 = -38, half the
      // body's height of 76.
      auto dist = [&](float px, float py) {
        float hx = (w - shadow) * 0.5f - radius, hy = (h - shadow) * 0.5f - radius;
        float qx = std::fabs(px - (w - shadow) * 0.5f) - hx,
              qy = std::fabs(py - (h - shadow) * 0.5f) - hy;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
      };
      float d = dist(x + 0.5f, y + 0.5f);
      // The shadow is the same shape moved 2 right and 4 down, so its lower edge meets the
      // bitmap's.
      float ds = dist(x + 0.5f - shadow * 0.5f, y + 0.5f - shadow);
      // A ramp one pixel wide smooths the edge: 1 at d = -0.5, a half at 0, nothing at 0.5.
      float body = Clamp01(0.5f - d);
      // The same ramp 4 pixels further in makes the outline 4 wide; 0 takes the outline colour and
      // 1 the fill.
      float edge = Clamp01(0.5f - (d + 4));  // inside the outline
      float sh = Clamp01(0.5f - ds) * 0.35f;
      Color c{Lerp(outline.r, fill.r, edge), Lerp(outline.g, fill.g, edge),
              Lerp(outline.b, fill.b, edge), 1};
      // A lighter top half reads as a raised, glossy panel.
      if (y < h * 0.45f && edge > 0)
        c = {std::min(1.0f, c.r + 0.06f), std::min(1.0f, c.g + 0.06f), std::min(1.0f, c.b + 0.06f),
             1};
      // The body is laid over the shadow: with body 0.5 and sh 0.35, a is 0.675.
      float a = body + sh * (1 - body);
      uint8_t* px = &b->rgba[static_cast<size_t>(y * w + x) * 4];
      // The shadow is black, so the colour is weighted by the body's share, here 0.5 / 0.675 or
      // about 0.74. Where a is 0 there is nothing to divide by.
      float k = a > 0 ? body / a : 0;
      px[0] = static_cast<uint8_t>(255 * c.r * k);
      px[1] = static_cast<uint8_t>(255 * c.g * k);
      px[2] = static_cast<uint8_t>(255 * c.b * k);
      px[3] = static_cast<uint8_t>(255 * a);
    }
  return b;
}

}  // namespace

DemoUi MakeDemoUi(Vec2 windowSize) {
  DemoUi ui;
  ui.panel = RoundedPanel(256, 80, 26, {0.98f, 0.55f, 0.20f, 1}, {0.55f, 0.25f, 0.08f, 1});
  ui.coin = RoundedPanel(64, 64, 30, {1.0f, 0.82f, 0.22f, 1}, {0.72f, 0.45f, 0.05f, 1});
  // The layout is for a height of 720, so a window 1440 high doubles sizes and margins.
  float s = windowSize.y / 720.0f;
  // The list holds raw pointers, so ui.panel and ui.coin must be kept as long as it is drawn.
  // Returning ui keeps them valid, since its shared pointers still own the same bitmaps.
  ui.list.quads.push_back({ui.panel.get(), {24 * s, 20 * s}, {280 * s, 100 * s}});
  ui.list.quads.push_back({ui.coin.get(), {36 * s, 30 * s}, {96 * s, 90 * s}});
  // Measured from the right edge: at 1280 by 720 it runs from x 1000 to 1256.
  ui.list.quads.push_back(
      {ui.panel.get(), {windowSize.x - 280 * s, 20 * s}, {windowSize.x - 24 * s, 100 * s}});
  return ui;
}

}  // namespace demo
