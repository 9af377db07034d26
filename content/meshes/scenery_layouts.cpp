// Where each theme puts its props. Everything keeps out of the play space
// and the props are one or two steps darker or lighter than the pieces, so
// the glass stays the brightest thing in the frame.
#include "content/meshes/scenery_layouts.h"

#include "content/meshes/primitives.h"
#include "content/meshes/props.h"

namespace content::meshes {

namespace {

float Side(Rng& rng) { return rng.Unit() < 0.5f ? -1.0f : 1.0f; }

}  // namespace

void LayoutNoonGarden(SceneryDraft& draft, Rng& rng) {
  const ThemePalette& pal = GetThemePalette(0);
  auto props = PropsMaterial(0);
  const Color wood = Rgb(0xB07A48), bark = Rgb(0x7A5230), leaf = Rgb(0x3F8F3A),
              hedge = Rgb(0x2F7A3A);
  draft.Add("ground", Ground(pal, rng, 1.2f), GroundMaterial(0));

  // A back fence behind the pieces and two side fences framing the lawn.
  draft.Add("fence", FenceRun({-16, 0, 18.5f}, {16, 0, 18.5f}, 1.1f, wood), props);
  for (float x : {-8.5f, 8.5f})
    draft.Add("fence", FenceRun({x, 0, 1}, {x, 0, 18.5f}, 1.1f, wood), props);

  for (int i = 0; i < 16; ++i) {
    Vec3 at = OutsidePlay(rng, -34, 34, 21, 48);
    Mesh tree = i % 4 == 3 ? PineTree(rng, rng.Range(5, 8), Shade(leaf, 0.85f), bark)
                           : RoundTree(rng, rng.Range(4, 7), leaf, bark);
    draft.Add("tree", std::move(tree), props, Place(at, rng.Range(0, 360)));
  }
  for (int i = 0; i < 10; ++i) {
    Vec3 at{Side(rng) * rng.Range(11, 26), 0, rng.Range(-6, 18)};
    draft.Add("tree", RoundTree(rng, rng.Range(3.5f, 6), Shade(leaf, 1.05f), bark), props,
              Place(at, rng.Range(0, 360)));
  }
  // Hedges and flowers along the back fence, clear of the middle.
  for (int i = 0; i < 10; ++i) {
    Vec3 at{Side(rng) * rng.Range(4.5f, 15), 0, rng.Range(17.8f, 18.1f)};
    draft.Add("bush", Bush(rng, rng.Range(0.9f, 1.4f), hedge), props, Place(at, rng.Range(0, 360)));
  }
  const Color petals[] = {Rgb(0xF25C7A), Rgb(0xFFD23F), Rgb(0xFFFFFF), Rgb(0xB07CF2)};
  for (int i = 0; i < 28; ++i) {
    Vec3 at{Side(rng) * rng.Range(3.5f, 8), 0.14f, rng.Range(16.6f, 17.4f)};
    draft.Add("flower", IcoSphere(0.09f, 0, petals[i % 4]), props, Place(at));
  }
  // Garden tables at the sides of the lawn.
  draft.Add("table", Table({1.6f, 0.8f, 0.9f}, wood), props, Place({-7, 0, 7}, 10));
  draft.Add("table", Table({1.2f, 0.75f, 0.8f}, Shade(wood, 0.9f)), props,
            Place({7.2f, 0, 10}, -15));
}

void LayoutDuskYard(SceneryDraft& draft, Rng& rng) {
  const ThemePalette& pal = GetThemePalette(1);
  auto props = PropsMaterial(1);
  const Color stone = Rgb(0x9C6B4E), butte = Rgb(0xB35A38), skin = Rgb(0x6F8A4E),
              wood = Rgb(0x8A5A3A);
  draft.Add("ground", Ground(pal, rng, 2.0f), GroundMaterial(1));

  // Buttes on the horizon catch the low sun.
  for (int i = 0; i < 7; ++i) {
    Vec3 at{rng.Range(-60, 60), -0.5f, rng.Range(58, 72)};
    draft.Add("mesa",
              Mesa(rng, rng.Range(5, 9), rng.Range(5, 11), Shade(butte, rng.Range(0.9f, 1.1f))),
              props, Place(at));
  }
  for (int i = 0; i < 18; ++i) {
    Vec3 at = OutsidePlay(rng, -25, 25, -8, 40);
    draft.Add("rock", Rock(rng, rng.Range(0.4f, 1.8f), stone), props, Place(at));
  }
  // Tall, thin cacti: their shadows stretch across the yard at dusk.
  for (int i = 0; i < 10; ++i) {
    Vec3 at = OutsidePlay(rng, -22, 22, -4, 36);
    draft.Add("cactus", Cactus(rng, rng.Range(1.6f, 3.2f), skin), props, Place(at));
  }
  // Crates stacked by the yard's edge, and a worn fence behind.
  draft.Add("crate", CrateMesh({0.8f, 0.8f, 0.8f}, wood), props, Place({-7, 0, 8}, 8));
  draft.Add("crate", CrateMesh({0.8f, 0.8f, 0.8f}, Shade(wood, 1.1f)), props,
            Place({-7.9f, 0, 8.3f}, -5));
  draft.Add("crate", CrateMesh({0.7f, 0.7f, 0.7f}, Shade(wood, 0.95f)), props,
            Place({-7.4f, 0.8f, 8.1f}, 30));
  draft.Add("crate", CrateMesh({1.0f, 1.0f, 1.0f}, wood), props, Place({7.2f, 0, 12}, -12));
  draft.Add("fence", FenceRun({-15, 0, 19}, {-4, 0, 19}, 1.0f, wood), props);
  draft.Add("fence", FenceRun({4, 0, 19.5f}, {15, 0, 18.5f}, 1.0f, wood), props);
}

void LayoutNight(SceneryDraft& draft, Rng& rng) {
  const ThemePalette& pal = GetThemePalette(2);
  auto props = PropsMaterial(2), glow = GlowMaterial(2);
  const Color brick = Rgb(0x4A5478), metal = Rgb(0x2A2E3A), hedge = Rgb(0x1F3A3A),
              pine = Rgb(0x1B2E3E), warm = Rgb(0xFFD9A0);
  draft.Add("ground", Ground(pal, rng, 0.8f), GroundMaterial(2));

  // A walled courtyard around the play space.
  draft.Add("wall", WallRun(rng, {-16, 0, 19}, {16, 0, 19}, 2.0f, brick), props);
  for (float x : {-9.0f, 9.0f})
    draft.Add("wall", WallRun(rng, {x, 0, 2}, {x, 0, 19}, 2.0f, brick), props);

  // Lamps along the side walls, their arms reaching over the yard.
  for (float x : {-7.5f, 7.5f})
    for (float z : {5.0f, 15.0f}) {
      LampPost lamp = MakeLampPost(3.2f, metal);
      TintMesh(lamp.glow, warm);
      Mat4 at = Place({x, 0, z}, x < 0 ? 90.0f : -90.0f);
      draft.Add("lamp_post", std::move(lamp.post), props, at);
      draft.Add("lamp", std::move(lamp.glow), glow, at);
    }
  for (int i = 0; i < 10; ++i) {
    Vec3 at{Side(rng) * rng.Range(4, 14), 0, rng.Range(17.9f, 18.3f)};
    draft.Add("bush", Bush(rng, rng.Range(0.9f, 1.3f), hedge), props, Place(at, rng.Range(0, 360)));
  }
  for (int i = 0; i < 12; ++i) {
    Vec3 at{rng.Range(-30, 30), 0, rng.Range(21, 30)};
    draft.Add("tree", PineTree(rng, rng.Range(4, 7), pine, Shade(pine, 0.7f)), props, Place(at));
  }
  // A skyline with a few lit windows, and the moon.
  for (int i = 0; i < 8; ++i) {
    Vec3 at{-42 + i * 12 + rng.Range(-2, 2), 0, rng.Range(32, 42)};
    Building b = MakeBuilding(rng, {rng.Range(6, 10), rng.Range(6, 16), 6}, Rgb(0x1A2140));
    TintMesh(b.windows, warm);
    draft.Add("building", std::move(b.body), props, Place(at));
    draft.Add("windows", std::move(b.windows), glow, Place(at));
  }
  draft.Add("moon", Disc(3, 32, Rgb(0xE8ECFF)), glow, Place({22, 26, 80}));
}

}  // namespace content::meshes
