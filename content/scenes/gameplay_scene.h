// Builds the GamePlay scene; registered by the app under "GamePlay".
#pragma once

#include <string>

namespace content {

void BuildGamePlayScene(const std::string& levelsDir);

}  // namespace content
