// Theme selection and level selection.
#include <string>

#include "content/sprites/sprites.h"
#include "data/themes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/level_selection.h"
#include "menus/my_tweener.h"
#include "menus/theme_selection.h"
#include "scenes/menu_pages.h"
#include "scenes/widgets.h"

using namespace engine;
namespace sprites = content::sprites;
using namespace scenes::ui;

namespace scenes::menu_pages {

namespace {

// How one theme appears on both pages: the selection card takes its name and hue, the level page
// all four fields.
struct ThemeLook {
  const char* name;
  sprites::Hue hue;  // its ribbon and its level icons
  Color air;         // laid over the noon sky: the light of the theme's hour
  sprites::PanelStyle board;
};
// Indexed by theme number, so the order must match the theme data. If kThemeCount grows without a
// new entry here, the last one is filled with zeros, and its null name would break the labels made
// from it.
constexpr ThemeLook kThemes[kThemeCount] = {
    {"Garden", sprites::Hue::Green, {1, 1, 1, 0}, sprites::PanelStyle::Sky},
    {"Dusk Yard", sprites::Hue::Orange, {0.62f, 0.27f, 0.32f, 0.42f}, sprites::PanelStyle::Sky},
    {"Rooftops", sprites::Hue::Purple, {0.04f, 0.07f, 0.24f, 0.62f}, sprites::PanelStyle::Night},
};

// Where a card's picture sits on it.
constexpr Vec2 kPictureAt{0, 105};
constexpr Vec2 kPictureSize{318, 212};

// The two pieces that show star progress, passed back so that the page builder can wire them into
// the ThemeSelection fields of the right theme.
struct LockedTile {
  Image* fillbar;
  Text* text;
};

// The decorations of a locked tile, all direct children of the chooser so
// that opening the theme hides every one: a shade over the picture, the
// lock, the star progress and the buy button. The chooser covers the whole
// card, so the places are the card's.
LockedTile AddLockDecorations(Object* chooser, ThemeSelection* page, int theme) {
  chooser->GetComponent<Button>()->greysOut = false;  // the lock says it
  // The picture itself, darkened: a shade with the same rounded corners.
  Object* shade = Node("Shade", chooser, {.position = kPictureAt, .size = kPictureSize});
  shade->AddComponent<Image>(sprites::ThemePicture(theme), Color{0.06f, 0.05f, 0.14f, 0.5f})
      ->raycastTarget = false;
  Picture(chooser, "Lock", sprites::LockBadge(),
          {.position = kPictureAt + Vec2{0, 14}, .size = {100, 100}});

  // Below the picture, over the card: the stars toward the threshold.
  Object* track = Node("StarBar", chooser, {.position = {16, -125}, .size = {262, 40}});
  track->AddComponent<Image>(sprites::BarTrack())->raycastTarget = false;
  Image* fill =
      Picture(track, "Fill", sprites::BarFill(sprites::Hue::Yellow), UIRect::Stretch(4, 4, 4, 4));
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  Text* text = Label(track, "StarText", "", 19, kWhite, UIRect::Stretch(10, 0, 4, 0), true);
  Picture(chooser, "StarIcon", sprites::Star(true), {.position = {-126, -125}, .size = {54, 54}});

  const int price = ThemeSelection::PriceOf(theme);
  Button* buy = WordButton(chooser, "BuyButton", sprites::Hue::Green, std::to_string(price), 30,
                           {.position = {0, -183}, .size = {200, 72}});
  Object* label = buy->GetObject()->GetChild(0);
  label->GetComponent<UIRect>()->Set(UIRect::Stretch(56, 12, 8, 4));
  Picture(buy->GetObject(), "Coin", sprites::Coin(), {.position = {-58, 5}, .size = {42, 42}});
  buy->Bind("OnThemeBuywithCoinsClick", std::to_string(theme),
            [page, theme] { page->OnThemeBuywithCoinsClick(theme); });
  AddRefusal(buy, 62);
  return {fill, text};
}

}  // namespace

Object* ThemeSelectionPage(Object* canvas) {
  Object* page = Node("ThemeSelection", canvas, UIRect::Stretch());
  auto* themes = page->AddComponent<ThemeSelection>();
  MyTweener* entrance = Entrance(page);
  Unfold(entrance, PageTitle(page, "Choose a Theme", sprites::Hue::Blue));

  for (int t = 0; t < kThemeCount; ++t) {
    const ThemeLook& look = kThemes[t];
    Object* card = Node("Theme" + std::to_string(t), page,
                        {.position = {(t - 1) * 400.0f, -6}, .size = {360, 450}});
    card->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
    PopIn(entrance, card, 0.08f * static_cast<float>(t));
    Picture(card, "Picture", sprites::ThemePicture(t),
            {.position = kPictureAt, .size = kPictureSize});
    Object* ribbon = Node("Name", card, {.position = {0, -12}, .size = {290, 68}});
    ribbon->AddComponent<Image>(sprites::Button(look.hue))->raycastTarget = false;
    Label(ribbon, "Text", look.name, 32, kWhite, UIRect::Stretch(0, 10, 0, 0), true);
    Label(card, "Levels", std::to_string(ThemeLevelCount(t)) + " levels", 26, kInk,
          {.position = {0, -78}, .size = {300, 40}});
    // The whole card chooses the theme, picture and ribbon alike: a
    // see-through button laid over it, the card sinking while it is held.
    // On locked themes its children are the lock decorations.
    Object* chooser = Node("Choose", card, UIRect::Stretch());
    auto* choose = chooser->AddComponent<Button>();
    choose->face = card;
    choose->sink = 6;
    choose->Bind("OnThemeClick", std::to_string(t), [themes, t] { themes->OnThemeClick(t); });
    if (t == 0) continue;
    LockedTile tile = AddLockDecorations(chooser, themes, t);
    if (t == 1) {
      themes->theme2 = chooser;
      themes->theme2fillbar = tile.fillbar;
      themes->theme2text = tile.text;
    } else {
      themes->theme3 = chooser;
      themes->theme3fillbar = tile.fillbar;
      themes->theme3text = tile.text;
    }
  }

  // The maker's two other games, each named under its icon.
  Object* more = Node("MoreGames", page,
                      {.anchorMin = {1, 0},
                       .anchorMax = {1, 0},
                       .pivot = {1, 0},
                       .position = {-20, 40},
                       .size = {250, 96}});
  SiblingGameButton(more, "PlovaneButton", sprites::SiblingGame::Plovane,
                    {.position = {-60, 0}, .size = {88, 88}})
      ->Bind("plovane", "", [themes] { themes->plovane(); });
  SiblingGameButton(more, "DrussetButton", sprites::SiblingGame::Drusset,
                    {.position = {60, 0}, .size = {88, 88}})
      ->Bind("drusset", "", [themes] { themes->drusset(); });

  CoinPlate(page);
  Button* back = BackButton(page);
  back->Bind("OnBackClick", "", [themes] { themes->OnBackClick(); });
  return page;
}

namespace {

// A level icon: the number, three stars along its foot and the lock over it.
Object* LevelIcon(Object* grid, LevelSelection* page, int level, sprites::Hue hue, Vec2 at) {
  // The level is zero-based in the code and in the click handler; only the object's name and the
  // printed number add one, so level 0 shows as "1".
  Object* icon =
      Node("Level" + std::to_string(level + 1), grid, {.position = at, .size = {118, 122}});
  icon->AddComponent<Image>(sprites::Button(hue));
  auto* button = icon->AddComponent<Button>();
  button->pressedSprite = sprites::Button(hue, true);
  button->Bind("OnGameIconClick", std::to_string(level),
               [page, level] { page->OnGameIconClick(level); });
  Label(icon, "Number", std::to_string(level + 1), 46, kWhite,
        {.position = {0, 16}, .size = {110, 60}}, true);
  for (int k = 0; k < 3; ++k) {
    // The stars stand at x -32, 0 and 32, the middle one 4 higher, which gives a slight arc. All
    // start as empty stars.
    float x = (k - 1) * 32.0f;
    float y = k == 1 ? -26.0f : -30.0f;
    Picture(icon, "Star" + std::to_string(k + 1), sprites::Star(false),
            {.position = {x, y}, .size = {34, 34}});
  }
  Picture(icon, "Lock", sprites::LockBadge(), {.position = {0, 18}, .size = {72, 72}});
  return icon;
}

}  // namespace

// Builds a full set of title, board and icons for each theme side by side under one page, with one
// LevelSelection behind them all. The back button and the loading cover are shared by the sets.
Object* LevelSelectionPage(Object* canvas) {
  Object* page = Node("LevelSelection", canvas, UIRect::Stretch());
  auto* levels = page->AddComponent<LevelSelection>();

  constexpr int kColumns = 5;
  constexpr float kCellW = 142, kCellH = 134;
  for (int t = 0; t < kThemeCount; ++t) {
    const ThemeLook& look = kThemes[t];
    Object* set = Node("Theme" + std::to_string(t), page, UIRect::Stretch());
    // A theme with zero alpha, such as the first, gets no tint object at all. The tint covers the
    // screen, so it must not take raycasts.
    if (look.air.a > 0)
      Node("Air", set, UIRect::Stretch())->AddComponent<Image>(nullptr, look.air)->raycastTarget =
          false;
    // The entrance list sits on the set rather than on the page, so each theme's title and board
    // have their own.
    MyTweener* entrance = Entrance(set);
    Unfold(entrance, PageTitle(set, look.name, look.hue));
    const int count = ThemeLevelCount(t);
    // Rounds up, so a part-filled row still counts: 15 levels give 3 rows, 16 give 4.
    const int rows = (count + kColumns - 1) / kColumns;
    Object* board = Node(
        "Board", set, {.position = {0, -44}, .size = {kColumns * kCellW + 56, rows * kCellH + 50}});
    board->AddComponent<Image>(sprites::Panel(look.board));
    PopIn(entrance, board, 0.05f);
    Object* grid = Node("Levels", board, UIRect::Stretch());
    for (int i = 0; i < count; ++i) {
      int col = i % kColumns, row = i / kColumns;
      // Centres the grid on the board, with row 0 on top. Columns run from -284 to 284 in steps of
      // 142; with 3 rows, the rows lie at 138, 4 and -130, the 4 being a small lift. A short last
      // row fills from the left.
      Vec2 at{(col - (kColumns - 1) * 0.5f) * kCellW, ((rows - 1) * 0.5f - row) * kCellH + 4};
      LevelIcon(grid, levels, i, look.hue, at);
    }
    // Both lists grow once per theme, so the same index gives a theme's set and its icon grid.
    // Within a grid, child i is level i, as the icons are added in level order.
    levels->themeset.push_back(set);
    levels->lvlicons.push_back(grid);
  }
  levels->star_enable = sprites::Star(true);
  levels->star_disable = sprites::Star(false);

  Button* back = BackButton(page);
  back->Bind("OnBackClick", "", [levels] { levels->OnBackClick(); });

  // Made last so that it lies over the icons and the back button, and left switched off;
  // LevelSelection holds the pointer to show it.
  Object* loading = Dim(page, "Loading", 0.6f);
  Object* plate = Node("Plate", loading, {.size = {380, 110}});
  plate->AddComponent<Image>(sprites::Panel(sprites::PanelStyle::Cream));
  Label(plate, "Text", "Loading...", 40, kInk, UIRect::Stretch(0, 8, 0, 0));
  loading->SetActive(false);
  levels->loading = loading;
  return page;
}

}  // namespace scenes::menu_pages
