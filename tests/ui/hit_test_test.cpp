// Which button takes a press, and when a press becomes a click: topmost in
// draw order, blocked by what covers it, press and release over the same
// interactable button, and the press still reaching the rest of the game.
#include "ui_fixture.h"

namespace ui_test {
namespace {

const Vec2 kCentre{640, 360};

TEST_F(UiTest, TheTopmostButtonUnderThePointerTakesThePress) {
  Button* below = MakeButton("Below", Box({0, 0}, {300, 200}));
  Button* above = MakeButton("Above", Box({50, 0}, {200, 100}));  // later sibling: drawn on top
  EXPECT_EQ(ui.ButtonAt(kCentre), above);
  EXPECT_EQ(ui.ButtonAt({520, 360}), below);  // only the lower one is there
  EXPECT_EQ(ui.ButtonAt({100, 100}), nullptr);

  // Children draw over their parents, and so are on top of them.
  Button* child = MakeButton("Child", Box({0, 0}, {50, 50}), below->GetObject());
  EXPECT_EQ(ui.ButtonAt({520, 360}), below);
  EXPECT_EQ(ui.ButtonAt({640, 360}),
            above);  // a later sibling of the parent is above the child too
  above->GetObject()->SetActive(false);
  EXPECT_EQ(ui.ButtonAt(kCentre), child);
}

TEST_F(UiTest, AHigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
  Object* popupRoot = rt.CreateObject("Popup");
  popupRoot->AddComponent<Canvas>(5);
  Button* popup = MakeButton("Popup", Box({0, 0}, {200, 200}), popupRoot);
  Object* lateRoot = rt.CreateObject("Late");
  lateRoot->AddComponent<Canvas>(0);
  MakeButton("Late", Box({0, 0}, {200, 200}), lateRoot);
  EXPECT_EQ(ui.ButtonAt(kCentre), popup);
}

// What covers a button decides whether it can be pressed: a raycast target on
// top blocks it (a popup's panel, a disabled button), anything else does not.
struct Cover {
  const char* name;
  int kind;  // 0 image, 1 image that is no raycast target, 2 label, 3 non-interactable button
  bool blocks;
};

class Covered : public UiTest, public testing::WithParamInterface<Cover> {};

TEST_P(Covered, BlocksTheButtonBeneathOnlyWhenItIsARaycastTarget) {
  Button* target = MakeButton("Target", Box({0, 0}, {200, 100}));
  const Cover& c = GetParam();
  Button* disabled = nullptr;
  if (c.kind == 0) MakeImage("panel", Box({0, 0}, {400, 400}));
  if (c.kind == 1) MakeImage("glow", Box({0, 0}, {400, 400}))->raycastTarget = false;
  if (c.kind == 2) MakeRect("label", Box({0, 0}, {400, 400}))->AddComponent<Text>("1250");
  if (c.kind == 3) {
    disabled = MakeButton("Disabled", Box({0, 0}, {400, 400}));
    disabled->interactable = false;
  }
  EXPECT_EQ(ui.ButtonAt(kCentre), c.blocks ? nullptr : target);
  Tap(kCentre);
  EXPECT_EQ(clicks, c.blocks ? "" : "Target;");
  if (disabled) {
    EXPECT_EQ(ui.ButtonAt(kCentre, /*includeNonInteractable=*/true), disabled);
  }
}

INSTANTIATE_TEST_SUITE_P(Hits, Covered,
                         testing::Values(Cover{"panel", 0, true}, Cover{"decoration", 1, false},
                                         Cover{"label", 2, false},
                                         Cover{"disabled_button", 3, true}),
                         [](const testing::TestParamInfo<Cover>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(UiTest, AClickIsAPressAndAReleaseOverTheSameButton) {
  MakeButton("A", Box({-200, 0}, {200, 100}));
  MakeButton("B", Box({200, 0}, {200, 100}));
  const Vec2 a{440, 360}, b{840, 360}, nowhere{640, 100};

  Tap(a);
  EXPECT_EQ(clicks, "A;");
  clicks.clear();

  // Press on A, release on B: nothing.
  Press(a);
  Frames();
  Move(b);
  Frames();
  Release(b);
  Frames();
  EXPECT_EQ(clicks, "");

  // Press outside, release on A: nothing.
  Press(nowhere);
  Frames();
  Release(a);
  Frames();
  EXPECT_EQ(clicks, "");

  // Off and back on before the release still clicks, once.
  Press(a);
  Frames();
  Move(nowhere);
  Frames();
  Move(a);
  Frames();
  Release(a);
  Frames(3);
  EXPECT_EQ(clicks, "A;");

  // Press and release in one frame count too.
  clicks.clear();
  Press(b);
  Release(b);
  Frames();
  EXPECT_EQ(clicks, "B;");
}

TEST_F(UiTest, AButtonThatStopsBeingInteractableDuringThePressDoesNotClick) {
  Button* buy = MakeButton("Buy", Box({0, 0}, {200, 100}));
  Press(kCentre);
  Frames();
  buy->interactable = false;
  Release(kCentre);
  Frames();
  EXPECT_EQ(clicks, "");
  buy->interactable = true;
  buy->GetObject()->SetActive(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, "");
}

TEST_F(UiTest, AHeldButtonKnowsItIsHeldWhileThePointerStaysOnIt) {
  Button* b = MakeButton("Play", Box({0, 0}, {200, 100}));
  Press(kCentre);
  Frames();
  EXPECT_TRUE(b->IsHeld());
  EXPECT_EQ(ui.PressedButton(), b);
  Move({100, 100});
  Frames();
  EXPECT_FALSE(b->IsHeld());
  Move(kCentre);
  Frames();
  EXPECT_TRUE(b->IsHeld());
  Release(kCentre);
  Frames();
  EXPECT_FALSE(b->IsHeld());
  EXPECT_EQ(ui.PressedButton(), nullptr);
}

// The sling reads the same press: the interface does not consume it.
class PressWatcher : public Behaviour {
 public:
  void Update() override {
    if (Runtime::Current()->InputNow().pointerDown) ++presses;
  }
  int presses = 0;
};

TEST_F(UiTest, ThePressOfAClickStillReachesTheGame) {
  MakeButton("Home", Box({0, 0}, {200, 100}));
  PressWatcher* watcher = rt.CreateObject("sling")->AddComponent<PressWatcher>();
  Tap(kCentre);
  EXPECT_EQ(clicks, "Home;");
  EXPECT_EQ(watcher->presses, 1);
}

TEST_F(UiTest, TurnedAndScaledButtonsAreHitWhereTheyAreDrawn) {
  Button* b = MakeButton("Turned", Box({0, 0}, {400, 40}));
  b->GetTransform().SetLocalEulerAngles({0, 0, 90});  // now 40 wide, 400 tall
  EXPECT_EQ(ui.ButtonAt({640, 200}), b);
  EXPECT_EQ(ui.ButtonAt({800, 360}), nullptr);
  b->GetTransform().SetLocalScale({0, 0, 1});  // popped down to nothing
  EXPECT_EQ(ui.ButtonAt(kCentre), nullptr);
}

TEST_F(UiTest, HitsFollowTheWindowScale) {
  Button* b = MakeButton("Corner", Box({60, -60}, {100, 100}, {0, 1}));
  SetWindow({1920, 1080});
  EXPECT_EQ(ui.ButtonAt({60, 60}), b);
  Tap({60, 60});  // Tap converts to window pixels at 1.5x
  EXPECT_EQ(clicks, "Corner;");
}

TEST_F(UiTest, ButtonsAreFoundByTheirHandlerAndArgument) {
  Button* theme0 = MakeButton("Theme", Box({-300, 0}, {100, 100}));
  Button* theme1 = MakeButton("Theme", Box({0, 0}, {100, 100}));
  theme0->Bind("OnThemeClick", "0", [] {});
  theme1->Bind("OnThemeClick", "1", [] {});
  EXPECT_EQ(ui.FindButtonByHandler("OnThemeClick", std::string("0")), theme0);
  EXPECT_EQ(ui.FindButtonByHandler("OnThemeClick", std::string("1")), theme1);
  EXPECT_EQ(ui.FindButtonByHandler("OnThemeClick", std::string("2")), nullptr);
  // Without an argument: the topmost of those bound to it.
  EXPECT_EQ(ui.FindButtonByHandler("OnThemeClick"), theme1);
  theme1->GetObject()->SetActive(false);
  EXPECT_EQ(ui.FindButtonByHandler("OnThemeClick"), theme0);
  EXPECT_EQ(ui.FindButtonByHandler("OnBackClick"), nullptr);
  EXPECT_EQ(ui.CenterInReference(*theme0->GetObject()->GetComponent<UIRect>()), (Vec2{340, 360}));
}

TEST_F(UiTest, AHandlerThatDestroysItsOwnButtonIsSafe) {
  Button* b = MakeButton("Claim", Box({0, 0}, {200, 100}));
  b->onClick = [this, b] {
    clicks += "claim;";
    rt.DestroyImmediate(b->GetObject());
  };
  Tap(kCentre);
  EXPECT_EQ(clicks, "claim;");
  EXPECT_EQ(ui.ButtonAt(kCentre), nullptr);
}

}  // namespace
}  // namespace ui_test
