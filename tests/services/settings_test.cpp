// The build's settings file: the shipped one reads, a missing one means the
// built-in settings with a log line, and every error names the file and the
// field and changes nothing.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/content_paths.h"
#include "engine/core/log.h"

namespace {

using Json = nlohmann::json;

// Loads the settings file that an empty path resolves to, checks that it reads without a note,
// then parses the same file again as raw JSON. The tests below change values in that copy, so a
// refused document differs from a valid one only at the value under test.
Json Shipped() {
  Json j;
  std::string error, note;
  app::Settings s;
  // The shipped file must read as it is.
  EXPECT_TRUE(app::LoadSettings(app::SettingsPath(""), s, error, note)) << error;
  // A missing file also loads successfully but leaves a note, so the empty note proves that a real
  // file was read.
  EXPECT_EQ(note, "");
  std::ifstream in(app::SettingsPath(""));
  return Json::parse(in);
}

TEST(Settings, TheShippedFileHoldsTheBuiltInValues) {
  app::Settings fromFile, builtIn;
  std::string error, note;
  ASSERT_TRUE(app::LoadSettings(app::SettingsPath(""), fromFile, error, note)) << error;
  EXPECT_EQ(fromFile.appKey, builtIn.appKey);
  EXPECT_EQ(fromFile.gamePackage, builtIn.gamePackage);
  EXPECT_EQ(fromFile.detailsWeb, builtIn.detailsWeb);
  EXPECT_FALSE(fromFile.ads.showFailure.has_value());
}

TEST(Settings, AMissingFileMeansTheBuiltInSettingsAndSaysSo) {
  app::Settings s;
  // The key starts out different from the built-in one, so the comparison below passes only if the
  // load overwrites it.
  s.appKey = "00000000";
  std::string error, note;
  ASSERT_TRUE(app::LoadSettings("/nonexistent/settings.json", s, error, note));
  EXPECT_EQ(s.appKey, app::Settings{}.appKey);
  EXPECT_NE(note.find("/nonexistent/settings.json not found"), std::string::npos) << note;
}

TEST(Settings, AFileAskedForByNameMustBeThere) {
  for (const char* path : {"/nonexistent/settings.json", "/tmp"}) {
    SCOPED_TRACE(path);
    app::Settings s;
    std::string error, note;
    EXPECT_FALSE(app::LoadSettings(path, s, error, note, true));
    EXPECT_EQ(error.rfind(std::string(path) + ": ", 0), 0u) << error;
  }
}

TEST(Settings, EveryErrorNamesTheFileAndTheField) {
  struct Case {
    const char* pointer;  // JSON pointer of the value changed
    Json value;           // nullptr with remove = true takes it out
    bool remove;
    const char* message;  // what the error must hold after "f.json: "
  };
  const Case cases[] = {
      {"/ads/app_key", "85460DCD", false, "ads.app_key: must be 8 lower-case hexadecimal"},
      {"/ads/app_key", "85460dc", false, "ads.app_key: must be 8"},
      {"/ads/app_key", "85460dcd0", false, "ads.app_key: must be 8"},
      {"/ads/app_key", nullptr, true, "ads.app_key: is missing"},
      {"/store/game_package", "skarnel", false, "store.game_package: must be a package id"},
      {"/store/plovane_package", "com..x", false, "store.plovane_package: must be a package id"},
      {"/store/drusset_package", 3, false, "store.drusset_package: must be a string"},
      {"/store/developer_name", "", false, "store.developer_name: must be 1 to 100"},
      {"/store/details_web", "http://play.google.com/x", false,
       "store.details_web: must be a link starting https://"},
      {"/store/details_web", "https://x/details?id=", false, "store.details_web: must be a link"},
      {"/store/details_market", "https://x", false,
       "store.details_market: must be a link starting market://"},
      {"/store/developer_web", "javascript:x", false, "store.developer_web: must be a link"},
      {"/ads/simulated/fill", 1.5, false, "ads.simulated.fill: must be at least 0 and at most 1"},
      {"/ads/simulated/load_seconds", -1, false, "ads.simulated.load_seconds: must be at least"},
      {"/ads/simulated/video_seconds", 0, false, "ads.simulated.video_seconds: must be above 0"},
      {"/ads/simulated/show_failure", "yes", false, "ads.simulated.show_failure: must be null"},
      {"/ads/simulated/show_failure", Json{{"code", 1.5}, {"description", "x"}}, false,
       "ads.simulated.show_failure.code: must be a 32-bit whole number"},
      {"/ads/simulated/show_failure", Json{{"code", 509}}, false,
       "ads.simulated.show_failure.description: is missing"},
      {"/ads/simulated/flil", 1, false, "ads.simulated.flil: is not a setting"},
      {"/store", nullptr, true, "store: is missing"},
      // Numbers checked as the game holds them, texts bounded.
      {"/ads/simulated/show_failure", Json{{"code", 18446744073709551615ull}, {"description", "x"}},
       false, "ads.simulated.show_failure.code: must be a 32-bit whole number"},
      {"/ads/simulated/show_failure", Json{{"code", 2147483648ll}, {"description", "x"}}, false,
       "ads.simulated.show_failure.code: must be a 32-bit whole number"},
      {"/ads/simulated/video_seconds", 1e-50, false,
       "ads.simulated.video_seconds: must be above 0"},
      {"/ads/simulated/show_failure", Json{{"code", 509}, {"description", std::string(201, 'x')}},
       false, "ads.simulated.show_failure.description: must be at most 200 characters"},
      {"/ads/simulated/show_failure", Json{{"code", 509}, {"description", "a\nb"}}, false,
       "ads.simulated.show_failure.description: must not hold control characters"},
      {"/store/details_web", "https://" + std::string(300, 'x'), false,
       "store.details_web: must be at most 200 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    Json j = Shipped();
    if (c.remove) {
      Json::json_pointer p(c.pointer);
      j[p.parent_pointer()].erase(p.back());
    } else {
      j[Json::json_pointer(c.pointer)] = c.value;
    }
    app::Settings s;
    s.developerName = "unchanged";
    std::string error;
    EXPECT_FALSE(app::ParseSettings(j.dump(), "f.json", s, error));
    EXPECT_EQ(error.rfind(std::string("f.json: ") + c.message, 0), 0u) << error;
    EXPECT_EQ(s.developerName, "unchanged");
  }
  // Texts the JSON reader itself refuses, a number too large for a double
  // among them, are the file's error too, never an escaped exception.
  for (const char* text :
       {"{\"store\": ", "{\"ads\": {\"simulated\": {\"fill\": 1e400}}}", "-1e999"}) {
    SCOPED_TRACE(text);
    app::Settings s;
    s.developerName = "unchanged";
    std::string error;
    EXPECT_FALSE(app::ParseSettings(text, "f.json", s, error));
    EXPECT_EQ(error.rfind("f.json: not valid JSON", 0), 0u) << error;
    EXPECT_EQ(s.developerName, "unchanged");
  }
}

// Files bounded as level files are: a key given twice, nesting past the
// bound (70,000 levels once crashed the error path), and a file past the
// size limit are refused before anything recurses; /dev/zero at once.
TEST(Settings, TheFileIsBoundedBeforeItIsRead) {
  std::string twice = Shipped().dump();
  twice.insert(1, "\"ads\": {}, ");
  auto nested = [](int depth) {
    std::string text = Shipped().dump();
    const std::string code = "\"show_failure\":null";
    text.replace(text.find(code), code.size(),
                 "\"show_failure\":{\"code\":" + std::string(depth, '[') + std::string(depth, ']') +
                     ",\"description\":\"x\"}");
    return text;
  };
  const std::string huge = "{\"d\": \"" + std::string(std::size_t{2} * 1024 * 1024, 'x') + "\"}";
  const std::pair<std::string, const char*> cases[] = {
      {twice, "f.json: ads: is given twice in the same object"},
      {nested(20),
       "f.json: ads.simulated.show_failure.code[0][0][0][0]: nests deeper than 8 levels"},
      {nested(70000), "f.json: not valid JSON (is larger than 65536 bytes)"},
      {huge, "f.json: not valid JSON (is larger than 65536 bytes)"},
  };
  for (const auto& [text, message] : cases) {
    app::Settings s;
    std::string error;
    EXPECT_FALSE(app::ParseSettings(text, "f.json", s, error));
    EXPECT_EQ(error.rfind(message, 0), 0u) << error.substr(0, 200);
  }
  app::Settings s;
  std::string error, note;
  EXPECT_FALSE(app::LoadSettings("/dev/zero", s, error, note));
  EXPECT_EQ(error, "/dev/zero: is larger than 65536 bytes");
  // An I/O error in the middle of the read is the file's error, not a
  // short file.
  EXPECT_FALSE(app::LoadSettings("/proc/self/mem", s, error, note));
  EXPECT_EQ(error, "/proc/self/mem: cannot be read (Input/output error)");
}

TEST(Settings, AShowFailureIsRead) {
  Json j = Shipped();
  j["ads"]["simulated"]["show_failure"] = {{"code", 509}, {"description", "Show Fail"}};
  j["ads"]["simulated"]["fill"] = 0;
  app::Settings s;
  std::string error;
  ASSERT_TRUE(app::ParseSettings(j.dump(), "f.json", s, error)) << error;
  ASSERT_TRUE(s.ads.showFailure.has_value());
  EXPECT_EQ(s.ads.showFailure->Text(), "509 : Show Fail");
  EXPECT_EQ(s.ads.fill, 0);
}

TEST(Settings, AFileWithAnErrorStopsTheGameAtStart) {
  const std::string path = testing::TempDir() + "/bad-settings.json";
  Json j = Shipped();
  // Eight characters long, so it is refused for its characters and not for its length.
  j["ads"]["app_key"] = "not-hex!";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the app reads it.
  std::ofstream(path) << j.dump();
  app::Options o;
  o.headless = true;
  o.settings = path;
  engine::Log::SetEcho(false);
  app::App game(o);
  EXPECT_FALSE(game.Ok());
  EXPECT_EQ(game.Error(), path + ": ads.app_key: must be 8 lower-case hexadecimal characters");
  // The key is a credential: a bad one is not repeated in the message.
  EXPECT_EQ(game.Error().find("not-hex"), std::string::npos);
}

}  // namespace
