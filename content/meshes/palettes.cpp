/*
 * Supplies the materials and per-theme colours as shared, immutable objects. Small factories fill
 * in the settings for glass, metal and matte surfaces, and the public functions keep their results
 * in function-local statics, built on the first call and handed out again afterwards. Callers
 * asking for the same entry therefore share one object. Functions that take a theme check it
 * before using it as an index, because the tables behind them are read without a bounds check.
 */
#include "content/meshes/palettes.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/meshes/mesh_ops.h"
#include "data/themes.h"

namespace content::meshes {

using engine::BlendMode;
using engine::Material;

namespace {

// The tables below list each theme's entry one by one: a new theme must
// bring its own rather than an empty one.
static_assert(kThemeCount == 3, "a palette entry for each theme");

// Returns the theme it was given, so the check can sit inside an index expression; a bad theme
// throws before the array is read. The where text names the calling function in the message.
int CheckTheme(int theme, const char* where) {
  if (!IsTheme(theme))
    throw std::out_of_range(std::string(where) + ": theme " + std::to_string(theme) + " is not " +
                            ThemeNumbersText());
  return theme;
}

MaterialPtr Make(Material m) { return std::make_shared<const Material>(std::move(m)); }

// Fields not named here keep the defaults of Material. The alpha in tint decides how much shows
// through, as the blend mode is transparent.
MaterialPtr Glass(std::string name, Color tint, float rim) {
  return Make({.name = std::move(name),
               .color = tint,
               .shininess = 96,
               .specular = 0.9f,
               .rim = rim,
               .blend = BlendMode::Transparent});
}

MaterialPtr Metal(std::string name, Color tint) {
  return Make(
      {.name = std::move(name), .color = tint, .shininess = 48, .specular = 0.7f, .rim = 0.15f});
}

// The defaults give a dull surface; callers override them for one with a little more sheen, such
// as leather at 20 and 0.2.
MaterialPtr Matte(std::string name, Color tint, float shininess = 10, float specular = 0.08f) {
  return Make(
      {.name = std::move(name), .color = tint, .shininess = shininess, .specular = specular});
}

}  // namespace

// The enum value is the array index, so the entries must stay in the order of GlassTint. A value
// beyond the four entries makes at() throw std::out_of_range.
MaterialPtr GlassMaterial(GlassTint tint) {
  static const std::array<MaterialPtr, 4> all = {Glass("glass_green", Rgb(0x3FAE5A, 0.55f), 0.6f),
                                                 Glass("glass_amber", Rgb(0xE08A2C, 0.6f), 0.6f),
                                                 Glass("glass_blue", Rgb(0x3C7DE0, 0.55f), 0.6f),
                                                 Glass("glass_clear", Rgb(0xDDF2F5, 0.35f), 0.8f)};
  return all.at(static_cast<size_t>(tint));
}

// Follows the order of MetalTint in the same way, with at() rejecting a value outside the table.
MaterialPtr MetalMaterial(MetalTint tint) {
  static const std::array<MaterialPtr, 4> all = {
      Metal("metal_red", Rgb(0xD64541)), Metal("metal_silver", Rgb(0xC8CDD2)),
      Metal("metal_teal", Rgb(0x2BB3A6)), Metal("metal_gold", Rgb(0xE8B84A))};
  return all.at(static_cast<size_t>(tint));
}

MaterialPtr TrimMaterial() {
  static const MaterialPtr m = Metal("trim_gold", Rgb(0xD9A93F));
  return m;
}

MaterialPtr SuggestedPieceMaterial(PieceKind kind, int theme, int index) {
  CheckTheme(theme, "SuggestedPieceMaterial");
  // Greens are left out in the garden, ambers in the desert, blues at night.
  static const std::array<std::array<GlassTint, 3>, kThemeCount> glass = {{
      {GlassTint::Amber, GlassTint::Blue, GlassTint::Clear},
      {GlassTint::Blue, GlassTint::Green, GlassTint::Clear},
      {GlassTint::Amber, GlassTint::Green, GlassTint::Clear},
  }};
  // One row per theme, in theme number order. The three tints in a row differ, so three
  // consecutive indices give three different metals.
  static const std::array<std::array<MetalTint, 3>, kThemeCount> metal = {{
      {MetalTint::Red, MetalTint::Silver, MetalTint::Teal},
      {MetalTint::Teal, MetalTint::Silver, MetalTint::Red},
      {MetalTint::Gold, MetalTint::Red, MetalTint::Silver},
  }};
  // The remainder of a negative number is negative in C++, so 3 is added before the second
  // remainder. Index -1 becomes -1, then 2, and index 4 becomes 1.
  size_t i = static_cast<size_t>(((index % 3) + 3) % 3);
  // Cans take metal; any other kind falls through to glass.
  if (kind == PieceKind::Can) return MetalMaterial(metal[theme][i]);
  return GlassMaterial(glass[theme][i]);
}

MaterialPtr WoodMaterial() {
  static const MaterialPtr m = Matte("wood", Rgb(0xA8703E), 12, 0.1f);
  return m;
}

MaterialPtr LeatherMaterial() {
  static const MaterialPtr m = Matte("leather", Rgb(0x6B3A22), 20, 0.2f);
  return m;
}

MaterialPtr BallMaterial() {
  static const MaterialPtr m = Make(
      {.name = "ball", .color = Rgb(0xD8D2C4), .shininess = 64, .specular = 0.6f, .rim = 0.1f});
  return m;
}

MaterialPtr AimMarkerMaterial() {
  // Unlit and without shadows in either direction, so the marker keeps its colour wherever it is
  // drawn.
  static const MaterialPtr m = Make({.name = "aim_marker",
                                     .color = Rgb(0xFFE066, 0.9f),
                                     .specular = 0,
                                     .blend = BlendMode::Transparent,
                                     .unlit = true,
                                     .castShadows = false,
                                     .receiveShadows = false});
  return m;
}

MaterialPtr SlingBoxMaterial(int theme) {
  // The third entry overrides the matte defaults with 24 and 0.2, making that box shinier than the
  // other two.
  static const std::array<MaterialPtr, kThemeCount> all = {
      Matte("sling_box_0", Rgb(0xC89B5E)), Matte("sling_box_1", Rgb(0xB0673D)),
      Matte("sling_box_2", Rgb(0x5A6680), 24, 0.2f)};
  return all[CheckTheme(theme, "SlingBoxMaterial")];
}

MaterialPtr GroundMaterial(int theme) {
  // A lambda fills the array because the names are built from the theme number. No colour is set,
  // so the entries keep Material's default and differ only in name.
  static const std::array<MaterialPtr, kThemeCount> all = [] {
    std::array<MaterialPtr, kThemeCount> a;
    for (int t = 0; t < kThemeCount; ++t)
      a[t] = Make({.name = "ground_" + std::to_string(t),
                   .shininess = 4,
                   .specular = 0.02f,
                   .castShadows = false});
    return a;
  }();
  return all[CheckTheme(theme, "GroundMaterial")];
}

MaterialPtr PropsMaterial(int theme) {
  // All three are plain white; only the third departs from the matte defaults, with a stronger and
  // tighter highlight.
  static const std::array<MaterialPtr, kThemeCount> all = {
      Matte("props_0", {1, 1, 1, 1}), Matte("props_1", {1, 1, 1, 1}),
      Matte("props_2", {1, 1, 1, 1}, 16, 0.15f)};
  return all[CheckTheme(theme, "PropsMaterial")];
}

MaterialPtr GlowMaterial(int theme) {
  // The same warm emissive colour serves every theme, so a new theme needs no entry here, unlike
  // the hand-written tables.
  static const std::array<MaterialPtr, kThemeCount> all = [] {
    std::array<MaterialPtr, kThemeCount> a;
    for (int t = 0; t < kThemeCount; ++t)
      a[t] = Make({.name = "glow_" + std::to_string(t),
                   .unlit = true,
                   .castShadows = false,
                   .receiveShadows = false,
                   .emissive = {0.25f, 0.18f, 0.08f, 1}});
    return a;
  }();
  return all[CheckTheme(theme, "GlowMaterial")];
}

// The reference points into a static table, so it stays valid after the call and callers need not
// copy the palette.
const ThemePalette& GetThemePalette(int theme) {
  // Entries are filled by position and must follow the field order of ThemePalette; two swapped
  // colours would still compile. Directions are normalised here, so they can be written in rough
  // proportions: (0.65, -0.35, 0.7) gets a y of about -0.344, some 20 degrees below the
  // horizontal.
  static const std::array<ThemePalette, 3> all = {{
      // Noon garden: high white sun, fresh greens, light haze.
      {Rgb(0x6EC6F0), Rgb(0xCDEFFC), Rgb(0xCDEFFC), 25, 80, Rgb(0xFFF6E0), 1.0f,
       engine::Normalize({-0.3f, -1, 0.45f}), Rgb(0x9CC4E0), Rgb(0x6E7A50), Rgb(0x6DBF4B),
       Rgb(0x8ACB55)},
      // Dusk yard: a low orange sun throws long shadows across dusty ground.
      {Rgb(0x3E4E8C), Rgb(0xF5A35C), Rgb(0xE89A66), 20, 70, Rgb(0xFFB070), 1.1f,
       engine::Normalize({0.65f, -0.35f, 0.7f}), Rgb(0x7E78A8), Rgb(0x8A5A40), Rgb(0xC9824A),
       Rgb(0xD99A5E)},
      // Night: cold moonlight, deep blues; the lamps are warm.
      {Rgb(0x0B1433), Rgb(0x23356B), Rgb(0x1A2850), 15, 60, Rgb(0x8FA4E8), 0.6f,
       engine::Normalize({-0.2f, -1, 0.3f}), Rgb(0x34447A), Rgb(0x1A1E33), Rgb(0x1E2D5C),
       Rgb(0x26386A)},
  }};
  return all[CheckTheme(theme, "GetThemePalette")];
}

}  // namespace content::meshes
