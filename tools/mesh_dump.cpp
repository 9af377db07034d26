// mesh-dump: writes generated models to Wavefront OBJ for a look in any
// viewer (Blender, MeshLab). OBJ is right-handed, so z is mirrored and the
// winding flipped; vertex colours go on the `v` lines as MeshLab reads them.
//
//   mesh-dump piece <kind> <seed> <out.obj> [explode]   intact + shards
//   mesh-dump sling <out.obj>
//   mesh-dump scenery <theme> <out.obj>
//   mesh-dump platform <kind> <x> <y> <z> <out.obj>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "content/meshes/piece_model.h"
#include "content/meshes/platforms.h"
#include "content/meshes/primitives.h"
#include "content/meshes/scenery.h"
#include "content/meshes/sling_model.h"

using namespace content::meshes;

namespace {

// Each mode in main builds its meshes, opens one ObjFile and adds every part to it as a named
// object, already moved into place. ObjFile writes as it goes and keeps a running vertex base,
// because OBJ numbers vertices across the whole file rather than per object. Its constructor
// throws when the file cannot be opened; main catches that, like a number that does not parse, and
// exits with 1. Wrong usage and unknown kinds exit with 2.
class ObjFile {
 public:
  explicit ObjFile(const std::string& path) : out_(path) {
    if (!out_) throw std::runtime_error("cannot write " + path);
    out_ << "# Skarnel mesh-dump\n";
  }
  void Add(const std::string& name, const Mesh& m, const Mat4& xf = Mat4::Identity()) {
    Mesh moved = Transformed(m, xf);
    out_ << "o " << name << "\n";
    for (const Vertex& v : moved.vertices)
      out_ << "v " << v.position.x << ' ' << v.position.y << ' ' << -v.position.z << ' '
           << v.color.r << ' ' << v.color.g << ' ' << v.color.b << "\n";
    // One normal per vertex in the same order as the positions, so a face can use one number for
    // both.
    for (const Vertex& v : moved.vertices)
      out_ << "vn " << v.normal.x << ' ' << v.normal.y << ' ' << -v.normal.z << "\n";
    // Steps by whole triangles; one or two leftover indices are ignored.
    for (size_t i = 0; i + 2 < moved.indices.size(); i += 3) {
      // The second and third corners trade places, since mirroring z alone would turn the faces
      // inside out.
      uint32_t a = base_ + moved.indices[i], b = base_ + moved.indices[i + 2],
               c = base_ + moved.indices[i + 1];
      out_ << "f " << a << "//" << a << ' ' << b << "//" << b << ' ' << c << "//" << c << "\n";
    }
    // Moves on only after the faces are written: after a first mesh of 24 vertices, index 0 of the
    // next becomes 25.
    base_ += static_cast<uint32_t>(moved.vertices.size());
  }

 private:
  std::ofstream out_;
  // OBJ indices count from 1.
  uint32_t base_ = 1;
};

int Usage() {
  std::fprintf(stderr,
               "usage: mesh-dump piece <bottle|jar|can|flask|vase> <seed> <out.obj> [explode]\n"
               "       mesh-dump sling <out.obj>\n"
               "       mesh-dump scenery <0|1|2> <out.obj>\n"
               "       mesh-dump platform <plank|table|pedestal> <x> <y> <z> <out.obj>\n");
  return 2;
}

// Takes kind, seed, output path and an optional explode factor; the caller makes sure of the first
// three. The numbers are parsed before the file is opened, so a bad one leaves an existing output
// untouched.
int DumpPiece(const std::vector<std::string>& a) {
  auto kind = ParsePieceKind(a[0]);
  if (!kind) {
    std::fprintf(stderr, "mesh-dump: unknown piece kind '%s'\n", a[0].c_str());
    return 2;
  }
  auto piece = BuildPiece(*kind, static_cast<uint32_t>(std::stoul(a[1])));
  float explode = a.size() > 3 ? std::stof(a[3]) : 1.4f;
  ObjFile obj(a[2]);
  // The intact piece on the left, the shards pushed apart from its axis on the right.
  const Vec3 left{-piece->size.x, 0, 0}, right{piece->size.x, 0, 0};
  obj.Add("intact", *piece->intact, Place(left));
  if (piece->trim) obj.Add("trim", *piece->trim, Place(left));
  for (size_t i = 0; i < piece->shards.size(); ++i) {
    const Shard& s = piece->shards[i];
    // A factor of 1 leaves the shards where they fit together. Height spreads from the middle of
    // the piece at half the rate: with 1.4 and a height of 0.3, a shard at 0.25 goes to 0.27 and
    // one at 0.05 to 0.03, while a sideways offset of 0.1 becomes 0.14.
    Vec3 out{s.offset.x * explode,
             s.offset.y + (s.offset.y - piece->size.y / 2) * (explode - 1) * 0.5f,
             s.offset.z * explode};
    obj.Add("shard" + std::to_string(i), *s.mesh, Place(right + out));
  }
  std::printf("%s seed %s: %zu shards, size %.3f x %.3f x %.3f m\n", a[0].c_str(), a[1].c_str(),
              piece->shards.size(), piece->size.x, piece->size.y, piece->size.z);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string what = args[0];
  // Drops the mode word, so the counts and positions below start at the mode's own first argument.
  args.erase(args.begin());
  try {
    // At least three rather than exactly three, because the explode factor may follow.
    if (what == "piece" && args.size() >= 3) return DumpPiece(args);
    if (what == "sling" && args.size() == 1) {
      const SlingModel& s = BuildSling();
      ObjFile obj(args[0]);
      obj.Add("box", *s.box);
      obj.Add("fork", *s.fork);
      // The pouch and ball are moved to the sling's centre, while the box and fork are written
      // untransformed.
      obj.Add("pouch", *s.pouch, Place(s.centre));
      obj.Add("ball", *BuildBall(), Place(s.centre + Vec3{0, 0, 0.1f}));
      obj.Add("aim_marker", *BuildAimMarker(), Place({0, 1.5f, 6}, 0, {0.3f, 0.3f, 1}));
      return 0;
    }
    if (what == "scenery" && args.size() == 2) {
      std::shared_ptr<const Scenery> sc = BuildScenery(std::stoi(args[0]));
      ObjFile obj(args[1]);
      for (const ScenePart& p : sc->parts) obj.Add(p.name, *p.mesh, p.transform);
      return 0;
    }
    if (what == "platform" && args.size() == 5) {
      auto kind = ParsePlatformKind(args[0]);
      if (!kind) {
        std::fprintf(stderr, "mesh-dump: unknown platform kind '%s'\n", args[0].c_str());
        return 2;
      }
      auto p = BuildPlatform(*kind, {std::stof(args[1]), std::stof(args[2]), std::stof(args[3])});
      ObjFile obj(args[4]);
      obj.Add(args[0], *p->mesh);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mesh-dump: %s\n", e.what());
    return 1;
  }
  // Reached by an unknown mode or a wrong argument count, as each completed mode returns inside
  // the try block.
  return Usage();
}
