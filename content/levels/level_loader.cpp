/*
 * Turns a level's text, a level file or a whole theme folder into LevelDesc values, or into the
 * first error met. LoadThemeLevels lists the folder and passes each path to LoadLevelFile, which
 * reads the bytes and hands them to ParseLevel. ParseLevel runs ParseStrictJson for the syntax and
 * then ReadLevelDocument for the format's rules. Repeats and gaps in the numbering show up only
 * across files, so LoadThemeLevels checks them itself.
 */
#include "content/levels/level_loader.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "content/levels/field_reader.h"
#include "content/levels/level_schema.h"
#include "content/levels/strict_json.h"
#include "data/themes.h"
#include "engine/core/read_file.h"

namespace content {

namespace fs = std::filesystem;

std::string LevelError::Message() const {
  std::string m = file;
  if (!field.empty()) m += ": " + field;
  return m + ": " + what;
}

Result<LevelDesc, LevelError> ParseLevel(std::string_view text, std::string_view fileName,
                                         const LoadOptions& options) {
  // Declared outside the try, so that both handlers can still name the file.
  std::string file(fileName);
  JsonParseOutcome json = ParseStrictJson(text, {kMaxLevelFileBytes});
  if (!json.ok) return LevelError{file, json.field, json.what};
  try {
    LevelDesc level = ReadLevelDocument(json.value, options);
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
  // The error_code overloads report a failed query through ec instead of throwing.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    return LevelError{file, "", fs::exists(path, ec) ? "is not a file" : "does not exist"};
  }
  // A stream read stops quietly at an I/O error and hands back a short
  // file; this read says so.
  std::string text, why;
  if (!engine::ReadBounded(file, kMaxLevelFileBytes, text, why)) return LevelError{file, "", why};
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
  // On a failure the iterator becomes the end iterator, so the loop stops as if it had finished;
  // the check of ec below tells the two apart.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) return LevelError{folder.string(), "", "cannot be listed: " + ec.message()};
  if (files.empty()) return LevelError{folder.string(), "", "holds no level files (*.json)"};
  std::sort(files.begin(), files.end());  // the first error found does not depend on the disk

  // Ordered by level number, because paths sort as text: level10.json comes before level2.json.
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
    // emplace keeps the first level with a given number and refuses the second. Level may have
    // been moved from by then, so the error takes its names from path and from the stored entry.
    auto [it, added] = byNumber.emplace(level.level, std::move(level));
    if (!added) {
      return LevelError{path.string(), "level",
                        "is " + std::to_string(it->first) + ", as in " + it->second.file};
    }
  }

  std::vector<LevelDesc> levels;
  for (auto& [number, level] : byNumber) {
    // The count of levels accepted so far is the next number due. With 0, 1 and 3 loaded, the
    // third pass has accepted two and meets 3, so level 2 is reported as missing.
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
