// Anchored layout: where rects land for the anchor, pivot and size setups a
// screen uses, on windows of other shapes, nested, after a resize, and how
// the transform (tweens, world positions, rotation) and the rect agree.
#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

struct LayoutCase {
  const char* name;
  Vec2 window;
  UIRect::Layout layout;
  Rect2 expected;  // reference pixels, origin top left
};

const UIRect::Layout kCentred = Box({0, 0}, {200, 100});
const UIRect::Layout kTopLeft = Box({20, -30}, {300, 80}, {0, 1}, {0, 1});
const UIRect::Layout kBottomRight = Box({-100, 60}, {80, 40}, {1, 0});

const LayoutCase kLayouts[] = {
    {"centred", {1280, 720}, kCentred, {{540, 310}, {740, 410}}},
    {"offset_up_and_right", {1280, 720}, Box({100, 50}, {200, 100}), {{640, 260}, {840, 360}}},
    {"stretch_full", {1280, 720}, UIRect::Stretch(), {{0, 0}, {1280, 720}}},
    {"stretch_insets", {1280, 720}, UIRect::Stretch(10, 20, 30, 40), {{10, 40}, {1250, 700}}},
    {"top_left_corner", {1280, 720}, kTopLeft, {{20, 30}, {320, 110}}},
    {"bottom_right_corner", {1280, 720}, kBottomRight, {{1140, 640}, {1220, 680}}},
    {"pivot_on_right_edge",
     {1280, 720},
     Box({0, 0}, {200, 100}, {0.5f, 0.5f}, {1, 0.5f}),
     {{440, 310}, {640, 410}}},
    {"top_bar",
     {1280, 720},
     {.anchorMin = {0, 1},
      .anchorMax = {1, 1},
      .pivot = {0.5f, 1},
      .position = {0, -8},
      .size = {-16, 62}},
     {{8, 8}, {1272, 70}}},
    // A bigger window of the same shape: the same reference rects.
    {"top_left_1080p", {1920, 1080}, kTopLeft, {{20, 30}, {320, 110}}},
    // 4:3 keeps the 1280 width and grows the canvas to 960 tall.
    {"centred_4_3", {1024, 768}, kCentred, {{540, 430}, {740, 530}}},
    {"top_left_4_3", {1024, 768}, kTopLeft, {{20, 30}, {320, 110}}},
    {"bottom_right_4_3", {1024, 768}, kBottomRight, {{1140, 880}, {1220, 920}}},
    // A wide window: the canvas is 2560 wide and the right edge follows.
    {"bottom_right_wide", {2560, 720}, kBottomRight, {{2420, 640}, {2500, 680}}},
    {"stretch_wide", {2560, 720}, UIRect::Stretch(10, 20, 30, 40), {{10, 40}, {2530, 700}}},
};

void ExpectRect(const Rect2& actual, const Rect2& expected, const char* what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f) << what;
}

class Layouts : public UiTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, LandWhereTheAnchorsSay) {
  const LayoutCase& c = GetParam();
  SetWindow(c.window);
  UIRect* r = MakeRect("box", c.layout)->GetComponent<UIRect>();
  ExpectRect(r->RectInReference(), c.expected, "reference");
  float s = Canvas::Mapping().scale;
  ExpectRect(r->RectInWindow(), {c.expected.min * s, c.expected.max * s}, "window");
}

TEST_P(Layouts, FollowTheWindowWhenItChangesAfterwards) {
  const LayoutCase& c = GetParam();
  UIRect* r = MakeRect("box", c.layout)->GetComponent<UIRect>();
  Vec2 anchored = r->AnchoredPosition();
  SetWindow(c.window);
  ExpectRect(r->RectInReference(), c.expected, "after resize");
  EXPECT_EQ(r->AnchoredPosition(), anchored);
}

INSTANTIATE_TEST_SUITE_P(Rects, Layouts, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(UiTest, NestedRectsLayOutInTheirParent) {
  Object* parent = MakeRect("parent", kCentred);  // (540, 310) - (740, 410)
  UIRect* inset =
      MakeRect("inset", UIRect::Stretch(10, 10, 10, 10), parent)->GetComponent<UIRect>();
  UIRect* corner =
      MakeRect("corner", Box({-5, -5}, {20, 20}, {1, 1}, {1, 1}), parent)->GetComponent<UIRect>();
  UIRect* half = MakeRect("half",
                          {.anchorMin = {0, 0},
                           .anchorMax = {0.5f, 1},
                           .pivot = {0, 0},
                           .position = {0, 0},
                           .size = {0, 0}},
                          parent)
                     ->GetComponent<UIRect>();
  ExpectRect(inset->RectInReference(), {{550, 320}, {730, 400}}, "inset");
  ExpectRect(corner->RectInReference(), {{715, 315}, {735, 335}}, "corner");
  ExpectRect(half->RectInReference(), {{540, 310}, {640, 410}}, "half");

  // Scale on the parent scales what is drawn under it, about its pivot.
  parent->GetTransform().SetLocalScale({2, 2, 1});
  ExpectRect(inset->RectInReference(), {{460, 280}, {820, 440}}, "inset, parent scaled");

  // A parent that changes size carries its children's layout along.
  parent->GetComponent<UIRect>()->sizeDelta = {400, 100};
  parent->GetTransform().SetLocalScale({1, 1, 1});
  ui.SyncLayout();
  ExpectRect(corner->RectInReference(), {{815, 315}, {835, 335}}, "corner, parent wider");
}

TEST_F(UiTest, TransformWritesMoveTheRectAndKeepTheirOffsetThroughResizes) {
  UIRect* r = MakeRect("box", kBottomRight)->GetComponent<UIRect>();
  // What a move tween does: the local position moves, the rect follows.
  Vec3 p = r->GetTransform().LocalPosition();
  r->GetTransform().SetLocalPosition({p.x - 40, p.y + 10, p.z});
  EXPECT_EQ(r->AnchoredPosition(), (Vec2{-140, 70}));
  ExpectRect(r->RectInReference(), {{1100, 630}, {1180, 670}}, "moved");
  SetWindow({2560, 720});
  EXPECT_EQ(r->AnchoredPosition(), (Vec2{-140, 70}));
  ExpectRect(r->RectInReference(), {{2380, 630}, {2460, 670}}, "moved, then wider");
}

TEST_F(UiTest, WorldPositionsAreCanvasPositionsWithYUp) {
  Object* box = MakeRect("box", Box({100, 50}, {200, 100}));
  Object* corner = MakeRect("corner", kTopLeft);
  Vec3 a = box->GetTransform().Position(), b = corner->GetTransform().Position();
  EXPECT_NEAR(a.x, 100, 1e-3f);
  EXPECT_NEAR(a.y, 50, 1e-3f);
  // The pivot of the corner box, (20, 30) from the top left.
  EXPECT_NEAR(b.x, 20 - 640, 1e-3f);
  EXPECT_NEAR(b.y, 360 - 30, 1e-3f);
}

TEST_F(UiTest, TurningAParentSwingsItsChildrenRoundItsPivot) {
  // The wheel's pointer and its marker: the marker's direction from the
  // pivot turns with the pointer, counter-clockwise for positive z.
  Object* pointer = MakeRect("bottle", Box({0, 0}, {40, 200}));
  Object* marker = MakeRect("bottledp", Box({0, 100}, {10, 10}), pointer);
  pointer->GetTransform().SetLocalEulerAngles({0, 0, 90});
  Vec3 d = marker->GetTransform().Position() - pointer->GetTransform().Position();
  EXPECT_NEAR(d.x, -100, 1e-3f);
  EXPECT_NEAR(d.y, 0, 1e-3f);
  Rect2 r = marker->GetComponent<UIRect>()->RectInReference();
  EXPECT_NEAR(r.Center().x, 540, 1e-3f);
  EXPECT_NEAR(r.Center().y, 360, 1e-3f);
  // Turned a quarter, the 40 x 200 pointer covers 200 x 40 on screen.
  Rect2 p = pointer->GetComponent<UIRect>()->RectInReference();
  EXPECT_NEAR(p.Size().x, 200, 1e-3f);
  EXPECT_NEAR(p.Size().y, 40, 1e-3f);
}

TEST_F(UiTest, ARectUnderAPlainObjectAnchorsToItsOrigin) {
  Object* plain = rt.CreateObject("plain", canvas);
  plain->GetTransform().SetLocalPosition({100, 0, 0});
  UIRect* r = MakeRect("box", UIRect::Stretch(), plain)->GetComponent<UIRect>();
  // Stretched over an empty parent rect: no size, at the parent's origin.
  EXPECT_EQ(r->Size(), (Vec2{0, 0}));
  EXPECT_NEAR(r->RectInReference().min.x, 740, 1e-3f);
}

}  // namespace
}  // namespace ui_test
