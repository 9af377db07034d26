// Reads level files into LevelDesc. Every problem, from stray bytes to a typo
// in a field name, comes back as a LevelError naming the file, the field's
// path in it and what is wrong; no input makes these functions throw or crash.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/level_file.h"
#include "content/levels/result.h"
#include "data/themes.h"

namespace content {

// Bounds that keep a broken or hostile file from costing more than a real one.
constexpr std::size_t kMaxLevelFileBytes = 1 << 20;
constexpr int kMaxLevelNodes = 500;     // in the whole tree
constexpr int kMaxNodeDepth = 32;       // nodes inside one another
constexpr double kMaxMagnitude = 1000;  // metres, degrees, seconds: nothing real comes near
constexpr std::size_t kMaxNameLength = 100;
// A level gives one ball per piece plus three, and the game counts the balls
// used in 8 bits (up to 255): a level with more pieces could wrap the count.
constexpr int kMaxLevelPieces = 252;

struct LevelError {
  std::string file;   // as the loader was given it
  std::string field;  // JSON path like "nodes[2].children[0].scale"; empty for the whole file
  std::string what;   // "expected a number, got a string"
  // "theme0/level01.json: nodes[2].scale: must be above 0, got -1"
  std::string Message() const;
};

struct LoadOptions {
  std::vector<std::string> pieceKinds = DefaultPieceKinds();
  // Level numbers of each theme run below these: the game's theme sizes,
  // within the star string's digits. The default takes any file's number.
  std::array<int, kThemeCount> themeSizes = AnyThemeSize();

  static constexpr std::array<int, kThemeCount> AnyThemeSize() {
    std::array<int, kThemeCount> sizes{};
    sizes.fill(100);
    return sizes;
  }
};

Result<LevelDesc, LevelError> ParseLevel(std::string_view text, std::string_view fileName,
                                         const LoadOptions& options = {});
Result<LevelDesc, LevelError> LoadLevelFile(const std::filesystem::path& path,
                                            const LoadOptions& options = {});

// Where a theme's levels live: levelsDir/theme0, theme1, theme2.
std::filesystem::path ThemeFolder(const std::filesystem::path& levelsDir, int theme);

// Loads every *.json file in the theme's folder, sorted by level number, and
// checks that each belongs to that theme and that the numbers run 0..N-1
// without gaps or repeats.
Result<std::vector<LevelDesc>, LevelError> LoadThemeLevels(const std::filesystem::path& levelsDir,
                                                           int theme,
                                                           const LoadOptions& options = {});

}  // namespace content
