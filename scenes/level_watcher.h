// The designer's loop: watches the file of the level in play and, on the
// frame after it changes, reads it again and rebuilds the level from it. A
// file that does not load keeps the level as it was and says why in the log
// and on screen, so a half-saved edit never takes the level away.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/component.h"

namespace scenes {

class LevelWatcher : public engine::Behaviour {
 public:
  SK_CLASS(LevelWatcher)

  std::string levelsDir;  // the folder the scene's levels came from

  void Update() override;

 private:
  // What the file looked like when last read; a change of either rebuilds.
  std::string file_;
  std::filesystem::file_time_type stamp_{};
  std::uintmax_t size_ = 0;
  int theme_ = -1, level_ = -1;
};

}  // namespace scenes
