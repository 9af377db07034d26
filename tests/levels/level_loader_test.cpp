// Reading valid level files: every field lands where it belongs, what a file
// leaves out takes the behaviour's own defaults, inactive pieces stay in the
// tree but are not counted.
#include "content/levels/level_loader.h"

#include <gtest/gtest.h>

#include <string>

using namespace content;

namespace {

// The build must define the macro as a string; the paths joined to it below begin with their own
// slash.
const std::string kFixtures = SKARNEL_LEVEL_FIXTURES;

// A refused text is recorded as a failure but does not stop the test: the caller gets an empty
// LevelDesc and carries on, so check the number of nodes before indexing them. Texts that are
// meant to be refused go to ParseLevel directly.
LevelDesc Parse(const std::string& text, const LoadOptions& options = {}) {
  auto r = ParseLevel(text, "t.json", options);
  EXPECT_TRUE(r.Ok()) << (r.Ok() ? "" : r.Error().Message());
  return r.Ok() ? r.Value() : LevelDesc{};
}

// One level around a node list, so that cases show only what they are about.
std::string WithNodes(const std::string& nodes) {
  // The argument is the inside of the array: node objects separated by commas, without the outer
  // brackets.
  return R"({"version": 1, "theme": 1, "level": 4, "nodes": [)" + nodes + "]}";
}

// Name, rotation, scale, body and active keep NodeDesc's own defaults; callers change those on the
// returned copy. The path has to be spelt out because it takes part in the comparison.
NodeDesc Piece(const std::string& path, const std::string& kind, engine::Vec3 position,
               PieceLook look, std::uint32_t seed) {
  NodeDesc n;
  n.type = NodeType::Piece;
  n.path = path;
  n.position = position;
  n.piece.kind = kind;
  n.piece.look = std::move(look);
  n.piece.seed = seed;
  return n;
}

TEST(LevelLoader, FileReadsIntoTheExpectedTree) {
  auto loaded = LoadLevelFile(kFixtures + "/theme0/level01.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message();
  const LevelDesc& level = loaded.Value();

  // Built by hand rather than through the loader, so that a reading mistake cannot appear on both
  // sides of the comparison.
  LevelDesc expected;
  expected.version = 1;
  expected.theme = 0;
  expected.level = 0;
  expected.name = "Three on a shelf";
  expected.file = kFixtures + "/theme0/level01.json";

  NodeDesc shelf;
  shelf.name = "shelf";
  shelf.type = NodeType::Platform;
  shelf.path = "nodes[0]";
  shelf.position = {0, 1, 8};
  shelf.platform = {{4, 0.2f, 1}, PlatformLook::Wood};
  // Seed 7 cannot be a default, since this piece's place in file order is 0. The seeds 1, 2 and 3
  // further down equal their pieces' places, with the inactive can taking one as well.
  shelf.children.push_back(
      Piece("nodes[0].children[0]", "bottle", {-1, 0.1f, 0}, DefaultPieceLook(), 7));
  NodeDesc jar = Piece("nodes[0].children[1]", "jar", {0, 0.1f, 0}, {"", {0.5f, 0.25f, 1}}, 1);
  jar.scale = {1.5f, 1.5f, 1.5f};
  shelf.children.push_back(jar);
  NodeDesc can = Piece("nodes[0].children[2]", "can", {1, 0.1f, 0}, DefaultPieceLook(), 2);
  can.scale = {1, 2, 1};
  can.active = false;
  shelf.children.push_back(can);

  NodeDesc spinner;
  spinner.name = "spinner";
  spinner.path = "nodes[1]";
  spinner.position = {0, 3, 10};
  spinner.rotation = {0, 45, 0};
  // Differs from the rotator's defaults (X, 0.1, true) in all three fields, so a field that was
  // skipped in reading would show.
  spinner.motion = RotatorDesc{CarrierAxis::Y, 0.5f, false};
  // The colour is looked up by its name, so retuning amber in the table does not break this test.
  NodeDesc flask = Piece("nodes[1].children[0]", "flask", {0.5f, 0, 0},
                         {"amber", FindPieceColour("amber")->colour}, 3);
  flask.piece.body = PieceBody::Fixed;
  spinner.children.push_back(flask);
  expected.nodes = {shelf, spinner};
  expected.solution = {{{-1, 1.4f}, 1.5f}, {{0, 1.5f}, 2}, {{0.4f, 3.1f}, 0}};

  // Node by node first, so that a failure says which one differs.
  ASSERT_EQ(level.nodes.size(), expected.nodes.size());
  // The size checks are ASSERTs because the loops index both trees with the same numbers; going on
  // after a mismatch could read past the shorter one.
  for (std::size_t i = 0; i < level.nodes.size(); ++i) {
    ASSERT_EQ(level.nodes[i].children.size(), expected.nodes[i].children.size());
    for (std::size_t c = 0; c < level.nodes[i].children.size(); ++c) {
      EXPECT_EQ(level.nodes[i].children[c], expected.nodes[i].children[c])
          << expected.nodes[i].children[c].path;
    }
    EXPECT_EQ(level.nodes[i], expected.nodes[i]) << expected.nodes[i].path;
  }
  EXPECT_EQ(level.solution, expected.solution);
  // Also covers what the loop does not reach: version, theme, level number, name and file.
  EXPECT_EQ(level, expected);
  // Bottle, jar and flask; the can is inactive.
  EXPECT_EQ(CountActivePieces(level), 3);
}

TEST(LevelLoader, MotionsLeftEmptyTakeTheBehaviourDefaults) {
  struct Case {
    const char* motion;
    MotionDesc expected;
  };
  // The first five give a type and nothing else. The last three change one field and expect the
  // rest untouched: with movedist -30 the pendulum keeps its 1, and the minus sign survives.
  const Case cases[] = {
      {R"({"type": "Rotator"})", RotatorDesc{CarrierAxis::X, 0.1f, true}},
      {R"({"type": "Pendulum"})", PendulumDesc{1, 10}},
      {R"({"type": "Mover"})", MoverDesc{1}},
      {R"({"type": "Jumper"})", JumperDesc{1, 2}},
      {R"({"type": "Test"})", TestDesc{}},
      // One field given, the others still default.
      {R"({"type": "Rotator", "rotationAxis": "Z"})", RotatorDesc{CarrierAxis::Z, 0.1f, true}},
      {R"({"type": "Jumper", "time": 0.25})", JumperDesc{0.25f, 2}},
      {R"({"type": "Pendulum", "movedist": -30})", PendulumDesc{1, -30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    LevelDesc level = Parse(WithNodes(std::string(R"({"type": "group", "motion": )") + c.motion +
                                      R"(, "children": [{"type": "piece", "kind": "can"}]})"));
    ASSERT_EQ(level.nodes.size(), 1u);
    ASSERT_TRUE(level.nodes[0].motion.has_value());
    // Compared before the values, so that a motion read as the wrong type is reported by its name.
    EXPECT_EQ(MotionTypeName(*level.nodes[0].motion), MotionTypeName(c.expected));
    EXPECT_EQ(*level.nodes[0].motion, c.expected);
  }
}

TEST(LevelLoader, NodeFieldsLeftOutTakeTheirDefaults) {
  LevelDesc level = Parse(WithNodes(R"({"type": "piece", "kind": "bottle"},
                                       {"type": "platform", "size": [2, 1, 1]})"));
  ASSERT_EQ(level.nodes.size(), 2u);
  const NodeDesc& piece = level.nodes[0];
  EXPECT_EQ(piece.position, engine::Vec3{});
  EXPECT_EQ(piece.rotation, engine::Vec3{});
  // Scale defaults to one on each axis, not to zero as position and rotation do. The extra
  // parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(piece.scale, (engine::Vec3{1, 1, 1}));
  EXPECT_TRUE(piece.active);
  EXPECT_FALSE(piece.motion.has_value());
  EXPECT_EQ(piece.piece.body, PieceBody::Free);
  EXPECT_EQ(piece.piece.look, DefaultPieceLook());
  EXPECT_EQ(level.nodes[1].platform.look, PlatformLook::Wood);
  EXPECT_TRUE(level.solution.empty());
  EXPECT_TRUE(level.name.empty());
}

TEST(LevelLoader, InactivePiecesAreKeptButNotCounted) {
  // The third piece is active itself but sits in an inactive group, so the
  // level manager will not see it either.
  LevelDesc level = Parse(WithNodes(R"(
      {"type": "piece", "kind": "bottle"},
      {"type": "piece", "kind": "bottle", "active": false},
      {"type": "group", "active": false, "children": [{"type": "piece", "kind": "jar"}]},
      {"type": "group", "children": [{"type": "piece", "kind": "jar"}, {"type": "piece", "kind": "jar"}]})"));
  ASSERT_EQ(level.nodes.size(), 4u);
  EXPECT_FALSE(level.nodes[1].active);
  EXPECT_EQ(level.nodes[1].type, NodeType::Piece);
  EXPECT_FALSE(level.nodes[2].active);
  ASSERT_EQ(level.nodes[2].children.size(), 1u);
  // The loader leaves the child's own flag as it was and does not hand the group's state down, so
  // counting has to take the parents into account.
  EXPECT_TRUE(level.nodes[2].children[0].active);
  // The first bottle and the two jars of the last group.
  EXPECT_EQ(CountActivePieces(level), 3);
}

TEST(LevelLoader, PiecesWithoutSeedShatterDifferently) {
  // Left out, a seed is the piece's place in file order, so no two unseeded
  // pieces share a fragment pattern; a given seed is kept as written.
  LevelDesc level = Parse(WithNodes(R"(
      {"type": "piece", "kind": "bottle"},
      {"type": "group", "children": [{"type": "piece", "kind": "jar", "seed": 4294967295},
                                     {"type": "piece", "kind": "jar"}]},
      {"type": "piece", "kind": "can"})"));
  EXPECT_EQ(level.nodes[0].piece.seed, 0u);
  // The largest 32-bit unsigned value; passing it through a signed int or a float on the way would
  // change it.
  EXPECT_EQ(level.nodes[1].children[0].piece.seed, 4294967295u);
  EXPECT_EQ(level.nodes[1].children[1].piece.seed, 2u);
  // Counting runs on through the group: bottle 0, seeded jar 1, second jar 2, can 3. The group
  // takes no number, while the seeded jar uses one up although it does not need it.
  EXPECT_EQ(level.nodes[2].piece.seed, 3u);
}

TEST(LevelLoader, PieceKindsComeFromTheOptions) {
  LoadOptions options;
  // The list replaces the usual kinds instead of adding to them, which is why the bottle, accepted
  // in the other tests, is refused here.
  options.pieceKinds = {"vase"};
  LevelDesc level = Parse(WithNodes(R"({"type": "piece", "kind": "vase"})"), options);
  EXPECT_EQ(level.nodes[0].piece.kind, "vase");
  auto refused = ParseLevel(WithNodes(R"({"type": "piece", "kind": "bottle"})"), "t.json", options);
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error().Message(),
            "t.json: nodes[0].kind: unknown piece kind 'bottle' (known: vase)");
}

TEST(LevelLoader, SolutionMayUseEveryBall) {
  // One piece gives four balls; four shots fit, the fifth is refused.
  std::string four = R"({"aim": [0, 0]}, {"aim": [0, 0]}, {"aim": [0, 0]}, {"aim": [0, 0]})";
  // Left open after the nodes; each use appends its solution and the closing brace.
  std::string base =
      R"({"version": 1, "theme": 2, "level": 0, "nodes": [{"type": "piece", "kind": "can"}], )";
  EXPECT_EQ(Parse(base + R"("solution": [)" + four + "]}").solution.size(), 4u);
  // Same level with one shot more, so the number of shots is the only thing that can cause the
  // refusal.
  auto refused = ParseLevel(base + R"("solution": [)" + four + R"(, {"aim": [0, 0]}]})", "t.json");
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error().Message(),
            "t.json: solution: has 5 shots, but the level gives only 4 balls");
}

}  // namespace
