// The painter that draws the sprites and the reference rasteriser that
// draws draw lists: coverage, edges, bleeding, rotation, seams and
// blending.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/painter.h"
#include "engine/ui/ui_raster.h"

namespace {

using namespace engine;

const uint8_t* Px(const Bitmap& b, int x, int y) {
  return &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
}

TEST(Painter, FillsInsideAShapeWithASoftOneShadeEdge) {
  Painter p(32, 32);
  p.Fill(Shape::Circle({16, 16}, 10.3f), Color{1, 0, 0, 1});
  BitmapPtr b = p.ToBitmap();
  EXPECT_EQ(Px(*b, 16, 16)[3], 255);
  EXPECT_EQ(Px(*b, 1, 1)[3], 0);
  // A pixel the edge runs through is partly covered.
  uint8_t edge = Px(*b, 26, 16)[3];
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 215);
  // Clear pixels take the colour of the shape beside them, not black.
  EXPECT_EQ(Px(*b, 28, 16)[0], 255);
  EXPECT_EQ(Px(*b, 28, 16)[1], 0);
}

TEST(Painter, ComposesOverAndCutsHoles) {
  Painter p(16, 16);
  p.Fill(Shape::RoundedRect({0, 0}, {16, 16}, 0), Color{0, 0, 1, 1});
  p.Fill(Shape::RoundedRect({0, 0}, {16, 16}, 0), Color{1, 1, 1, 0.5f});
  p.Erase(Shape::Circle({8, 8}, 3));
  EXPECT_NEAR(p.Pixel(1, 1).r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.Pixel(1, 1).b, 1.0f, 1e-5f);
  EXPECT_NEAR(p.Pixel(1, 1).a, 1.0f, 1e-5f);
  EXPECT_NEAR(p.Pixel(8, 8).a, 0.0f, 1e-5f);
  EXPECT_THROW(Painter(0, 4), std::invalid_argument);
}

BitmapPtr TwoTone() {
  // Left texel red, right texel green.
  auto b = std::make_shared<Bitmap>();
  b->width = 2;
  b->height = 1;
  b->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  return b;
}

TEST(Raster, TurnsQuadsCounterClockwiseOnScreen) {
  BitmapPtr tex = TwoTone();
  UiDrawList list;
  // 40 x 20, turned a quarter: the right half (green) ends on top.
  list.quads.push_back({tex.get(), {30, 40}, {70, 60}, {0, 0}, {1, 1}, {1, 1, 1, 1}, 90});
  BitmapPtr img = RasterizeUi(list, 100, 100, Color{0, 0, 0, 1});
  EXPECT_GT(Px(*img, 50, 35)[1], 200);  // above the centre: green
  EXPECT_GT(Px(*img, 50, 65)[0], 200);  // below: red
  EXPECT_EQ(Px(*img, 35, 50)[0], 0);    // the unturned quad's left end is empty now
  EXPECT_EQ(Px(*img, 35, 50)[1], 0);
}

TEST(Raster, QuadsSharingAnEdgeLeaveNoSeamAndDoNotOverlap) {
  UiDrawList list;
  Color half{1, 1, 1, 0.5f};
  // Meeting at x = 10.3, a fractional edge as a scaled 9-slice gives.
  list.quads.push_back({nullptr, {2.2f, 0}, {10.3f, 4}, {0, 0}, {1, 1}, half, 0});
  list.quads.push_back({nullptr, {10.3f, 0}, {18.7f, 4}, {0, 0}, {1, 1}, half, 0});
  BitmapPtr img = RasterizeUi(list, 20, 4, Color{0, 0, 0, 1});
  for (int x = 3; x < 18; ++x) EXPECT_NEAR(Px(*img, x, 1)[0], 128, 1) << x;
}

TEST(Raster, BlendsOverWithTheQuadColourTimesTheTexel) {
  BitmapPtr tex = TwoTone();
  UiDrawList list;
  list.quads.push_back({tex.get(), {0, 0}, {4, 2}, {0, 0}, {1, 1}, {1, 1, 1, 0.5f}, 0});
  BitmapPtr img = RasterizeUi(list, 4, 2, Color{0, 0, 1, 1});
  EXPECT_NEAR(Px(*img, 0, 0)[0], 128, 1);  // half red over blue
  EXPECT_NEAR(Px(*img, 0, 0)[2], 128, 1);
  EXPECT_NEAR(Px(*img, 3, 0)[1], 128, 1);  // half green on the right
  EXPECT_EQ(Px(*img, 3, 0)[3], 255);
}

}  // namespace
