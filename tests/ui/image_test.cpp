// Images as the renderer receives them: fills, 9-slicing, preserveAspect,
// opacity, the greyed look of disabled buttons, the sink of held ones, and
// rotation.
#include "engine/ui/bitmap_ops.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

BitmapPtr Solid(int w, int h, uint8_t r = 200, uint8_t g = 60, uint8_t b = 40) {
  auto bmp = std::make_shared<Bitmap>();
  bmp->width = w;
  bmp->height = h;
  for (int i = 0; i < w * h; ++i) bmp->rgba.insert(bmp->rgba.end(), {r, g, b, 255});
  bmp->revision = 1;
  return bmp;
}

class Images : public UiTest {
 protected:
  UiDrawList Draw() {
    UiDrawList list;
    ui.BuildDrawList(list, Canvas::Mapping().window);
    return list;
  }
  static float Alpha(const Bitmap& b, int x, int y) {
    return b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3] / 255.0f;
  }
};

struct FillCase {
  FillMethod method;
  float amount;
  size_t quads;
  Rect2 rect;  // window pixels, for a 200 x 100 image at the centre
  Vec2 uvMax;
};

TEST_F(Images, LinearFillsCropTheQuadAndItsImage) {
  Image* bar = MakeImage("theme2fillbar", Box({0, 0}, {200, 100}));
  bar->sprite = MakeSprite("bar", Solid(8, 8));
  const FillCase cases[] = {
      {FillMethod::None, 0.3f, 1, {{540, 310}, {740, 410}}, {1, 1}},
      {FillMethod::Horizontal, 0.25f, 1, {{540, 310}, {590, 410}}, {0.25f, 1}},
      {FillMethod::Horizontal, 1.0f, 1, {{540, 310}, {740, 410}}, {1, 1}},
      {FillMethod::Horizontal,
       1.125f,
       1,
       {{540, 310}, {740, 410}},
       {1, 1}},  // 45 of 40 stars: full
      {FillMethod::Horizontal, 0.0f, 0, {}, {}},
      {FillMethod::Vertical, 0.5f, 1, {{540, 360}, {740, 410}}, {1, 1}},  // from the bottom up
  };
  for (const FillCase& c : cases) {
    bar->fillMethod = c.method;
    bar->fillAmount = c.amount;
    UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), c.quads) << c.amount;
    if (c.quads == 0) continue;
    const UiQuad& q = list.quads[0];
    EXPECT_EQ(q.min, c.rect.min) << c.amount;
    EXPECT_EQ(q.max, c.rect.max) << c.amount;
    EXPECT_NEAR(q.uvMax.x, c.uvMax.x, 1e-5f) << c.amount;
    if (c.method == FillMethod::Vertical) {
      EXPECT_NEAR(q.uvMin.y, 0.5f, 1e-5f);  // the image's lower half
    }
  }
}

TEST_F(Images, ARadialFillKeepsTheSweptPartOfTheImage) {
  Image* clock = MakeImage("timer", Box({0, 0}, {64, 64}));
  clock->sprite = MakeSprite("disc", Solid(64, 64));
  clock->fillMethod = FillMethod::Radial360;
  clock->fillAmount = 0.3f;  // from twelve o'clock round to a little past four
  UiDrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 1u);
  const Bitmap& masked = *list.quads[0].bitmap;
  ASSERT_NE(&masked, clock->sprite->bitmap.get());
  EXPECT_EQ(Alpha(masked, 48, 16), 1.0f);  // upper right
  EXPECT_EQ(Alpha(masked, 52, 36), 1.0f);  // just below three o'clock
  EXPECT_EQ(Alpha(masked, 16, 48), 0.0f);  // lower left
  EXPECT_EQ(Alpha(masked, 16, 16), 0.0f);  // upper left
  EXPECT_EQ(Alpha(masked, 40, 60), 0.0f);  // five o'clock is past the fill
  clock->fillAmount = 0.75f;
  const Bitmap& more = *Draw().quads[0].bitmap;
  EXPECT_EQ(Alpha(more, 16, 48), 1.0f);
  EXPECT_EQ(Alpha(more, 16, 16), 0.0f);
  clock->fillAmount = 1;
  EXPECT_EQ(Draw().quads[0].bitmap, clock->sprite->bitmap.get());
}

TEST_F(Images, SlicedSpritesKeepTheirCornersAtAnySize) {
  // 40 pixel borders at 2 pixels per unit: 20 reference pixels.
  Image* panel = MakeImage("card", Box({0, 0}, {400, 300}));
  panel->sprite = MakeSprite("panel", Solid(128, 128), {40, 40, 40, 40}, 2);
  UiDrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 9u);
  const UiQuad& corner = list.quads[0];  // top left
  EXPECT_EQ(corner.min, (Vec2{440, 210}));
  EXPECT_EQ(corner.max, (Vec2{460, 230}));
  EXPECT_NEAR(corner.uvMax.x, 40.0f / 128, 1e-6f);
  const UiQuad& middle = list.quads[4];
  EXPECT_EQ(middle.min, (Vec2{460, 230}));
  EXPECT_EQ(middle.max, (Vec2{820, 490}));

  // Smaller than its two corners: they shrink together and meet.
  panel->GetObject()->GetComponent<UIRect>()->sizeDelta = {30, 300};
  list = Draw();
  ASSERT_EQ(list.quads.size(), 6u);  // no middle column left
  EXPECT_NEAR(list.quads[0].max.x - list.quads[0].min.x, 15, 1e-4f);
}

TEST_F(Images, PreserveAspectFitsTheSpriteInsideTheRect) {
  Image* star = MakeImage("star", Box({0, 0}, {300, 100}));
  star->sprite = MakeSprite("star", Solid(64, 64));
  star->preserveAspect = true;
  UiDrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].min, (Vec2{590, 310}));
  EXPECT_EQ(list.quads[0].max, (Vec2{690, 410}));
}

TEST_F(Images, OpacityAndColourReachTheQuadAndInvisibleImagesAreLeftOut) {
  Image* coin = MakeImage("coin", Box({0, 0}, {50, 50}));
  coin->sprite = MakeSprite("coin", Solid(8, 8));
  coin->color = {1, 0.5f, 0.25f, 1};
  coin->SetAlpha(0.4f);  // the welcome bonus fades its coins this way
  UiDrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].color, (Color{1, 0.5f, 0.25f, 0.4f}));
  EXPECT_EQ(list.quads[0].bitmap, coin->sprite->bitmap.get());
  coin->SetAlpha(0);
  EXPECT_TRUE(Draw().quads.empty());
  // No sprite: a flat colour quad (dim overlays).
  coin->sprite = nullptr;
  coin->SetAlpha(0.5f);
  EXPECT_EQ(Draw().quads.at(0).bitmap, nullptr);
}

TEST_F(Images, DisabledButtonsAreDrawnGreyedWithEverythingOnThem) {
  Button* buy = MakeButton("Buy", Box({0, 0}, {200, 100}));
  Image* face = buy->GetObject()->GetComponent<Image>();
  face->sprite = MakeSprite("button_green", Solid(16, 16, 60, 200, 60));
  Image* icon = MakeImage("coin", Box({0, 0}, {40, 40}), buy->GetObject());
  icon->sprite = MakeSprite("coin", Solid(8, 8, 250, 190, 30));
  icon->color = {1, 0.9f, 0.2f, 1};

  buy->interactable = false;
  UiDrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 2u);
  for (const UiQuad& q : list.quads) {
    ASSERT_NE(q.bitmap, nullptr);
    // Still drawn, but with no colour left.
    const uint8_t* px = q.bitmap->rgba.data();
    EXPECT_EQ(px[0], px[1]);
    EXPECT_EQ(px[1], px[2]);
    EXPECT_NEAR(q.color.r, q.color.g, 1e-6f);
    EXPECT_NEAR(q.color.g, q.color.b, 1e-6f);
  }
  EXPECT_NE(list.quads[0].bitmap, face->sprite->bitmap.get());

  buy->interactable = true;
  list = Draw();
  EXPECT_EQ(list.quads[0].bitmap, face->sprite->bitmap.get());
  EXPECT_EQ(list.quads[1].color, (Color{1, 0.9f, 0.2f, 1}));

  // A button whose lock shows its state keeps its colours while disabled.
  buy->interactable = false;
  buy->greysOut = false;
  list = Draw();
  EXPECT_EQ(list.quads[0].bitmap, face->sprite->bitmap.get());
  EXPECT_EQ(list.quads[1].color, (Color{1, 0.9f, 0.2f, 1}));
}

TEST_F(Images, AHeldButtonSinksAndShowsItsPressedFace) {
  Button* play = MakeButton("Play", Box({0, 0}, {200, 100}));
  Image* face = play->GetObject()->GetComponent<Image>();
  face->sprite = MakeSprite("up", Solid(8, 8));
  play->pressedSprite = MakeSprite("down", Solid(8, 8));
  play->sink = 5;
  MakeImage("icon", Box({0, 0}, {40, 40}), play->GetObject());
  SetWindow({1920, 1080});
  UiDrawList rest = Draw();

  Press({640, 360});
  Frames();
  UiDrawList held = Draw();
  ASSERT_EQ(held.quads.size(), 2u);
  EXPECT_EQ(held.quads[0].bitmap, play->pressedSprite->bitmap.get());
  EXPECT_EQ(held.quads[0].min, rest.quads[0].min);  // the pressed face has the sink drawn in
  EXPECT_NEAR(held.quads[1].min.y - rest.quads[1].min.y, 5 * 1.5f,
              1e-4f);  // reference pixels, scaled

  // Without a pressed sprite the face sinks with the rest.
  play->pressedSprite = nullptr;
  held = Draw();
  EXPECT_NEAR(held.quads[0].min.y - rest.quads[0].min.y, 7.5f, 1e-4f);

  Release({640, 360});
  Frames();
  EXPECT_EQ(Draw().quads[1].min, rest.quads[1].min);
}

TEST_F(Images, TurnedImagesCarryTheirTurnToTheRenderer) {
  Image* pointer = MakeImage("bottle", Box({100, 0}, {40, 200}));
  pointer->GetTransform().SetLocalEulerAngles({0, 0, -30});  // clockwise on screen
  UiDrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 1u);
  const UiQuad& q = list.quads[0];
  EXPECT_NEAR(q.rotation, -30, 1e-3f);
  EXPECT_NEAR(q.max.x - q.min.x, 40, 1e-3f);  // unturned size
  EXPECT_NEAR(q.max.y - q.min.y, 200, 1e-3f);
  EXPECT_NEAR((q.min.x + q.max.x) / 2, 740, 1e-3f);
}

TEST(GreyedCache, RemakesCopiesWhenTheSourceChangesAndForgetsDeadOnes) {
  GreyedCache cache;
  BitmapPtr b = Solid(4, 4);
  const Bitmap* first = cache.Get(b);
  EXPECT_EQ(cache.Get(b), first);
  uint8_t before = first->rgba[0];
  b->rgba[0] = 10;  // much less red: a darker grey
  ++b->revision;
  EXPECT_LT(cache.Get(b)->rgba[0], before);
  EXPECT_EQ(cache.Size(), 1u);
  b.reset();
  cache.Prune();
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
}  // namespace ui_test
