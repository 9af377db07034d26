// Turns a level file's description into a template: a prefab that builds the
// level's object tree (platforms, carriers, target pieces) under "Level".
#pragma once

#include <memory>

#include "content/levels/level_file.h"
#include "engine/core/runtime.h"

namespace scenes {

engine::Prefab LevelPrefab(std::shared_ptr<const content::LevelDesc> level);

// One target piece as the pieces expect it: a group whose child 0 is the
// intact model (its children the hit points), child 1 the burst effect,
// child 2 the fragment set and child 3 the collider with the hit behaviour.
engine::Object* BuildPieceGroup(engine::Object* parent, const content::PieceDesc& piece,
                                const std::string& name);

}  // namespace scenes
