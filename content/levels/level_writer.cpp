/*
 * Turns a LevelDesc into JSON text in two stages. WriteLevel builds a document with Node, Motion,
 * Vec and Number, and Pretty then lays it out as text. The document is an ordered_json, so keys
 * appear in the file in the order they are assigned here. Keys and value forms have to match what
 * ReadLevelDocument accepts, or a written level would not load again.
 */
#include "content/levels/level_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "data/carrier_axis.h"
#include "engine/core/std_compat.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// The shortest text that reads back as the same float: 0.1f is written "0.1",
// not the "0.10000000149011612" its double would give.
Json Number(float v) {
  // The bound keeps the cast within the range of long long; larger whole numbers take the text
  // route below.
  if (std::abs(v) < 1e9f && v == std::trunc(v)) {
    return static_cast<long long>(v);  // 3, not 3.0
  }
  char text[32];
  // One byte of the buffer is held back for the terminator that strtod needs.
  char* end = engine::ToCharsShortest(text, text + sizeof text - 1, v);
  *end = '\0';
  // Parsing the short text gives the double nearest to 0.1, which dump prints as 0.1; widening the
  // float directly would keep its extra digits.
  return std::strtod(text, nullptr);
}

Json Vec(engine::Vec3 v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

Json Motion(const MotionDesc& motion) {
  // A braced list holding one key and value pair becomes an object, not an array. A TestDesc
  // matches no branch below and is written with its type alone.
  Json m = {{"type", MotionTypeName(motion)}};
  if (auto* r = std::get_if<RotatorDesc>(&motion)) {
    m["rotationAxis"] = CarrierAxisName(r->rotationAxis);
    m["speed"] = Number(r->speed);
    m["islocal"] = r->islocal;
  } else if (auto* p = std::get_if<PendulumDesc>(&motion)) {
    m["dtime"] = Number(p->dtime);
    m["movedist"] = Number(p->movedist);
  } else if (auto* mv = std::get_if<MoverDesc>(&motion)) {
    m["time"] = Number(mv->time);
  } else if (auto* j = std::get_if<JumperDesc>(&motion)) {
    m["time"] = Number(j->time);
    m["maxdist"] = Number(j->maxdist);
  }
  return m;
}

// A key is left out when its value is the usual one: no name, no rotation, scale 1, active. This
// relies on NodeDesc starting with those same values, since the reader leaves absent fields alone.
Json Node(const NodeDesc& node) {
  Json n = Json::object();
  if (!node.name.empty()) n["name"] = node.name;
  n["type"] = NodeTypeName(node.type);
  if (node.type == NodeType::Piece) n["kind"] = node.piece.kind;
  n["position"] = Vec(node.position);
  if (node.rotation != engine::Vec3{}) n["rotation"] = Vec(node.rotation);
  const engine::Vec3& s = node.scale;
  // Equal axes collapse to one number, which ReadScale spreads out again: {2, 2, 2} is written as
  // 2, {1, 2, 1} as a list.
  if (s.x == s.y && s.y == s.z) {
    if (s.x != 1) n["scale"] = Number(s.x);
  } else {
    n["scale"] = Vec(s);
  }
  if (!node.active) n["active"] = false;
  if (node.type == NodeType::Piece) {
    n["look"] =
        node.piece.look.name.empty() ? Vec(node.piece.look.colour) : Json(node.piece.look.name);
    // Written every time, because the reader's default depends on the piece's place in the
    // document and would change if nodes were moved.
    n["seed"] = node.piece.seed;
    n["body"] = node.piece.body == PieceBody::Free ? "free" : "fixed";
    // Stops here because the reader refuses "motion" and "children" on a piece.
    return n;
  }
  if (node.type == NodeType::Platform) {
    n["size"] = Vec(node.platform.size);
    n["look"] = PlatformLookName(node.platform.look);
  }
  if (node.motion) n["motion"] = Motion(*node.motion);
  if (!node.children.empty()) {
    Json children = Json::array();
    for (const NodeDesc& child : node.children) children.push_back(Node(child));
    n["children"] = std::move(children);
  }
  return n;
}

// Nesting of containers: 0 for a number, 1 for [1, 2], 2 for {"aim": [1, 2]}.
int Depth(const Json& v) {
  int depth = 0;
  if (v.is_structured()) {
    for (const Json& item : v) depth = std::max(depth, Depth(item));
    // Added after the loop, so an empty list or object still counts as 1.
    ++depth;
  }
  return depth;
}

// Bytes that are not valid UTF-8 become the replacement character; the default handler would
// throw. Other non-ASCII text is kept as it is, not escaped.
std::string Dump(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// One line with a space after each comma and colon: [0, 1.5, 8].
std::string Inline(const Json& v) {
  if (!v.is_structured()) return Dump(v);
  std::string out = v.is_object() ? "{" : "[";
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it != v.begin()) out += ", ";
    // The key goes through Dump for its quotes and escapes.
    if (v.is_object()) out += Dump(Json(it.key())) + ": ";
    out += Inline(*it);
  }
  return out + (v.is_object() ? "}" : "]");
}

// Like dump(2), but short lists and small objects ("position", "motion", a
// shot, a lone piece) stay on one line, as a person would write them.
void Pretty(const Json& v, int indent, std::string& out) {
  // A piece holding a position has depth 2 and stays on one line if it fits; a list of such pieces
  // has depth 3 and is broken up however short. The limit of 100 counts the indent and the value,
  // not the key in front.
  std::string line = Inline(v);
  // A number or a string has no parts to break it into: it stays whole on
  // its line however long it is.
  if (!v.is_structured() || (Depth(v) <= 2 && indent + line.size() <= 100)) {
    out += line;
    return;
  }
  std::string pad(indent + 2, ' ');
  bool isObject = v.is_object();
  out += isObject ? "{\n" : "[\n";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    // The comma goes before each part but the first, since JSON allows none after the last.
    if (!first) out += ",\n";
    first = false;
    out += pad;
    if (isObject) out += Dump(Json(it.key())) + ": ";
    Pretty(*it, indent + 2, out);
  }
  out += "\n" + std::string(indent, ' ') + (isObject ? "}" : "]");
}

}  // namespace

std::string WriteLevel(const LevelDesc& level) {
  Json doc = Json::object();
  doc["version"] = level.version;
  doc["theme"] = level.theme;
  doc["level"] = level.level;
  if (!level.name.empty()) doc["name"] = level.name;
  Json nodes = Json::array();
  for (const NodeDesc& node : level.nodes) nodes.push_back(Node(node));
  doc["nodes"] = std::move(nodes);
  if (!level.solution.empty()) {
    Json shots = Json::array();
    for (const ShotDesc& shot : level.solution) {
      Json s = Json::object();
      // A zero delay is left out, while the wait is written even when zero, so reading it back
      // does not depend on a default.
      if (shot.delay != 0) s["delay"] = Number(shot.delay);
      s["aim"] = Json::array({Number(shot.aim.x), Number(shot.aim.y)});
      s["wait"] = Number(shot.wait);
      shots.push_back(std::move(s));
    }
    doc["solution"] = std::move(shots);
  }
  std::string out;
  Pretty(doc, 0, out);
  return out + "\n";
}

}  // namespace content
