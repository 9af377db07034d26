// The kinds of target piece and the shapes they are lathed from. A piece
// stands on the origin: its base is the disc at y = 0, +Y up.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace content::meshes {

enum class PieceKind { Bottle, Jar, Can, Flask, Vase };

std::span<const PieceKind> AllPieceKinds();
// "bottle", "jar", "can", "flask", "vase": the names level files use.
std::string_view PieceKindName(PieceKind kind);
std::optional<PieceKind> ParsePieceKind(std::string_view name);

struct PieceShape {
  std::vector<engine::Vec2> body;  // lathe profile of the main material
  std::vector<engine::Vec2> trim;  // lathe profile of the trim (the jar's lid), or empty
  // Heights where the body breaks into slices. Each slice is cut into
  // Voronoi cells, so the cuts also set how shards are spread along the piece.
  std::vector<float> breaks;
  int shards = 8;  // fragments in total, a trim counting as one
  int segments = 24;
};

const PieceShape& GetPieceShape(PieceKind kind);

}  // namespace content::meshes
