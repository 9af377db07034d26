// The scenery of each theme: ground, fences, trees, rocks, walls and lamps,
// laid out around the play space and merged so a theme draws in a few calls.
//
// World layout it assumes: the sling at the origin facing +Z, the camera
// behind it, pieces 8 to 12 m ahead. The ground is flat at y = 0 over the
// play space (|x| < kPlayHalfWidth, z < kPlayDepth) and nothing stands there;
// beyond it the ground rolls gently and props frame the view.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/meshes/mesh_ops.h"
#include "engine/render/mesh.h"

namespace content::meshes {

constexpr float kPlayHalfWidth = 5.5f;
constexpr float kPlayDepth = 16.5f;

struct ScenePart {
  std::string name;
  MeshPtr mesh;
  engine::MaterialPtr material;
  Mat4 transform;  // world; identity for merged parts
};

struct Scenery {
  int theme = 0;
  std::vector<ScenePart> parts;  // one per material
};

// Bakes every part's transform into its vertices and joins parts that share
// a material into one, keeping the order in which materials first appear.
std::vector<ScenePart> MergeByMaterial(std::span<const ScenePart> parts);

// Built on first use and shared. One theme is shown at a time: the theme
// asked for last is kept, the others only while something holds them (a
// theme left behind gives its meshes back, here and on the GPU). Throws
// std::out_of_range for a theme other than 0, 1 or 2.
//
// Nothing on the CPU reads the merged meshes once they are drawn, so each
// frees its arrays as soon as a renderer has uploaded it (a garden's props
// are 1.5 MB). A scenery therefore serves one renderer: whoever closes that
// renderer calls ForgetScenery, and the next one gets scenery built anew.
std::shared_ptr<const Scenery> BuildScenery(int theme);
void ForgetScenery();

// The props near the play space that change from level to level of a theme
// (trees, hedges, tables, crates, rocks, with their contact shadows), laid
// out from the level's number, always outside the play space. Made anew at
// each call, merged by material; like the scenery's, its meshes free their
// arrays once a renderer has them. Throws std::out_of_range for a theme
// other than 0, 1 or 2.
std::vector<ScenePart> BuildDressing(int theme, int level);

// The way the theme's sun travels on a level: it turns a little from level
// to level as the theme goes on, so the shadows fall another way.
engine::Vec3 SunDirection(int theme, int level);

}  // namespace content::meshes
