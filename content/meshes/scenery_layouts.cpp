// Where each theme puts its props. Everything keeps out of the play space
// and the props are one or two steps darker or lighter than the pieces, so
// the glass stays the brightest thing in the frame.
#include "content/meshes/scenery_layouts.h"

#include "content/meshes/contact_shadow.h"
#include "content/meshes/primitives.h"
#include "content/meshes/props.h"

namespace content::meshes {

namespace {

float Side(Rng& rng) { return rng.Unit() < 0.5f ? -1.0f : 1.0f; }

void AddContactShadow(SceneryDraft& draft, Vec3 at, float radius) {
  draft.Add("contact_shadow", ContactShadowMesh(radius), ContactShadowMaterial(),
            Place({at.x, 0, at.z}));
}

}  // namespace

void LayoutNoonGarden(SceneryDraft& draft, Rng& rng) {
  const ThemePalette& pal = GetThemePalette(0);
  auto props = PropsMaterial(0);
  const Color wood = Rgb(0xB07A48), bark = Rgb(0x7A5230), leaf = Rgb(0x3F8F3A);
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
    AddContactShadow(draft, at, 1.6f);
  }
}

void DressNoonGarden(SceneryDraft& draft, Rng& rng, int level) {
  auto props = PropsMaterial(0);
  const Color wood = Rgb(0xB07A48), bark = Rgb(0x7A5230), leaf = Rgb(0x3F8F3A),
              hedge = Rgb(0x2F7A3A);
  // Trees at the sides of the lawn, more of them on later levels.
  int trees = 6 + level % 5;
  for (int i = 0; i < trees; ++i) {
    Vec3 at{Side(rng) * rng.Range(10.5f, 26), 0, rng.Range(-6, 18)};
    float height = rng.Range(3.5f, 6);
    draft.Add("tree", RoundTree(rng, height, Shade(leaf, rng.Range(0.95f, 1.1f)), bark), props,
              Place(at, rng.Range(0, 360)));
    AddContactShadow(draft, at, height * 0.32f);
  }
  // A few trees just over the back fence, in sight behind the pieces.
  int behind = 2 + rng.RangeInt(0, 3);
  for (int i = 0; i < behind; ++i) {
    Vec3 at{rng.Range(-13, 13), 0, rng.Range(20.5f, 26)};
    float height = rng.Range(4, 6.5f);
    Mesh tree = rng.Unit() < 0.3f ? PineTree(rng, height + 1, Shade(leaf, 0.85f), bark)
                                  : RoundTree(rng, height, leaf, bark);
    draft.Add("tree", std::move(tree), props, Place(at, rng.Range(0, 360)));
    AddContactShadow(draft, at, 1.5f);
  }
  // Hedges and flowers along the back fence, clear of the middle; where the
  // gaps fall changes from level to level.
  int bushes = 6 + rng.RangeInt(0, 6);
  for (int i = 0; i < bushes; ++i) {
    Vec3 at{Side(rng) * rng.Range(4.5f, 15), 0, rng.Range(17.8f, 18.1f)};
    float size = rng.Range(0.9f, 1.4f);
    draft.Add("bush", Bush(rng, size, hedge), props, Place(at, rng.Range(0, 360)));
    AddContactShadow(draft, at, size * 0.75f);
  }
  const Color petals[] = {Rgb(0xF25C7A), Rgb(0xFFD23F), Rgb(0xFFFFFF), Rgb(0xB07CF2)};
  int flowers = 16 + rng.RangeInt(0, 16);
  int first = rng.RangeInt(0, 3);
  for (int i = 0; i < flowers; ++i) {
    Vec3 at{Side(rng) * rng.Range(3.5f, 8), 0.14f, rng.Range(16.6f, 17.4f)};
    draft.Add("flower", IcoSphere(0.09f, 0, petals[(first + i) % 4]), props, Place(at));
  }
  // Garden tables at the sides of the lawn, moved about between levels.
  for (float side : {-1.0f, 1.0f}) {
    if (rng.Unit() < 0.25f) continue;
    Vec3 size{rng.Range(1.1f, 1.7f), rng.Range(0.72f, 0.82f), rng.Range(0.75f, 0.95f)};
    Vec3 at{side * rng.Range(6.8f, 8), 0, rng.Range(4, 13)};
    draft.Add("table", Table(size, Shade(wood, rng.Range(0.88f, 1.05f))), props,
              Place(at, rng.Range(-20, 20)));
    AddContactShadow(draft, at, size.x * 0.6f);
  }
}

void LayoutDuskYard(SceneryDraft& draft, Rng& rng) {
  const ThemePalette& pal = GetThemePalette(1);
  auto props = PropsMaterial(1);
  const Color butte = Rgb(0xB35A38), wood = Rgb(0x8A5A3A);
  draft.Add("ground", Ground(pal, rng, 2.0f), GroundMaterial(1));

  // Buttes on the horizon catch the low sun.
  for (int i = 0; i < 7; ++i) {
    Vec3 at{rng.Range(-60, 60), -0.5f, rng.Range(58, 72)};
    draft.Add("mesa",
              Mesa(rng, rng.Range(5, 9), rng.Range(5, 11), Shade(butte, rng.Range(0.9f, 1.1f))),
              props, Place(at));
  }
  draft.Add("fence", FenceRun({-15, 0, 19}, {-4, 0, 19}, 1.0f, wood), props);
  draft.Add("fence", FenceRun({4, 0, 19.5f}, {15, 0, 18.5f}, 1.0f, wood), props);
}

void DressDuskYard(SceneryDraft& draft, Rng& rng, int level) {
  auto props = PropsMaterial(1);
  const Color stone = Rgb(0x9C6B4E), skin = Rgb(0x6F8A4E), wood = Rgb(0x8A5A3A);
  int rocks = 12 + rng.RangeInt(0, 8);
  for (int i = 0; i < rocks; ++i) {
    Vec3 at = OutsidePlay(rng, -25, 25, -8, 40);
    float size = rng.Range(0.4f, 1.8f);
    draft.Add("rock", Rock(rng, size, Shade(stone, rng.Range(0.9f, 1.08f))), props, Place(at));
    AddContactShadow(draft, at, size * 0.8f);
  }
  // Tall, thin cacti: their shadows stretch across the yard at dusk. The
  // yard gets wilder as the theme goes on.
  int cacti = 6 + level % 6;
  for (int i = 0; i < cacti; ++i) {
    Vec3 at = OutsidePlay(rng, -22, 22, -4, 36);
    draft.Add("cactus", Cactus(rng, rng.Range(1.6f, 3.2f), skin), props, Place(at));
    AddContactShadow(draft, at, 0.45f);
  }
  // A few just past the back fence, in sight behind the pieces.
  int behind = 2 + rng.RangeInt(0, 3);
  for (int i = 0; i < behind; ++i) {
    Vec3 at{rng.Range(-12, 12), 0, rng.Range(20.5f, 27)};
    if (rng.Unit() < 0.5f) {
      draft.Add("cactus", Cactus(rng, rng.Range(1.8f, 3.4f), skin), props, Place(at));
      AddContactShadow(draft, at, 0.45f);
    } else {
      float size = rng.Range(0.8f, 2.0f);
      draft.Add("rock", Rock(rng, size, stone), props, Place(at));
      AddContactShadow(draft, at, size * 0.8f);
    }
  }
  // Crates stacked by the yard's edge, on one side or the other.
  int stacks = 1 + rng.RangeInt(0, 2);
  for (int k = 0; k < stacks; ++k) {
    float side = k == 0 ? Side(rng) : -1;
    Vec3 base{side * rng.Range(6.8f, 8.2f), 0, rng.Range(5, 14)};
    float yaw = rng.Range(-30, 30);
    int crates = 1 + rng.RangeInt(0, 3);
    for (int c = 0; c < crates; ++c) {
      float size = rng.Range(0.7f, 1.0f);
      Vec3 at = c < 2 ? base + Vec3{c * side * 0.9f, 0, rng.Range(-0.2f, 0.3f)}
                      : base + Vec3{side * 0.45f, 0.8f, 0.1f};
      draft.Add("crate", CrateMesh({size, size, size}, Shade(wood, rng.Range(0.9f, 1.1f))), props,
                Place(at, yaw + rng.Range(-12, 12)));
      if (at.y == 0) AddContactShadow(draft, at, size * 0.75f);
    }
  }
}

void LayoutNight(SceneryDraft& draft, Rng& rng) {
  const ThemePalette& pal = GetThemePalette(2);
  auto props = PropsMaterial(2), glow = GlowMaterial(2);
  const Color brick = Rgb(0x4A5478), metal = Rgb(0x2A2E3A), warm = Rgb(0xFFD9A0);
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
      AddContactShadow(draft, {x, 0, z}, 0.35f);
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

void DressNight(SceneryDraft& draft, Rng& rng, int level) {
  auto props = PropsMaterial(2);
  const Color hedge = Rgb(0x1F3A3A), wood = Rgb(0x4E4A58), stone = Rgb(0x3A4058),
              pine = Rgb(0x1B2E3E);
  // Pines over the back wall, their line against the skyline another on
  // every level.
  int pines = 8 + rng.RangeInt(0, 6);
  for (int i = 0; i < pines; ++i) {
    Vec3 at{rng.Range(-30, 30), 0, rng.Range(21, 30)};
    draft.Add("tree", PineTree(rng, rng.Range(4, 7), pine, Shade(pine, 0.7f)), props, Place(at));
  }
  int bushes = 6 + rng.RangeInt(0, 6);
  for (int i = 0; i < bushes; ++i) {
    Vec3 at{Side(rng) * rng.Range(4, 14), 0, rng.Range(17.9f, 18.3f)};
    float size = rng.Range(0.9f, 1.3f);
    draft.Add("bush", Bush(rng, size, hedge), props, Place(at, rng.Range(0, 360)));
    AddContactShadow(draft, at, size * 0.75f);
  }
  // Crates and stones along the side walls, fewer early in the theme.
  int heaps = 2 + level % 4;
  for (int i = 0; i < heaps; ++i) {
    Vec3 at{Side(rng) * rng.Range(7.2f, 8.3f), 0, rng.Range(3, 17)};
    if (rng.Unit() < 0.5f) {
      float size = rng.Range(0.6f, 0.9f);
      draft.Add("crate", CrateMesh({size, size, size}, Shade(wood, rng.Range(0.9f, 1.1f))), props,
                Place(at, rng.Range(-25, 25)));
      AddContactShadow(draft, at, size * 0.75f);
    } else {
      float size = rng.Range(0.4f, 0.9f);
      draft.Add("rock", Rock(rng, size, stone), props, Place(at));
      AddContactShadow(draft, at, size * 0.8f);
    }
  }
}

}  // namespace content::meshes
