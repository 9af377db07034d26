/*
 * Builds a LevelDesc from parsed JSON and throws a FieldError with the field's path at the first
 * rule broken. ReadLevelDocument reads the header fields, then has a TreeReader walk the nodes
 * depth first, and last checks the solution against the number of active pieces. Where a key
 * decides which others are allowed, NeedSelector fetches it before an ObjectReader is built with
 * the matching key list. Optional keys that are absent leave the default of the struct in place.
 */
#include "content/levels/level_schema.h"

#include <string>

#include "content/levels/field_reader.h"
#include "content/levels/strict_json.h"
#include "content/meshes/platform_limits.h"
#include "data/carrier_axis.h"
#include "data/themes.h"

namespace content {

namespace {

// Puts the separator before each name but the first: "a" and "b" give "a, b", and an empty list
// gives an empty string.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

// The value of a key that decides which other keys an object may have.
FieldReader NeedSelector(const FieldReader& object, std::string_view key, const char* choices) {
  // Comes before the lookup so that a list or string in place of the object is reported by its
  // type, not as an object that lacks the key.
  if (!object.Raw().is_object())
    object.Fail("expected an object, got " + DescribeJsonType(object.Raw()));
  auto it = object.Raw().find(key);
  if (it == object.Raw().end()) {
    // The path names the absent key itself: a node at nodes[2] without a type is reported as
    // nodes[2].type.
    throw FieldError{JoinPath(object.Path(), key), std::string("is missing (") + choices + ")"};
  }
  return FieldReader(*it, JoinPath(object.Path(), key));
}

// Marked noreturn because Fail throws; the readers below can end with this call and need no return
// value after it. QuoteForMessage swaps bytes outside printable ASCII for '?', so odd text in a
// file can't garble the message.
[[noreturn]] void FailChoice(const FieldReader& f, const char* what, const std::string& got,
                             const std::string& choices) {
  f.Fail(std::string("unknown ") + what + " '" + QuoteForMessage(got) + "' (known: " + choices +
         ")");
}

CarrierAxis ReadAxis(const FieldReader& f) {
  std::string s = f.String(kMaxNameLength);
  if (auto axis = CarrierAxisNamed(s)) return *axis;
  FailChoice(f, "axis", s, CarrierAxisNamesText());
}

float ReadDuration(const FieldReader& f) { return f.Positive(kMaxMagnitude); }
// Unlike a duration, a speed or distance may be zero or negative, which reverses its direction,
// within 1000 either way.
float ReadSigned(const FieldReader& f) { return f.Number(-kMaxMagnitude, kMaxMagnitude); }

// The type is read first because it selects the key list: "speed" is listed for a Rotator but not
// for a Pendulum. A new motion needs its own branch here, its name in both messages, and a branch
// in the writer's Motion if it has settings.
MotionDesc ReadMotion(const FieldReader& f) {
  FieldReader typeField = NeedSelector(f, "type", "Rotator, Pendulum, Mover, Jumper or Test");
  std::string type = typeField.String(kMaxNameLength);
  if (type == "Rotator") {
    ObjectReader o(f, {"type", "rotationAxis", "speed", "islocal"});
    RotatorDesc r;
    if (auto v = o.Get("rotationAxis")) r.rotationAxis = ReadAxis(*v);
    if (auto v = o.Get("speed")) r.speed = ReadSigned(*v);
    if (auto v = o.Get("islocal")) r.islocal = v->Bool();
    return r;
  }
  if (type == "Pendulum") {
    ObjectReader o(f, {"type", "dtime", "movedist"});
    PendulumDesc p;
    if (auto v = o.Get("dtime")) p.dtime = ReadDuration(*v);
    if (auto v = o.Get("movedist")) p.movedist = ReadSigned(*v);
    return p;
  }
  if (type == "Mover") {
    ObjectReader o(f, {"type", "time"});
    MoverDesc m;
    if (auto v = o.Get("time")) m.time = ReadDuration(*v);
    return m;
  }
  if (type == "Jumper") {
    ObjectReader o(f, {"type", "time", "maxdist"});
    JumperDesc j;
    if (auto v = o.Get("time")) j.time = ReadDuration(*v);
    if (auto v = o.Get("maxdist")) j.maxdist = ReadSigned(*v);
    return j;
  }
  if (type == "Test") {
    // Built for its key list alone, as this motion has no settings to read.
    ObjectReader o(f, {"type"});
    return TestDesc{};
  }
  // Fails on typeField rather than f, so the path points at the type and not at the whole motion.
  FailChoice(typeField, "motion type", type, "Rotator, Pendulum, Mover, Jumper, Test");
}

NodeType ReadNodeType(const FieldReader& f) {
  std::string s = f.String(kMaxNameLength);
  if (s == "group") return NodeType::Group;
  if (s == "piece") return NodeType::Piece;
  if (s == "platform") return NodeType::Platform;
  FailChoice(f, "node type", s, "group, piece, platform");
}

PieceLook ReadPieceLook(const FieldReader& f) {
  // A colour given as numbers, each from 0 to 1, is stored with an empty name. The writer tells
  // the two forms apart by that: an empty name is written as [r, g, b], any other as the name.
  if (f.Raw().is_array()) return {"", f.Vec3(0, 1)};
  if (!f.Raw().is_string())
    f.Fail("expected a colour name or [r, g, b], got " + DescribeJsonType(f.Raw()));
  std::string name = f.String(kMaxNameLength);
  if (const NamedColour* c = FindPieceColour(name)) return {c->name, c->colour};
  std::string known;
  for (const NamedColour& c : PieceColours())
    known += (known.empty() ? "" : ", ") + std::string(c.name);
  FailChoice(f, "colour", name, known);
}

PieceBody ReadPieceBody(const FieldReader& f) {
  std::string s = f.String(kMaxNameLength);
  if (s == "free") return PieceBody::Free;
  if (s == "fixed") return PieceBody::Fixed;
  FailChoice(f, "body", s, "free, fixed");
}

PlatformLook ReadPlatformLook(const FieldReader& f) {
  std::string s = f.String(kMaxNameLength);
  // Compares with PlatformLookName, which the writer also uses, so both sides share one spelling.
  // A new look has to be added to this list and to the message below.
  for (PlatformLook look : {PlatformLook::Wood, PlatformLook::Stone, PlatformLook::Metal}) {
    if (s == PlatformLookName(look)) return look;
  }
  FailChoice(f, "platform look", s, "wood, stone, metal");
}

engine::Vec3 ReadScale(const FieldReader& f) {
  if (f.Raw().is_number()) {
    // One number scales all three axes alike: 2 becomes {2, 2, 2}.
    float s = f.Positive(kMaxMagnitude);
    return {s, s, s};
  }
  if (!f.Raw().is_array())
    f.Fail("expected a number or [x, y, z], got " + DescribeJsonType(f.Raw()));
  return f.PositiveVec3(kMaxMagnitude);
}

// Reads the node tree of one level. The counters run on through the whole recursion, so each level
// needs a fresh TreeReader.
class TreeReader {
 public:
  explicit TreeReader(const LoadOptions& options) : options_(options) {}

  std::vector<NodeDesc> Nodes(const FieldReader& list, int depth) {
    std::vector<NodeDesc> nodes;
    // The cap here is per list, while nodeCount_ limits the whole tree: two lists of 300 nodes
    // each pass this one, but the 501st node read still fails.
    for (const FieldReader& item : list.Items(kMaxLevelNodes)) nodes.push_back(Node(item, depth));
    return nodes;
  }

 private:
  NodeDesc Node(const FieldReader& f, int depth) {
    // Top-level nodes have depth 1, so depth 32 is accepted and 33 fails. Checking before the
    // children are read keeps the recursion bounded.
    if (depth > kMaxNodeDepth)
      f.Fail("nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    if (++nodeCount_ > kMaxLevelNodes) {
      f.Fail("the level has more than " + std::to_string(kMaxLevelNodes) + " nodes");
    }
    NodeDesc node;
    node.path = f.Path();
    node.type = ReadNodeType(NeedSelector(f, "type", "group, piece or platform"));
    if (node.type == NodeType::Piece) {
      // Pieces ride on carriers; they are never carriers or parents themselves.
      auto misplaced = [&](const char* key, const char* what) {
        if (f.Raw().contains(key)) throw FieldError{JoinPath(f.Path(), key), what};
      };
      misplaced("motion", "a piece can't carry a motion; put it in a group that moves");
      misplaced("children", "a piece has no children; put it and its neighbours in a group");
      ObjectReader o(f, {"name", "type", "position", "rotation", "scale", "active", "kind", "look",
                         "seed", "body"});
      Common(o, node);
      Piece(o, node.piece);
    } else if (node.type == NodeType::Platform) {
      ObjectReader o(f, {"name", "type", "position", "rotation", "scale", "active", "motion",
                         "children", "size", "look"});
      Common(o, node);
      // The sides the platform builder can make, and no others.
      node.platform.size = o.Need("size").Vec3(meshes::kMinPlatformSide, meshes::kMaxPlatformSide);
      if (auto v = o.Get("look")) node.platform.look = ReadPlatformLook(*v);
      Carrier(o, node, depth);
    } else {
      ObjectReader o(
          f, {"name", "type", "position", "rotation", "scale", "active", "motion", "children"});
      Common(o, node);
      Carrier(o, node, depth);
    }
    return node;
  }

  // Reads the fields shared by all three node types; it touches no key that only some of them
  // allow.
  void Common(const ObjectReader& o, NodeDesc& node) {
    if (auto v = o.Get("name")) node.name = v->String(kMaxNameLength);
    if (auto v = o.Get("position")) node.position = v->Vec3(-kMaxMagnitude, kMaxMagnitude);
    if (auto v = o.Get("rotation")) node.rotation = v->Vec3(-kMaxMagnitude, kMaxMagnitude);
    if (auto v = o.Get("scale")) node.scale = ReadScale(*v);
    if (auto v = o.Get("active")) node.active = v->Bool();
  }

  void Piece(const ObjectReader& o, PieceDesc& piece) {
    FieldReader kind = o.Need("kind");
    piece.kind = kind.String(kMaxNameLength);
    bool known = false;
    // The kind must equal an entry in the options exactly, including upper and lower case.
    for (const std::string& k : options_.pieceKinds) known = known || k == piece.kind;
    if (!known) FailChoice(kind, "piece kind", piece.kind, JoinNames(options_.pieceKinds));
    if (auto v = o.Get("look")) piece.look = ReadPieceLook(*v);
    // Without a seed, pieces still shatter differently from one another.
    piece.seed = static_cast<std::uint32_t>(pieceCount_);
    if (auto v = o.Get("seed")) piece.seed = static_cast<std::uint32_t>(v->Integer(0, UINT32_MAX));
    if (auto v = o.Get("body")) piece.body = ReadPieceBody(*v);
    // Counts pieces with a seed of their own too, so giving one a seed leaves the others as they
    // were: three pieces, the second with seed 7, get 0, 7 and 2.
    ++pieceCount_;
  }

  void Carrier(const ObjectReader& o, NodeDesc& node, int depth) {
    // Children are read before the motion because the Mover check below looks at node.children.
    if (auto v = o.Get("children")) node.children = Nodes(*v, depth + 1);
    auto motion = o.Get("motion");
    if (!motion) return;
    node.motion = ReadMotion(*motion);
    if (std::holds_alternative<MoverDesc>(*node.motion) && node.children.empty()) {
      motion->Fail("a Mover moves its first child, but this node has no children");
    }
  }

  // Held by reference: the options must outlive the reader.
  const LoadOptions& options_;
  int nodeCount_ = 0;
  int pieceCount_ = 0;
};

ShotDesc ReadShot(const FieldReader& f) {
  ObjectReader o(f, {"delay", "aim", "wait"});
  ShotDesc shot;
  if (auto v = o.Get("delay")) shot.delay = v->Number(0, 60);
  // The aim is the one required key of a shot.
  shot.aim = o.Need("aim").Vec2(-kMaxMagnitude, kMaxMagnitude);
  if (auto v = o.Get("wait")) shot.wait = v->Number(0, 60);
  return shot;
}

}  // namespace

LevelDesc ReadLevelDocument(const nlohmann::json& root, const LoadOptions& options) {
  // The root has an empty path, so the paths of its fields start with the key itself, as in
  // "nodes".
  ObjectReader o(FieldReader(root, ""), {"version", "theme", "level", "name", "nodes", "solution"});
  LevelDesc level;
  FieldReader version = o.Need("version");
  // Accepts the whole int range so that a wrong version gets the specific message below, and the
  // cast loses nothing. The theme is read the same way.
  level.version = static_cast<int>(version.Integer(INT32_MIN, INT32_MAX));
  if (level.version != kLevelFormatVersion) {
    version.Fail("is " + std::to_string(level.version) + ", but this game reads version " +
                 std::to_string(kLevelFormatVersion));
  }
  FieldReader theme = o.Need("theme");
  level.theme = static_cast<int>(theme.Integer(INT32_MIN, INT32_MAX));
  if (!IsTheme(level.theme))
    theme.Fail("must be " + ThemeNumbersText() + ", got " + std::to_string(level.theme));
  FieldReader number = o.Need("level");
  level.level = static_cast<int>(number.Integer(0, 99));
  // Indexing with the theme relies on the IsTheme check above. A size of 20 admits levels 0 to 19.
  if (int size = options.themeSizes[static_cast<size_t>(level.theme)]; level.level >= size) {
    number.Fail("is " + std::to_string(level.level) + ", but theme " + std::to_string(level.theme) +
                " holds levels 0 to " + std::to_string(size - 1));
  }
  if (auto v = o.Get("name")) level.name = v->String(kMaxNameLength);

  FieldReader nodes = o.Need("nodes");
  level.nodes = TreeReader(options).Nodes(nodes, 1);
  // Needs the finished tree, and the limit on shots below needs this count in turn.
  int pieces = CountActivePieces(level);
  if (pieces == 0) nodes.Fail("the level has no active piece to hit");
  if (pieces > kMaxLevelPieces) {
    nodes.Fail("the level has " + std::to_string(pieces) + " pieces, but the count of balls " +
               "used holds " + std::to_string(kMaxLevelPieces) +
               " pieces and their 3 spare balls at most");
  }

  if (auto v = o.Get("solution")) {
    // A loose cap that bounds the reading; the exact limit follows once the shots can be counted.
    // With 10 active pieces, 13 shots pass and 14 fail.
    for (const FieldReader& shot : v->Items(kMaxLevelNodes + 3))
      level.solution.push_back(ReadShot(shot));
    // A level starts with one ball per piece plus three.
    auto balls = static_cast<std::size_t>(pieces) + 3;
    if (level.solution.size() > balls) {
      v->Fail("has " + std::to_string(level.solution.size()) + " shots, but the level gives only " +
              std::to_string(balls) + " balls");
    }
  }
  return level;
}

}  // namespace content
