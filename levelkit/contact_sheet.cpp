/*
 * Builds the chosen levels one after another in a single windowed app and pastes a shrunken frame
 * of each into one bitmap, which goes out as a PNG at the end. The cells are laid out first,
 * because the sheet's height depends on the last row; the sheet itself is allocated when the first
 * frame tells the picture's size. For each level the choice comes before the scene load, and the
 * label after the settling frames. A level that fails ends the run before the file is written.
 */
#include "levelkit/contact_sheet.h"

#include <algorithm>
#include <ostream>

#include "app/app.h"
#include "data/level_choice.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "levelkit/verify_levels.h"

using namespace engine;

namespace levelkit {

namespace {

// Each level's picture, a quarter of the reference window each way.
constexpr int kShrink = 4;
constexpr int kColumns = 10;
// Frames before the picture: carriers under way, pieces settled.
constexpr int kFramesBefore = 45;

// Sizes here are those before the shrink by four: at the reference window size, text of 84 comes
// out 21 high in the sheet.
void AddLabel(const std::string& text) {
  Object* canvas = RT().CreateObject("SheetLabel");
  canvas->AddComponent<Canvas>(100);
  canvas->AddComponent<UIRect>(UIRect::Stretch());
  Object* band = RT().CreateObject("Band", canvas);
  band->AddComponent<UIRect>(UIRect::Layout{
      .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 150}});
  band->AddComponent<Image>(nullptr, Color{0.02f, 0.02f, 0.05f, 0.7f});
  Object* label = RT().CreateObject("Text", band);
  label->AddComponent<UIRect>(UIRect::Stretch(24, 0, 24, 0));
  auto* t = label->AddComponent<Text>(text, 84, Color{1, 1, 1, 1});
  t->outline.enabled = true;
  t->outline.color = {0, 0, 0, 1};
  t->outline.width = 4;
}

// The mean of each kShrink x kShrink block.
void ShrinkInto(const Bitmap& from, Bitmap& sheet, int left, int top) {
  // Division drops the remainder: a frame 1083 high gives 270 rows and its last 3 lines are not
  // read.
  const int w = from.width / kShrink, h = from.height / kShrink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < kShrink; ++dy) {
          const size_t rowStart = static_cast<size_t>(y * kShrink + dy) * from.width;
          for (int dx = 0; dx < kShrink; ++dx)
            sum += from.rgba[(rowStart + static_cast<size_t>(x * kShrink + dx)) * 4 + c];
        }
        size_t at = (static_cast<size_t>(top + y) * sheet.width + left + x) * 4 + c;
        // The first frame sets the sheet's size, so a larger one later could reach past the right
        // or bottom edge; those pixels are dropped.
        if (top + y < sheet.height && left + x < sheet.width)
          sheet.rgba[at] = static_cast<uint8_t>(sum / (kShrink * kShrink));
      }
}

}  // namespace

int MakeContactSheet(const app::Options& options, std::ostream& out, std::ostream& err) {
  std::vector<std::shared_ptr<const content::LevelDesc>> levels;
  if (!SelectLevels(options, err, levels)) return 1;
  app::Options o = options;
  o.headless = false;
  o.memoryStore = true;
  app::App game(o);
  if (!game.Ok()) {
    err << "skarnel: " << game.Error() << "\n";
    return 1;
  }
  // One row or more per theme.
  std::vector<std::pair<int, int>> cells;  // row, column of each level
  // A full column count makes the first level open row 0. Twelve levels of one theme take ten
  // cells of row 0 and two of row 1, and the next theme starts row 2. Levels of a theme must be
  // adjacent in the list to share rows.
  int row = -1, column = kColumns, theme = -1;
  for (const auto& level : levels) {
    if (level->theme != theme || column == kColumns) {
      ++row;
      column = 0;
      theme = level->theme;
    }
    cells.push_back({row, column++});
  }
  Bitmap sheet;
  for (size_t i = 0; i < levels.size(); ++i) {
    const content::LevelDesc& level = *levels[i];
    if (std::string e = ChooseLevel({level.theme, level.level}); !e.empty()) {
      err << "skarnel: contact-sheet: " << level.file << ": " << e << "\n";
      return 1;
    }
    game.Runtime().LoadSceneNow("GamePlay");
    for (int f = 0; f < kFramesBefore; ++f) game.Step(1.0f / 60);
    AddLabel(std::to_string(level.theme) + "/" + std::to_string(level.level + 1) + "  " +
             level.name);
    game.Step(1.0f / 60);
    Bitmap shot = game.CaptureFrame();
    if (shot.width < kShrink || shot.height < kShrink) {
      err << "skarnel: contact-sheet: no picture of " << level.file << "\n";
      return 1;
    }
    if (sheet.rgba.empty()) {
      // Rows only grow, so the last cell holds the highest one. Frames of 1280 x 720 in three rows
      // make a sheet of 3200 x 540.
      sheet.width = shot.width / kShrink * kColumns;
      sheet.height = shot.height / kShrink * (cells.back().first + 1);
      sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
      // Opaque alpha everywhere, so cells that get no picture show as black and not as holes.
      for (size_t p = 3; p < sheet.rgba.size(); p += 4) sheet.rgba[p] = 255;
    }
    ShrinkInto(shot, sheet, cells[i].second * (shot.width / kShrink),
               cells[i].first * (shot.height / kShrink));
    out << "theme " << level.theme << " level " << level.level + 1 << ": " << level.name << "\n";
  }
  if (std::string e = WritePng(options.contactSheet, sheet); !e.empty()) {
    err << "skarnel: contact-sheet: " << options.contactSheet << ": " << e << "\n";
    return 1;
  }
  out << "wrote " << options.contactSheet << " (" << sheet.width << " x " << sheet.height << ", "
      << levels.size() << " levels)\n";
  return 0;
}

}  // namespace levelkit
