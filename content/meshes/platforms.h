// What pieces stand on: wooden planks, small tables and stone pedestals of
// any size a level asks for. Platform space: the origin is the centre of the
// top surface, so a piece placed at the platform's position stands on it; the
// platform fills x and z in [-size/2, size/2] and y in [-size.y, 0].
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "content/meshes/mesh_ops.h"
#include "engine/render/mesh.h"

namespace content::meshes {

enum class PlatformKind { Plank, Table, Pedestal };

// "plank", "table", "pedestal": the names level files use.
std::string_view PlatformKindName(PlatformKind kind);
std::optional<PlatformKind> ParsePlatformKind(std::string_view name);

struct ColliderBox {
  Vec3 centre;  // platform space
  Vec3 size;
};

struct PlatformModel {
  MeshPtr mesh;
  engine::MaterialPtr material;
  Vec3 size;
  // Boxes that follow the shape (a table's legs leave room under its top).
  std::vector<ColliderBox> colliders;
};

// Cached by kind and size (to the millimetre). Throws std::invalid_argument
// for a side under 2 cm or over 20 m.
std::shared_ptr<const PlatformModel> BuildPlatform(PlatformKind kind, Vec3 size);

engine::MaterialPtr PlankMaterial();
engine::MaterialPtr StoneMaterial();

}  // namespace content::meshes
