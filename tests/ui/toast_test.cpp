// Toasts: one at a time for the long duration in game time, the rest
// queued, held while the app is paused, drawn at the bottom centre.
#include <cmath>

#include "content/fonts/fonts.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Drives the toast queue through whole runtime frames and reads it back in two ways: the text and
// waiting count held by ui.Toasts(), and the quads of a built draw list. Current() turns a null
// pointer into an empty string, so the tests compare with "" when no toast is up.
class Toasts : public UiTest {
 protected:
  // Rounds to whole frames of 1/60 s, so a product just under a whole number loses no frame to
  // truncation: 3.4 s gives 204.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
  std::string Current() {
    const std::string* t = ui.Toasts().Current();
    return t ? *t : "";
  }
};

TEST_F(Toasts, EachShowsForTheLongDurationThenTheNextComesOn) {
  ui.ShowToast("Try Again After some time!");
  ui.ShowToast("RV:3 : no fill");
  EXPECT_EQ(Current(), "Try Again After some time!");
  EXPECT_EQ(ui.Toasts().Waiting(), 1u);
  Seconds(3.4f);
  EXPECT_EQ(Current(), "Try Again After some time!");
  // 3.6 s in total, just past the first toast's end.
  Seconds(0.2f);
  EXPECT_EQ(Current(), "RV:3 : no fill");
  Seconds(3.5f);
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(ui.Toasts().TakeShown(),
            (std::vector<std::string>{"Try Again After some time!", "RV:3 : no fill"}));
  // The first call emptied the record.
  EXPECT_TRUE(ui.Toasts().TakeShown().empty());
}

TEST_F(Toasts, APausedAppHoldsItsToast) {
  ui.ShowToast("Link copied");
  Seconds(1);
  rt.SetPaused(true);
  // Frames still run while paused; if they counted, 6 s would have ended the toast.
  Seconds(5);
  rt.SetPaused(false);
  EXPECT_EQ(Current(), "Link copied");
  Seconds(2.6f);
  EXPECT_EQ(Current(), "");
}

TEST_F(Toasts, TheToastIsDrawnOverEverythingAtTheBottomCentre) {
  Text::SetDefaultFont(content::fonts::ComfortaaBold());
  MakeImage("panel", UIRect::Stretch());
  ui.ShowToast("Try Again After some time!");
  Seconds(0.5f);  // popped in
  UiDrawList list;
  ui.BuildDrawList(list, {1280, 720});
  ASSERT_GT(list.quads.size(), 10u);
  EXPECT_EQ(list.quads[0].min, (Vec2{0, 0}));  // the panel first, underneath
  // Starts inside out, so the first quad replaces both corners.
  Rect2 toast{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (size_t i = 1; i < list.quads.size(); ++i) {
    toast.min = {std::min(toast.min.x, list.quads[i].min.x),
                 std::min(toast.min.y, list.quads[i].min.y)};
    toast.max = {std::max(toast.max.x, list.quads[i].max.x),
                 std::max(toast.max.y, list.quads[i].max.y)};
  }
  EXPECT_NEAR(toast.Center().x, 640, 1);
  EXPECT_GT(toast.min.y, 560);
  EXPECT_LT(toast.max.y, 700);
  EXPECT_GT(toast.Size().x, 300);
  // 3.6 s after the toast was shown, the reused list must hold the panel alone.
  Seconds(3.1f);
  ui.BuildDrawList(list, {1280, 720});
  EXPECT_EQ(list.quads.size(), 1u);
}

}  // namespace
}  // namespace ui_test
