// Suggested materials. Each call returns the same shared instance, so parts
// that share a material can be merged and the renderer caches it once.
//
// Glass is tinted and see-through with a strong highlight and a rim; the
// scenery of a theme is calmer than the pieces and never takes their hue.
#pragma once

#include "content/meshes/piece_kinds.h"
#include "engine/render/mesh.h"

namespace content::meshes {

using engine::MaterialPtr;

enum class GlassTint { Green, Amber, Blue, Clear };
enum class MetalTint { Red, Silver, Teal, Gold };

MaterialPtr GlassMaterial(GlassTint tint);
MaterialPtr MetalMaterial(MetalTint tint);
// The jar's lid and other trims.
MaterialPtr TrimMaterial();

// A piece material that stands out in the theme: glass for glass kinds, metal
// for cans, picking from tints that do not clash with the theme's scenery.
// `index` walks through the suggestions (it wraps), so neighbours can differ.
// Throws std::out_of_range for a theme other than 0, 1 or 2.
MaterialPtr SuggestedPieceMaterial(PieceKind kind, int theme, int index = 0);

MaterialPtr WoodMaterial();     // the sling's fork
MaterialPtr LeatherMaterial();  // the pouch
MaterialPtr BallMaterial();
MaterialPtr AimMarkerMaterial();
// One per theme, put on the sling's box model at every build.
MaterialPtr SlingBoxMaterial(int theme);

// Scenery materials are white: the vertex colours carry the palette, so a
// whole theme draws in about three calls.
MaterialPtr GroundMaterial(int theme);  // receives shadows, casts none
MaterialPtr PropsMaterial(int theme);   // opaque, vertex coloured
MaterialPtr GlowMaterial(int theme);    // lamps and windows: unlit, emissive

// Light and air of a theme, for the scene builder's camera and sun.
struct ThemePalette {
  engine::Color skyTop, skyBottom, fog;
  float fogStart = 20, fogEnd = 80;  // metres from the camera
  engine::Color sunColor;
  float sunIntensity = 1;
  engine::Vec3 sunDirection;  // the way the light travels, unit length
  engine::Color ambientSky, ambientGround;
  engine::Color ground, groundAlt;  // the ground's two tones
};
const ThemePalette& GetThemePalette(int theme);

}  // namespace content::meshes
