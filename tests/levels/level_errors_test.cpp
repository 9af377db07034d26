// Broken level files: each is refused with a message naming the file, the
// field's path and what is wrong, and no input at all crashes the loader.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/levels/level_loader.h"

using namespace content;
using nlohmann::json;

namespace {

// A valid level: nodes[0] is a group holding one piece, nodes[1] a platform.
json BaseLevel() {
  // The cases edit this level by index, so the order of the nodes matters: nodes[0].children[0]
  // must stay the piece and nodes[1] a platform without children, or the expected paths no longer
  // fit.
  return json::parse(R"({
    "version": 1, "theme": 0, "level": 0,
    "nodes": [
      {"type": "group", "children": [{"type": "piece", "kind": "bottle"}]},
      {"type": "platform", "size": [1, 1, 1]}
    ],
    "solution": [{"aim": [0, 1]}]
  })");
}

// Folds both outcomes into one string, so a test needs a single comparison. "(accepted)" lacks the
// "t.json: " prefix and so can't be mistaken for a message.
std::string Refusal(const std::string& text) {
  auto r = ParseLevel(text, "t.json");
  return r.Ok() ? "(accepted)" : r.Error().Message();
}

// The table below rests on this: if the base level were refused by itself, a case could report
// that fault instead of the one it brings in.
TEST(LevelErrors, BaseLevelIsValid) { EXPECT_EQ(Refusal(BaseLevel().dump()), "(accepted)"); }

// Each case makes one edit to a valid level and compares the whole message, so the path, the
// wording and the lists of known names are all pinned. A new field or kind in the loader changes
// those lists and has to be added here too.
TEST(LevelErrors, EachBrokenFieldIsNamed) {
  struct Case {
    // Changes the level in place. A std::function is needed because the lambdas that use `piece`
    // capture it, and a capturing lambda doesn't convert to a plain function pointer.
    std::function<void(json&)> breakIt;
    const char* message;
  };
  // The explicit reference return type matters: a deduced one would drop the reference, and each
  // edit would go to a temporary copy and leave the level valid.
  auto piece = [](json& j) -> json& { return j["nodes"][0]["children"][0]; };
  // Indexing a non-const json object with a key it lacks adds that key, which is how cases put in
  // optional or misspelt fields. Lambdas with [&] refer to the local `piece`, so the table must
  // not outlive this function.
  const Case cases[] = {
      // The level itself.
      {[](json& j) { j.erase("version"); }, "t.json: version: is missing"},
      {[](json& j) { j["version"] = 2; }, "t.json: version: is 2, but this game reads version 1"},
      {[](json& j) { j["theme"] = 3; }, "t.json: theme: must be 0, 1 or 2, got 3"},
      {[](json& j) { j["theme"] = "0"; }, "t.json: theme: expected a whole number, got a string"},
      {[](json& j) { j["level"] = 1.5; }, "t.json: level: expected a whole number, got 1.5"},
      {[](json& j) { j["level"] = -1; }, "t.json: level: must be 0 to 99, got -1"},
      {[](json& j) { j["name"] = std::string(101, 'a'); },
       "t.json: name: is longer than 100 characters"},
      {[](json& j) { j["nodez"] = j["nodes"]; },
       "t.json: nodez: unknown field (known here: version, theme, level, name, nodes, solution)"},
      {[](json& j) { j["nodes"] = json::object(); },
       "t.json: nodes: expected a list, got an object"},
      {[&](json& j) { piece(j)["active"] = false; },
       "t.json: nodes: the level has no active piece to hit"},
      // Node transforms.
      {[&](json& j) { piece(j)["scale"] = "big"; },
       "t.json: nodes[0].children[0].scale: expected a number or [x, y, z], got a string"},
      {[&](json& j) { piece(j)["scale"] = 0; },
       "t.json: nodes[0].children[0].scale: must be above 0, got 0"},
      {[&](json& j) {
         // Only the second component breaks the rule, so the path ends in [1]; a single number, as
         // in the case before, gets no index. The next case, 1e-50, is above 0 as a double but too
         // small for a float to tell from 0.
         piece(j)["scale"] = {1, -2, 1};
       },
       "t.json: nodes[0].children[0].scale[1]: must be above 0, got -2"},
      {[&](json& j) { piece(j)["scale"] = 1e-50; },
       "t.json: nodes[0].children[0].scale: must be above 0, got 1e-50"},
      {[](json& j) {
         // Two numbers are still a list, so it is the count that is refused, and the path names
         // the whole field rather than an entry.
         j["nodes"][0]["position"] = {0, 1};
       },
       "t.json: nodes[0].position: expected [x, y, z], got 2 values"},
      {[](json& j) {
         j["nodes"][0]["position"] = {0, 5000, 0};
       },
       "t.json: nodes[0].position[1]: must be between -1000 and 1000, got 5000"},
      {[](json& j) {
         // Text that looks like a number is not converted: "90" is refused for its type.
         j["nodes"][0]["rotation"] = {0, "90", 0};
       },
       "t.json: nodes[0].rotation[1]: expected a number, got a string"},
      {[](json& j) { j["nodes"][0]["active"] = "yes"; },
       "t.json: nodes[0].active: expected true or false, got a string"},
      // Node types and their fields.
      {[](json& j) { j["nodes"][1].erase("type"); },
       "t.json: nodes[1].type: is missing (group, piece or platform)"},
      {[](json& j) { j["nodes"][1]["type"] = "shelf"; },
       "t.json: nodes[1].type: unknown node type 'shelf' (known: group, piece, platform)"},
      {[](json& j) { j["nodes"][0] = 5; }, "t.json: nodes[0]: expected an object, got a number"},
      {[](json& j) { j["nodes"][0]["childern"] = json::array(); },
       "t.json: nodes[0].childern: unknown field (known here: name, type, position, rotation, "
       "scale, active, "
       "motion, children)"},
      {[](json& j) { j["nodes"][1].erase("size"); }, "t.json: nodes[1].size: is missing"},
      // Only the sides the platform builder can make: a file the loader
      // takes must never stop the builder (it aborted the game once).
      {[](json& j) {
         // One side below the range here and one above it in the next case, at different indexes,
         // so both bounds and the index in the path are checked.
         j["nodes"][1]["size"] = {1, 0.01, 1};
       },
       "t.json: nodes[1].size[1]: must be between 0.02 and 20, got 0.01"},
      {[](json& j) {
         j["nodes"][1]["size"] = {25, 1, 1};
       },
       "t.json: nodes[1].size[0]: must be between 0.02 and 20, got 25"},
      {[](json& j) { j["nodes"][1]["look"] = "marble"; },
       "t.json: nodes[1].look: unknown platform look 'marble' (known: wood, stone, metal)"},
      // Pieces.
      {[&](json& j) { piece(j).erase("kind"); }, "t.json: nodes[0].children[0].kind: is missing"},
      {[&](json& j) { piece(j)["kind"] = "bottel"; },
       "t.json: nodes[0].children[0].kind: unknown piece kind 'bottel' (known: bottle, jar, can, "
       "flask)"},
      {[&](json& j) { piece(j)["look"] = "grean"; },
       "t.json: nodes[0].children[0].look: unknown colour 'grean' (known: green, brown, amber, "
       "clear, blue, red, "
       "purple, yellow, white, silver)"},
      {[&](json& j) {
         // The first channel, 1, sits on the upper bound and passes; the 2 after it is the one
         // named.
         piece(j)["look"] = {1, 2, 0};
       },
       "t.json: nodes[0].children[0].look[1]: must be between 0 and 1, got 2"},
      {[&](json& j) { piece(j)["look"] = 3; },
       "t.json: nodes[0].children[0].look: expected a colour name or [r, g, b], got a number"},
      {[&](json& j) { piece(j)["body"] = "loose"; },
       "t.json: nodes[0].children[0].body: unknown body 'loose' (known: free, fixed)"},
      {[&](json& j) { piece(j)["seed"] = -1; },
       "t.json: nodes[0].children[0].seed: must be 0 to 4294967295, got -1"},
      {[&](json& j) {
         // The double braces make an object with one key; single braces around two strings would
         // make a list. Rotator is a valid type, so the refusal is about where the motion stands
         // and not what it says.
         piece(j)["motion"] = {{"type", "Rotator"}};
       },
       "t.json: nodes[0].children[0].motion: a piece can't carry a motion; put it in a group that "
       "moves"},
      {[&](json& j) { piece(j)["children"] = json::array(); },
       "t.json: nodes[0].children[0].children: a piece has no children; put it and its neighbours "
       "in a group"},
      {[&](json& j) {
         // The same field is required on a platform, so the known fields depend on the node's
         // type. The list leaves out motion and children, which a piece refuses with messages of
         // their own.
         piece(j)["size"] = {1, 1, 1};
       },
       "t.json: nodes[0].children[0].size: unknown field (known here: name, type, position, "
       "rotation, scale, "
       "active, kind, look, seed, body)"},
      // Motions.
      {[](json& j) {
         j["nodes"][0]["motion"] = {{"type", "Spinner"}};
       },
       "t.json: nodes[0].motion.type: unknown motion type 'Spinner' (known: Rotator, Pendulum, "
       "Mover, Jumper, "
       "Test)"},
      {[](json& j) {
         // Without a type there is no telling which fields belong, so the missing type is reported
         // and not the speed.
         j["nodes"][0]["motion"] = {{"speed", 1}};
       },
       "t.json: nodes[0].motion.type: is missing (Rotator, Pendulum, Mover, Jumper or Test)"},
      {[](json& j) {
         j["nodes"][0]["motion"] = {{"type", "Rotator"}, {"speed", "fast"}};
       },
       "t.json: nodes[0].motion.speed: expected a number, got a string"},
      {[](json& j) {
         j["nodes"][0]["motion"] = {{"type", "Rotator"}, {"rotationAxis", "W"}};
       },
       "t.json: nodes[0].motion.rotationAxis: unknown axis 'W' (known: X, Y, Z)"},
      {[](json& j) {
         // The list holds the fields of a Rotator only; each motion type has its own, down to Test
         // further on, which knows nothing but its type.
         j["nodes"][0]["motion"] = {{"type", "Rotator"}, {"sped", 1}};
       },
       "t.json: nodes[0].motion.sped: unknown field (known here: type, rotationAxis, speed, "
       "islocal)"},
      {[](json& j) {
         // A 1 does not stand in for true: only JSON's own true and false are taken.
         j["nodes"][0]["motion"] = {{"type", "Rotator"}, {"islocal", 1}};
       },
       "t.json: nodes[0].motion.islocal: expected true or false, got a number"},
      {[](json& j) {
         j["nodes"][0]["motion"] = {{"type", "Pendulum"}, {"dtime", 0}};
       },
       "t.json: nodes[0].motion.dtime: must be above 0, got 0"},
      {[](json& j) {
         j["nodes"][0]["motion"] = {{"type", "Jumper"}, {"time", 5000}};
       },
       "t.json: nodes[0].motion.time: must be at most 1000, got 5000"},
      {[](json& j) {
         j["nodes"][0]["motion"] = {{"type", "Test"}, {"t", 3}};
       },
       "t.json: nodes[0].motion.t: unknown field (known here: type)"},
      {[](json& j) {
         // This rule joins two parts of the node, so the path stops at the motion. The platform
         // has no children; the group at nodes[0] has one and would not show the fault.
         j["nodes"][1]["motion"] = {{"type", "Mover"}};
       },
       "t.json: nodes[1].motion: a Mover moves its first child, but this node has no children"},
      // The solution.
      {[](json& j) { j["solution"][0].erase("aim"); }, "t.json: solution[0].aim: is missing"},
      {[](json& j) {
         j["solution"][0]["aim"] = {1, 2, 3};
       },
       "t.json: solution[0].aim: expected [x, y], got 3 values"},
      {[](json& j) { j["solution"][0]["wait"] = -1; },
       "t.json: solution[0].wait: must be between 0 and 60, got -1"},
      {[](json& j) { j["nodes"][0][" motion"] = json::object(); },
       "t.json: nodes[0].\" motion\": unknown field (known here: name, type, position, rotation, "
       "scale, active, "
       "motion, children)"},
      {[](json& j) { j["solution"][0]["delay"] = 61; },
       "t.json: solution[0].delay: must be between 0 and 60, got 61"},
      {[](json& j) { j["solution"][0]["dealy"] = 1; },
       "t.json: solution[0].dealy: unknown field (known here: delay, aim, wait)"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since an edit left over from an earlier one could be reported
    // first.
    json level = BaseLevel();
    c.breakIt(level);
    // Goes through text and not the json object, so the parser runs as it does on a file. Faults
    // that an object can't hold, such as a repeated key, need the raw texts of a later test.
    EXPECT_EQ(Refusal(level.dump()), c.message);
  }
}

TEST(LevelErrors, LevelsTheGameCannotKeepCountOfAreRefused) {
  // Stars are kept one digit a level in a string of the theme's, and the
  // balls used in 8 bits: a level past either would lose stars or wrap.
  LoadOptions shipped;
  // Indexed by theme: theme 1 has 15 levels, numbered 0 to 14. Level 15 lies within the general
  // range of 0 to 99, so only this option refuses it.
  shipped.themeSizes = {20, 15, 15};
  json past = BaseLevel();
  past["theme"] = 1;
  past["level"] = 15;
  auto r = ParseLevel(past.dump(), "t.json", shipped);
  // Stops the test here if the level was accepted, as the next line reads the error.
  ASSERT_FALSE(r.Ok());
  EXPECT_EQ(r.Error().Message(), "t.json: level: is 15, but theme 1 holds levels 0 to 14");
  // The last level that fits, which shows the bound is not one too low.
  past["level"] = 14;
  EXPECT_TRUE(ParseLevel(past.dump(), "t.json", shipped).Ok());

  // The limit and one past it. With 252 pieces and 3 spare balls the count reaches 255, the most 8
  // bits hold; 253 would need 256.
  for (int pieces : {kMaxLevelPieces, kMaxLevelPieces + 1}) {
    json many = BaseLevel();
    json& children = many["nodes"][0]["children"];
    // Starts at 1 because the group already holds a piece. At 253 pieces the level has 255 nodes
    // with the group and the platform, well under the limit of 500, so the piece count is what
    // refuses it.
    for (int i = 1; i < pieces; ++i) children.push_back(children[0]);
    std::string refusal = Refusal(many.dump());
    if (pieces <= kMaxLevelPieces) {
      EXPECT_EQ(refusal, "(accepted)");
    } else {
      EXPECT_EQ(refusal,
                "t.json: nodes: the level has 253 pieces, but the count of balls used "
                "holds 252 pieces and their 3 spare balls at most");
    }
  }
}

// Raw text for faults that can't be built by editing a json object: the wrong top-level type,
// repeated keys, numbers out of range and broken syntax.
TEST(LevelErrors, TextThatIsNotALevelIsNamedToo) {
  struct Case {
    std::string text;
    const char* message;
  };
  // The words after the column come from the JSON library, so a change of library may change them.
  // Columns count from 1 on each line: in the second line of the "tru}" case the literal breaks at
  // the brace, column 14.
  const Case cases[] = {
      {"[]", "t.json: expected an object, got an array"},
      {R"({"version": 1, "version": 1})", "t.json: version: is given twice in the same object"},
      {R"({"version": 1, "theme": 0, "level": 0, "nodes": [{"type": "group", "type": "piece"}]})",
       "t.json: nodes[0].type: is given twice in the same object"},
      // A number too big for a double would read as infinity; it is refused.
      {R"({"version": 1, "theme": 0, "level": 0, "nodes": [{"type": "group", "position": [1e999, 0, 0]}]})",
       "t.json: invalid JSON at line 1, column 85: number overflow parsing '1e999'"},
      {"",
       "t.json: invalid JSON at line 1, column 1: syntax error while parsing value - unexpected "
       "end of input; "
       "expected '[', '{', or a literal"},
      {"{\"version\": 1,\n \"theme\": tru}",
       "t.json: invalid JSON at line 2, column 14: syntax error while parsing value - invalid "
       "literal; last read: "
       "'\"theme\": tru}'"},
      {"{\"version\": 1} x",
       "t.json: invalid JSON at line 1, column 16: syntax error while parsing value - "
       "invalid literal; last read: '1} x'; expected end of input"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.text;
}

TEST(LevelErrors, HostileInputIsBoundedAndRefused) {
  struct Case {
    const char* about;
    std::string text;
    // Only the start is compared, because the paths of the deeply nested inputs go on for long;
    // their endings are checked after the loop.
    std::string expectedStart;
  };
  // Each group adds two levels of JSON, its object and its list. Forty of them with the outer two
  // make 82, below the JSON limit of 100 but past the 32 allowed for nodes, so the node limit is
  // the one that answers.
  std::string deepGroups = R"({"version": 1, "theme": 0, "level": 0, "nodes": [)";
  for (int i = 0; i < 40; ++i) deepGroups += R"({"type": "group", "children": [)";
  for (int i = 0; i < 40; ++i) deepGroups += "]}";
  deepGroups += "]}";
  std::string manyNodes = R"({"version": 1, "theme": 0, "level": 0, "nodes": [)";
  // Three nodes a turn, but only 201 entries in the top list, so the total is what goes over. The
  // first 166 groups make 498 nodes, nodes[166] is the 499th, its first child the 500th and its
  // second child the one refused.
  for (int i = 0; i < 200; ++i)
    manyNodes += R"({"type": "group", "children": [{"type": "group"}, {"type": "group"}]},)";
  // Also closes the list properly: the loop leaves a comma behind, which JSON allows only before
  // another entry.
  manyNodes += R"({"type": "piece", "kind": "jar"}]})";
  std::string tooWide = R"({"version": 1, "theme": 0, "level": 0, "nodes": [)";
  // With the piece this makes 601 entries. The list is refused for its length as a whole, so the
  // path is "nodes" and not the entry that went over.
  for (int i = 0; i < 600; ++i) tooWide += R"({"type": "group"},)";
  tooWide += R"({"type": "piece", "kind": "jar"}]})";
  // The length is given because the second byte is zero: built from the pointer alone, the string
  // would end after one byte.
  std::string binary("\x7f\x00\xff{\x01", 5);

  const Case cases[] = {
      {"groups nested 40 deep", deepGroups, "t.json: nodes[0].children[0]"},
      {"a bracket bomb", std::string(100000, '['), "t.json: [0][0][0]"},
      {"600 nodes in a tree", manyNodes,
       "t.json: nodes[166].children[1]: the level has more than 500 nodes"},
      {"600 nodes in one list", tooWide, "t.json: nodes: has 601 entries, at most 500 are allowed"},
      {"2 MB of spaces", std::string(2 << 20, ' '), "t.json: is larger than 1048576 bytes"},
      {"binary bytes", binary, "t.json: invalid JSON at line 1, column 1"},
  };
  for (const Case& c : cases) {
    std::string message = Refusal(c.text);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(message.rfind(c.expectedStart, 0), 0u) << c.about << ": " << message;
  }
  EXPECT_NE(Refusal(deepGroups).find(": nodes nest deeper than 32 levels"), std::string::npos);
  // Bare brackets hold no nodes, so here the JSON nesting limit answers and not the one for nodes.
  EXPECT_NE(Refusal(std::string(100000, '[')).find(": nests deeper than 100 levels"),
            std::string::npos);
  // Stray bytes are never copied raw into a message.
  for (char ch : Refusal(binary)) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << int(ch);
}

}  // namespace
