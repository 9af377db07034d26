// What a level file holds, as plain data: the node tree (groups, target
// pieces, platforms, carriers with their motion) and the recorded solution.
// The scene builder turns a LevelDesc into objects; the loader and writer
// (level_loader.h, level_writer.h) turn JSON into a LevelDesc and back.
// The format itself is documented in docs/levels.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/carrier_axis.h"
#include "engine/core/math.h"

namespace content {

// The format version this game reads and writes.
constexpr int kLevelFormatVersion = 1;

// Carrier motions, with the defaults of a newly created behaviour.
struct RotatorDesc {
  CarrierAxis rotationAxis = CarrierAxis::X;
  float speed = 0.1f;  // degrees per frame
  bool islocal = true;
  bool operator==(const RotatorDesc&) const = default;
};
struct PendulumDesc {
  float dtime = 1.0f;      // seconds of one swing
  float movedist = 10.0f;  // amplitude in degrees about z
  bool operator==(const PendulumDesc&) const = default;
};
// Moves the node's first child to the node's own position and back.
struct MoverDesc {
  float time = 1.0f;  // seconds of one leg
  bool operator==(const MoverDesc&) const = default;
};
struct JumperDesc {
  float time = 1.0f;     // seconds of one leg
  float maxdist = 2.0f;  // height of a hop in world units
  bool operator==(const JumperDesc&) const = default;
};
// Only writes numbers to the debug log; nothing to set.
struct TestDesc {
  bool operator==(const TestDesc&) const = default;
};
using MotionDesc = std::variant<RotatorDesc, PendulumDesc, MoverDesc, JumperDesc, TestDesc>;

// The motion's type name as written in files: "Rotator", "Pendulum", ...
const char* MotionTypeName(const MotionDesc& motion);

enum class NodeType { Group, Piece, Platform };
const char* NodeTypeName(NodeType type);  // "group", "piece", "platform"

// A free piece stands on a dynamic rigid body and falls when toppled; a fixed
// one is kinematic and follows its carrier.
enum class PieceBody { Free, Fixed };

// A tint, given in the file either by a palette name or as [r, g, b] in 0..1.
// `name` is empty when the file gave numbers.
struct PieceLook {
  std::string name;
  engine::Vec3 colour;
  bool operator==(const PieceLook&) const = default;
};
PieceLook DefaultPieceLook();  // "green", bottle glass

struct PieceDesc {
  std::string kind;  // one of the loader's piece kinds: "bottle", "jar", ...
  PieceLook look = DefaultPieceLook();
  std::uint32_t seed = 0;  // picks the fragment pattern
  PieceBody body = PieceBody::Free;
  bool operator==(const PieceDesc&) const = default;
};

enum class PlatformLook { Wood, Stone, Metal };
const char* PlatformLookName(PlatformLook look);  // "wood", "stone", "metal"

struct PlatformDesc {
  engine::Vec3 size;  // full extents in local units, each above 0
  PlatformLook look = PlatformLook::Wood;
  bool operator==(const PlatformDesc&) const = default;
};

struct NodeDesc {
  std::string name;
  NodeType type = NodeType::Group;
  engine::Vec3 position;             // local, metres
  engine::Vec3 rotation;             // local Euler degrees, applied Z, X, Y
  engine::Vec3 scale{1, 1, 1};       // local, each above 0
  bool active = true;                // inactive pieces are built but not counted
  std::optional<MotionDesc> motion;  // groups and platforms only
  PieceDesc piece;                   // meaningful when type is Piece
  PlatformDesc platform;             // meaningful when type is Platform
  std::vector<NodeDesc> children;    // empty for pieces
  // Where the node sits in its file ("nodes[2].children[0]"), so that later
  // stages (scene builder, verifier) can point at it too.
  std::string path;
  bool operator==(const NodeDesc&) const = default;
};

// One recorded shot: the world x, y point the player drags the aim to, how
// long to wait after the release before the next shot, and how long to wait
// before the press (the timing of a shot at a moving piece).
struct ShotDesc {
  engine::Vec2 aim;
  float wait = 1.5f;
  float delay = 0;
  bool operator==(const ShotDesc&) const = default;
};

struct LevelDesc {
  int version = kLevelFormatVersion;
  int theme = 0;  // 0, 1 or 2
  int level = 0;  // counted from 0 within the theme
  std::string name;
  std::vector<NodeDesc> nodes;
  std::vector<ShotDesc> solution;
  std::string file;  // the file it came from, as the loader was given it
  bool operator==(const LevelDesc&) const = default;
};

// Pieces the level manager will count: pieces whose node and every ancestor
// are active.
int CountActivePieces(const LevelDesc& level);

// The piece kinds a loader accepts unless told otherwise.
std::vector<std::string> DefaultPieceKinds();

// The named tints a piece's `look` may use, in one place.
struct NamedColour {
  const char* name;
  engine::Vec3 colour;
};
const std::vector<NamedColour>& PieceColours();
const NamedColour* FindPieceColour(std::string_view name);

}  // namespace content
