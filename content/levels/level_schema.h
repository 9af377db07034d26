// The level format's fields and their rules, read from a parsed document.
// Internal to the loader: throws FieldError, which ParseLevel turns into a
// LevelError.
#pragma once

#include <nlohmann/json.hpp>

#include "content/levels/level_file.h"
#include "content/levels/level_loader.h"

namespace content {

LevelDesc ReadLevelDocument(const nlohmann::json& root, const LoadOptions& options);

}  // namespace content
