// The game's sprites: every one is drawn, has a shape (opaque and clear
// pixels), is the same each time, and its 9-slice borders fit. Stars read as
// gold or grey, and the wheel's sectors sit where its angles say.
#include "content/sprites/sprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "content/sprites/sprite_paint.h"
#include "engine/ui/bitmap_ops.h"

namespace {

using namespace engine;
namespace sp = content::sprites;

struct Rgba {
  float r, g, b, a;
};

Rgba At(const Bitmap& b, int x, int y) {
  const uint8_t* p = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float Saturation(Rgba c) {
  float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi > 0 ? (hi - lo) / hi : 0;
}

TEST(Sprites, EveryNamedSpriteIsDrawnWithAShapeAndBordersThatFit) {
  std::vector<std::string> names = sp::Names();
  ASSERT_GT(names.size(), 50u);
  for (const std::string& name : names) {
    SpritePtr s = sp::Get(name);
    ASSERT_TRUE(s && s->bitmap) << name;
    const Bitmap& b = *s->bitmap;
    EXPECT_EQ(s->name, name);
    ASSERT_EQ(b.rgba.size(), static_cast<size_t>(b.width) * b.height * 4) << name;
    int opaque = 0, clear = 0;
    for (size_t i = 3; i < b.rgba.size(); i += 4) {
      opaque += b.rgba[i] > 128;  // the see-through strip counts too
      clear += b.rgba[i] == 0;
    }
    EXPECT_GT(opaque, b.width * b.height / 20) << name;
    EXPECT_GT(clear, 0) << name;  // round corners, not a filled square
    const SpriteBorder& e = s->border;
    EXPECT_LT(e.left + e.right, b.width) << name;
    EXPECT_LT(e.top + e.bottom, b.height) << name;
    EXPECT_EQ(sp::Get(name), s) << name;  // drawn once, then shared
  }
  EXPECT_THROW(sp::Get("star_gold"), std::invalid_argument);
}

TEST(Sprites, DrawingAgainGivesTheSamePixels) {
  EXPECT_EQ(sp::DrawStar(true, "again")->bitmap->rgba, sp::Star(true)->bitmap->rgba);
  EXPECT_EQ(sp::DrawButton(sp::Hue::Green, true, "again")->bitmap->rgba,
            sp::Button(sp::Hue::Green, true)->bitmap->rgba);
  EXPECT_EQ(sp::DrawWheelDisc(6, "again")->bitmap->rgba, sp::WheelDisc()->bitmap->rgba);
}

// A drawn sprite frees its pixels once a renderer has them and paints them
// back, the same, for whatever reads them next: a greyed copy here.
TEST(Sprites, PixelsFreedAfterUploadComeBackTheSame) {
  SpritePtr button = sp::Button(sp::Hue::Blue);
  Bitmap& pixels = *button->bitmap;
  const std::vector<uint8_t> before = pixels.rgba;
  const BitmapPtr greyed = GreyedCopy(pixels);
  ASSERT_TRUE(pixels.onUploaded);
  pixels.onUploaded();
  EXPECT_FALSE(pixels.HasPixels());
  EXPECT_EQ(GreyedCopy(pixels)->rgba, greyed->rgba);
  EXPECT_TRUE(pixels.rgba == before);
  EXPECT_FALSE(greyed->onUploaded) << "a derived copy must not free its source";
}

// Pictures painted ahead for a screen that is not coming yet: those nothing
// else holds let their pixels go and paint them back the same; one a screen
// holds keeps them.
TEST(Sprites, OnlyPicturesNothingHoldsLetTheirPixelsGo) {
  SpritePtr held = sp::Star(true);
  const Bitmap& loose = *sp::Coin()->bitmap;  // the library alone holds the coin
  held->bitmap->EnsurePixels();
  loose.EnsurePixels();
  const std::vector<uint8_t> coin = loose.rgba;
  sp::ReleaseUnheldPixels();
  EXPECT_TRUE(held->bitmap->HasPixels());
  EXPECT_FALSE(loose.HasPixels());
  loose.EnsurePixels();
  EXPECT_TRUE(loose.rgba == coin);
}

TEST(Sprites, AButtonAndItsPressedFaceSwapWithoutMoving) {
  for (sp::Hue hue : {sp::Hue::Green, sp::Hue::Red, sp::Hue::Grey}) {
    SpritePtr up = sp::Button(hue), down = sp::Button(hue, true);
    EXPECT_EQ(up->bitmap->width, down->bitmap->width);
    EXPECT_EQ(up->bitmap->height, down->bitmap->height);
    EXPECT_EQ(up->border.top, down->border.top);
    EXPECT_EQ(up->border.bottom, down->border.bottom);
    EXPECT_EQ(up->pixelsPerUnit, down->pixelsPerUnit);
    EXPECT_NE(up->bitmap->rgba, down->bitmap->rgba);
  }
}

// The mean colour of the fully opaque pixels.
Rgba Mean(const Bitmap& b) {
  Rgba sum{0, 0, 0, 0};
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      Rgba c = At(b, x, y);
      if (c.a < 1) continue;
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + 1};
    }
  return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1};
}

TEST(Sprites, EarnedStarsAndCoinsAreGoldAndEmptyStarsGrey) {
  for (const char* name : {"star", "coin"}) {
    Rgba c = Mean(*sp::Get(name)->bitmap);
    EXPECT_GT(c.r, 0.85f) << name;
    EXPECT_GT(c.g, 0.55f) << name;
    EXPECT_LT(c.b, 0.35f) << name;
  }
  EXPECT_LT(Saturation(Mean(*sp::Star(false)->bitmap)), 0.3f);
  // The highlight: the gold star is much lighter on its upper left.
  EXPECT_GT(At(*sp::Star(true)->bitmap, 50, 48).b, 0.7f);
}

TEST(Sprites, WheelSectorsStartAtThreeOClockAndRunCounterClockwise) {
  for (int sectors : {6, 8}) {
    const Bitmap& disc = *sp::WheelDisc(sectors)->bitmap;
    float c = disc.width * 0.5f, r = disc.width * 0.38f;
    auto colourAt = [&](float degreesCcwFromX) {
      float a = degreesCcwFromX * kDeg2Rad;
      // Image rows run down, so counter-clockwise on screen is -y.
      return At(disc, static_cast<int>(c + std::cos(a) * r), static_cast<int>(c - std::sin(a) * r));
    };
    float step = 360.0f / sectors;
    for (int k = 0; k < sectors; ++k) {
      Rgba mid = colourAt((k + 0.5f) * step), justIn = colourAt(k * step + 4),
           justBefore = colourAt(k * step - 4);
      EXPECT_NEAR(mid.r, justIn.r, 0.2f) << sectors << " sectors, sector " << k;
      EXPECT_NEAR(mid.g, justIn.g, 0.2f) << sectors << " sectors, sector " << k;
      EXPECT_NEAR(mid.b, justIn.b, 0.2f) << sectors << " sectors, sector " << k;
      float diff = std::abs(mid.r - justBefore.r) + std::abs(mid.g - justBefore.g) +
                   std::abs(mid.b - justBefore.b);
      EXPECT_GT(diff, 0.2f) << "sector " << k << " of " << sectors
                            << " has the colour of the one before";
    }
  }
  EXPECT_THROW(sp::WheelDisc(1), std::invalid_argument);
}

}  // namespace
