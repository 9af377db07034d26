/*
 * Gives the names of the level data's enums and motions, counts the pieces in play and holds the
 * palette for piece tints. The palette is built on first use and stays unchanged afterwards. Its
 * order matters, because the default look is its first entry.
 */
#include "content/levels/level_file.h"

#include <iterator>

namespace content {

namespace {

// An active group holding two active pieces and an inactive group of three pieces counts 2.
int CountActive(const std::vector<NodeDesc>& nodes) {
  int count = 0;
  for (const NodeDesc& node : nodes) {
    if (!node.active) continue;  // an inactive node hides its whole subtree
    if (node.type == NodeType::Piece) ++count;
    count += CountActive(node.children);
  }
  return count;
}

}  // namespace

const char* MotionTypeName(const MotionDesc& motion) {
  // Indexed by the variant's index, so the order must match MotionDesc. The assertion catches a
  // missing name but not two swapped ones.
  static constexpr const char* kNames[] = {"Rotator", "Pendulum", "Mover", "Jumper", "Test"};
  static_assert(std::size(kNames) == std::variant_size_v<MotionDesc>);
  return kNames[motion.index()];
}

const char* NodeTypeName(NodeType type) {
  switch (type) {
    case NodeType::Group:
      return "group";
    case NodeType::Piece:
      return "piece";
    case NodeType::Platform:
      return "platform";
  }
  // Reached only by a value outside the enumerators; leaving out a default case lets compilers
  // warn about an unhandled one.
  return "?";
}

const char* PlatformLookName(PlatformLook look) {
  switch (look) {
    case PlatformLook::Wood:
      return "wood";
    case PlatformLook::Stone:
      return "stone";
    case PlatformLook::Metal:
      return "metal";
  }
  return "?";
}

int CountActivePieces(const LevelDesc& level) { return CountActive(level.nodes); }

std::vector<std::string> DefaultPieceKinds() { return {"bottle", "jar", "can", "flask"}; }

const std::vector<NamedColour>& PieceColours() {
  // Glass tints first; saturated enough to stand out from any theme's scenery.
  static const std::vector<NamedColour> kColours = {
      {"green", {0.20f, 0.62f, 0.30f}},  {"brown", {0.48f, 0.26f, 0.10f}},
      {"amber", {0.90f, 0.55f, 0.12f}},  {"clear", {0.85f, 0.92f, 0.95f}},
      {"blue", {0.16f, 0.42f, 0.85f}},   {"red", {0.85f, 0.18f, 0.16f}},
      {"purple", {0.52f, 0.25f, 0.72f}}, {"yellow", {0.95f, 0.82f, 0.20f}},
      {"white", {0.95f, 0.95f, 0.95f}},  {"silver", {0.75f, 0.77f, 0.80f}},
  };
  return kColours;
}

// Matches exactly, including case. The pointer leads into the static palette, so it stays valid;
// an unknown name gives null.
const NamedColour* FindPieceColour(std::string_view name) {
  for (const NamedColour& c : PieceColours()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

PieceLook DefaultPieceLook() {
  const NamedColour& green = PieceColours().front();
  return {green.name, green.colour};
}

}  // namespace content
