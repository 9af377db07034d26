/*
 * Maps the five piece kinds to their names and back, and builds for each kind its lathe profiles,
 * break heights, shard count and segment count. Profiles run from the base at y = 0 upwards, with
 * x as the radius. A kind's numeric value indexes kNames and the shapes in GetPieceShape, so those
 * lists must follow the enum's order.
 */
#include "content/meshes/piece_kinds.h"

#include <array>
#include <stdexcept>

#include "content/meshes/lathe.h"

namespace content::meshes {

namespace {

constexpr std::array<PieceKind, 5> kKinds = {PieceKind::Bottle, PieceKind::Jar, PieceKind::Can,
                                             PieceKind::Flask, PieceKind::Vase};
// Read side by side with kKinds by ParsePieceKind. The sizes are explicit, so a forgotten entry
// would still compile: here it would become an empty name, in kKinds a second Bottle.
constexpr std::array<std::string_view, 5> kNames = {"bottle", "jar", "can", "flask", "vase"};

// Sizes follow the play space, not real life: pieces stand 8 to 12 m from the
// sling, so a "bottle" is 0.26 m wide and 0.85 m tall to read at a glance.

PieceShape MakeBottle() {
  Profile p;
  p.Point(0.110f, 0).Curve({0.130f, 0}, {0.130f, 0.025f}, 3);  // rounded heel
  p.Point(0.130f, 0.48f);
  p.Curve({0.132f, 0.62f}, {0.056f, 0.665f}, 8);  // shoulder
  p.Curve({0.044f, 0.672f}, {0.044f, 0.70f}, 3);  // into the neck
  p.Point(0.044f, 0.79f);
  p.Curve({0.044f, 0.80f}, {0.055f, 0.805f}, 2);  // lip
  p.Point(0.056f, 0.83f).Curve({0.056f, 0.845f}, {0.044f, 0.845f}, 2);
  return {p.Points(), {}, {0.30f, 0.72f}, 8, 24};
}

PieceShape MakeJar() {
  Profile glass;
  glass.Point(0.150f, 0).Curve({0.170f, 0}, {0.170f, 0.03f}, 3);
  glass.Point(0.170f, 0.33f).Curve({0.170f, 0.39f}, {0.130f, 0.40f}, 5);
  glass.Point(0.128f, 0.425f);
  Profile lid;  // a screw lid with a raised ring
  lid.Point(0.136f, 0.425f).Point(0.136f, 0.44f).Point(0.141f, 0.445f).Point(0.141f, 0.455f);
  lid.Point(0.136f, 0.46f).Point(0.136f, 0.472f).Curve({0.136f, 0.485f}, {0.120f, 0.485f}, 3);
  // The lid is one of the 8 shards, which leaves 7 for the glass; it starts at y = 0.425, just
  // where the glass ends.
  return {glass.Points(), lid.Points(), {0.24f}, 8, 28};
}

PieceShape MakeCan() {
  Profile p;
  p.Point(0.118f, 0).Curve({0.128f, 0}, {0.130f, 0.012f}, 2).Point(0.140f, 0.03f);
  // Each rib is a 3 mm bump over 24 mm of height: the first goes from radius 0.140 at 0.118 to
  // 0.143 at 0.13 and back at 0.142.
  for (float rib : {0.13f, 0.23f, 0.33f})  // stiffening ribs of a food tin
    p.Point(0.140f, rib - 0.012f).Point(0.143f, rib).Point(0.140f, rib + 0.012f);
  p.Point(0.140f, 0.43f).Point(0.132f, 0.445f).Point(0.136f, 0.452f);
  p.Curve({0.137f, 0.46f}, {0.128f, 0.46f}, 2);
  return {p.Points(), {}, {0.28f}, 6, 24};
}

PieceShape MakeFlask() {
  Profile p;
  p.Point(0.150f, 0).Curve({0.170f, 0}, {0.168f, 0.025f}, 3);
  p.Point(0.070f, 0.37f).Curve({0.055f, 0.40f}, {0.055f, 0.43f}, 3);
  p.Point(0.055f, 0.57f).Curve({0.055f, 0.58f}, {0.066f, 0.585f}, 2);
  p.Point(0.066f, 0.605f).Curve({0.066f, 0.615f}, {0.055f, 0.615f}, 2);
  return {p.Points(), {}, {0.18f, 0.45f}, 8, 24};
}

PieceShape MakeVase() {
  Profile p;
  p.Point(0.085f, 0).Point(0.090f, 0.02f);
  p.Curve({0.175f, 0.10f}, {0.150f, 0.30f}, 8);  // belly
  p.Curve({0.130f, 0.42f}, {0.070f, 0.50f}, 6);  // waist
  p.Curve({0.055f, 0.55f}, {0.075f, 0.64f}, 4);
  p.Curve({0.090f, 0.69f}, {0.115f, 0.71f}, 3);  // flared mouth
  p.Point(0.118f, 0.72f);
  return {p.Points(), {}, {0.28f, 0.55f, 0.65f}, 9, 24};
}

}  // namespace

std::span<const PieceKind> AllPieceKinds() { return kKinds; }

std::string_view PieceKindName(PieceKind kind) { return kNames.at(static_cast<size_t>(kind)); }

// Matches the whole name and its case, so "Bottle" yields nullopt.
std::optional<PieceKind> ParsePieceKind(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return kKinds[i];
  return std::nullopt;
}

const PieceShape& GetPieceShape(PieceKind kind) {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::array<PieceShape, 5> shapes = {MakeBottle(), MakeJar(), MakeCan(), MakeFlask(),
                                                   MakeVase()};
  size_t i = static_cast<size_t>(kind);
  if (i >= shapes.size())
    throw std::invalid_argument("GetPieceShape: unknown piece kind " + std::to_string(i));
  return shapes[i];
}

}  // namespace content::meshes
