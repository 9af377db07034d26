// The sample screen as a player sees it, drawn by the reference rasteriser:
// gold in the earned stars and none in the empty one, the coin balance in
// its plate, the disabled button grey, the held one lower than at rest, and
// the toast's dark pill at the bottom centre.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ui_raster.h"
#include "preview_scene.h"

namespace {

using namespace engine;

struct Picture {
  BitmapPtr image;
  const uint8_t* At(int x, int y) const {
    return &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
  }
  // Pixels in a reference rect that pass a test.
  template <class Fn>
  int Count(const Rect2& r, Fn fn) const {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) n += fn(At(x, y));
    return n;
  }
};

bool Gold(const uint8_t* p) { return p[0] > 220 && p[1] > 165 && p[2] < 110; }
bool Grey(const uint8_t* p) {
  int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
  return hi - lo < 12 && hi > 90;
}

// One screen, drawn once for all the looks below.
class PreviewPicture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    rt = new RuntimeHost();
    ui = new UiSystem(*rt);
    scene = skarnel_preview::BuildPreview(*rt, *ui);
    UiDrawList list;
    ui->BuildDrawList(list, {1280, 720});
    picture.image = RasterizeUi(list, 1280, 720, Color{0, 0, 0, 1});
  }
  static void TearDownTestSuite() {
    delete ui;
    delete rt;
    picture.image.reset();
  }
  static Rect2 RectOf(const Object* o) { return o->GetComponent<UIRect>()->RectInReference(); }

  static RuntimeHost* rt;
  static UiSystem* ui;
  static skarnel_preview::PreviewScene scene;
  static Picture picture;
};

RuntimeHost* PreviewPicture::rt = nullptr;
UiSystem* PreviewPicture::ui = nullptr;
skarnel_preview::PreviewScene PreviewPicture::scene;
Picture PreviewPicture::picture;

TEST_F(PreviewPicture, EarnedStarsAreGoldAndTheEmptyOneIsNot) {
  for (int i = 0; i < 3; ++i) {
    // The middle of each star: its bounds also take in the card around it.
    Rect2 b = RectOf(scene.stars[i]);
    Rect2 r{b.Center() - b.Size() * 0.25f, b.Center() + b.Size() * 0.25f};
    int gold = picture.Count(r, Gold);
    float area = r.Size().x * r.Size().y;
    if (i < 2)
      EXPECT_GT(gold, area * 0.15f) << "star " << i;
    else
      EXPECT_EQ(gold, 0) << "star " << i;
  }
}

TEST_F(PreviewPicture, TheCoinBalanceIsDrawnInGold) {
  Rect2 r = RectOf(scene.coinLabel);
  EXPECT_GT(picture.Count(r, Gold), 400);
}

TEST_F(PreviewPicture, TheDisabledButtonIsGreyAndTheOthersAreNot) {
  auto greyShare = [&](const Button* b) {
    Rect2 r = RectOf(b->GetObject());
    return picture.Count(r, Grey) / (r.Size().x * r.Size().y);
  };
  EXPECT_GT(greyShare(scene.locked), 0.4f);
  EXPECT_LT(greyShare(scene.next), 0.05f);
  EXPECT_LT(greyShare(scene.retry), 0.05f);
}

TEST_F(PreviewPicture, TheHeldButtonShowsItsFaceLowerThanAtRest) {
  // The top edge of a face is where its outline starts: find it in the
  // middle column of each button; both buttons share a row.
  auto faceTop = [&](const Button* b) {
    Rect2 r = RectOf(b->GetObject());
    int x = static_cast<int>(r.Center().x);
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
      const uint8_t* p = picture.At(x, y);
      if (p[0] < 140 && p[1] < 100) return y;  // the dark outline
    }
    return -1;
  };
  ASSERT_GT(faceTop(scene.next), 0);
  EXPECT_GE(faceTop(scene.retry) - faceTop(scene.next), 3);
}

TEST_F(PreviewPicture, TheToastPillSitsDarkAtTheBottomCentre) {
  Rect2 pill{{600, 615}, {680, 640}};
  int dark =
      picture.Count(pill, [](const uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] < 70; });
  int light =
      picture.Count(pill, [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
  EXPECT_GT(dark, 600);
  EXPECT_GT(light, 60);  // its text
}

}  // namespace
