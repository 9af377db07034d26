/*
 * Turns level JSON from text, a file or a theme folder into LevelDesc values. The entry points
 * nest: LoadThemeLevels calls LoadLevelFile for each path, which passes the file's text on to
 * ParseLevel, where strict parsing comes before the reading of fields. The first problem found
 * ends the work and is returned, so a theme gives its full list of levels or none.
 */
#include "content/levels/level_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "content/levels/field_reader.h"
#include "content/levels/level_schema.h"
#include "content/levels/strict_json.h"
#include "data/themes.h"

namespace content {

namespace fs = std::filesystem;

std::string LevelError::Message() const {
  std::string m = file;
  if (!field.empty()) m += ": " + field;
  return m + ": " + what;
}

Result<LevelDesc, LevelError> ParseLevel(std::string_view text, std::string_view fileName,
                                         const LoadOptions& options) {
  std::string file(fileName);
  JsonParseOutcome json = ParseStrictJson(text, {kMaxLevelFileBytes});
  if (!json.ok) return LevelError{file, json.field, json.what};
  try {
    LevelDesc level = ReadLevelDocument(json.value, options);
    // The name is not part of the JSON, so it is filled in here; LoadThemeLevels quotes it when
    // two files clash.
    level.file = file;
    return level;
  } catch (const FieldError& e) {
    return LevelError{file, e.field, e.what};
  } catch (const std::exception& e) {
    // Only running out of memory gets here; still an answer, never a throw.
    return LevelError{file, "", std::string("could not be read: ") + e.what()};
  }
}

Result<LevelDesc, LevelError> LoadLevelFile(const fs::path& path, const LoadOptions& options) {
  std::string file = path.string();
  std::error_code ec;
  // The error_code overloads report filesystem failures without throwing.
  if (!fs::is_regular_file(path, ec)) {
    return LevelError{file, "", fs::exists(path, ec) ? "is not a file" : "does not exist"};
  }
  auto size = fs::file_size(path, ec);
  if (ec) return LevelError{file, "", "cannot be read: " + ec.message()};
  // Tested before reading, so an oversized file is not pulled into memory. ParseLevel applies the
  // same limit to text that comes without a file.
  if (size > kMaxLevelFileBytes) {
    return LevelError{file, "", "is larger than " + std::to_string(kMaxLevelFileBytes) + " bytes"};
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened yields empty text with the stream failed; without this test it
  // would be reported as bad JSON.
  if (!in && !in.eof()) return LevelError{file, "", "cannot be read"};
  return ParseLevel(text, file, options);
}

fs::path ThemeFolder(const fs::path& levelsDir, int theme) {
  return levelsDir / ("theme" + std::to_string(theme));
}

Result<std::vector<LevelDesc>, LevelError> LoadThemeLevels(const fs::path& levelsDir, int theme,
                                                           const LoadOptions& options) {
  if (!IsTheme(theme)) {
    return LevelError{levelsDir.string(), "",
                      "theme must be " + ThemeNumbersText() + ", got " + std::to_string(theme)};
  }
  fs::path folder = ThemeFolder(levelsDir, theme);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return LevelError{folder.string(), "", "is not a folder"};

  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  // A failed increment also ends the loop, so without this check a listing cut short would pass
  // for a complete one.
  if (ec) return LevelError{folder.string(), "", "cannot be listed: " + ec.message()};
  if (files.empty()) return LevelError{folder.string(), "", "holds no level files (*.json)"};
  std::sort(files.begin(), files.end());  // the first error found does not depend on the disk

  std::map<int, LevelDesc> byNumber;
  for (const fs::path& path : files) {
    auto loaded = LoadLevelFile(path, options);
    if (!loaded) return loaded.Error();
    LevelDesc& level = loaded.Value();
    if (level.theme != theme) {
      return LevelError{level.file, "theme",
                        "is " + std::to_string(level.theme) +
                            ", but the file is in the folder of theme " + std::to_string(theme)};
    }
    // On a repeated number the map keeps the earlier file, but `level` may already be moved from,
    // so the message draws on `path` and `it` instead.
    auto [it, added] = byNumber.emplace(level.level, std::move(level));
    if (!added) {
      return LevelError{path.string(), "level",
                        "is " + std::to_string(it->first) + ", as in " + it->second.file};
    }
  }

  std::vector<LevelDesc> levels;
  for (auto& [number, level] : byNumber) {
    // The map runs in ascending order without repeats, so the count so far is the number due next.
    // With files 0, 1 and 3, the third step expects 2, finds 3 and reports level 2 as absent.
    int expected = static_cast<int>(levels.size());
    if (number != expected) {
      return LevelError{folder.string(), "",
                        "has no level " + std::to_string(expected) +
                            ": levels must be numbered from 0 up without gaps (the next found is " +
                            std::to_string(number) + ")"};
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace content
