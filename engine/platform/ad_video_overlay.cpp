/*
 * Draws the running video as a layer of UI objects and turns the frame's input into a request to
 * close it. Sync drives it all: a call with a video builds the layer if none stands and poses it
 * from the played time, and a call without one destroys it. Build must come before Animate and the
 * close test, since both read parts_. A close request is only returned; the layer stays until Sync
 * is called without a video.
 */
#include "engine/platform/ad_video_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/painted_sprite.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Above every canvas of the game; toasts still draw over it.
constexpr int kSortOrder = 10000;
const Color kGold{1, 0.86f, 0.30f, 1};

SpritePtr Backdrop() {
  return PaintSprite("ad_backdrop", 8, 128, [](Painter& p) {
    // The colour varies only from top to bottom, so 8 pixels of width are enough to stretch over
    // the screen. The rectangle overshoots the sprite by 1 on each side, which keeps its own edges
    // out of the picture.
    p.Fill(Shape::RoundedRect({-1, -1}, {9, 129}, 0),
           Paint::Vertical(0, Color{0.10f, 0.12f, 0.30f, 1}, 128, Color{0.25f, 0.08f, 0.28f, 1}));
  });
}

SpritePtr CloseIcon() {
  return PaintSprite("ad_close", 80, 80, [](Painter& p) {
    p.Fill(Shape::Circle({40, 40}, 38), Color{0, 0, 0, 0.55f});
    p.Fill(Shape::Ring({40, 40}, 33, 37), Color{1, 1, 1, 0.9f});
    p.Fill(Shape::Capsule({27, 27}, {53, 53}, 4.5f).Union(Shape::Capsule({53, 27}, {27, 53}, 4.5f)),
           Color{1, 1, 1, 1});
  });
}

Object* Node(Runtime& rt, const char* name, Object* parent, const UIRect::Layout& layout) {
  Object* o = rt.CreateObject(name, parent);
  o->AddComponent<UIRect>(layout);
  return o;
}

}  // namespace

struct AdVideoOverlay::Parts {
  Ref<Text> countdown;
  Ref<Image> progress;
  Ref<UIRect> close;
};

AdVideoOverlay::AdVideoOverlay(Runtime& runtime, std::unique_ptr<AdVideoClip> clip)
    : runtime_(runtime), clip_(std::move(clip)) {}

// Destroy may call into runtime_, a plain reference, so the Runtime must outlive a showing
// overlay.
AdVideoOverlay::~AdVideoOverlay() { Destroy(); }

bool AdVideoOverlay::Showing() const { return root_.Get() != nullptr; }
Object* AdVideoOverlay::Root() const { return root_.Get(); }

void AdVideoOverlay::Build() {
  Runtime& rt = runtime_;
  parts_ = std::make_unique<Parts>();
  Object* root = rt.CreateObject("AdVideoOverlay");
  // A scene load during the video must not take the layer with it.
  rt.DontDestroyOnLoad(root);
  root->AddComponent<Canvas>(kSortOrder);
  root->AddComponent<UIRect>(UIRect::Stretch());
  root_ = root;
  // The backdrop takes every press: nothing of the game beneath is hit.
  Node(rt, "Backdrop", root, UIRect::Stretch())->AddComponent<Image>(Backdrop());

  Object* stage = Node(rt, "Stage", root, {.position = {0, 10}, .size = kStageSize});
  if (clip_) clip_->Build(rt, stage);

  Object* badge = Node(rt, "Countdown", root,
                       {.anchorMin = {0, 1},
                        .anchorMax = {0, 1},
                        .pivot = {0, 1},
                        .position = {28, -28},
                        .size = {300, 60}});
  badge->AddComponent<Image>(PillSprite("ad_badge", Color{0, 0, 0, 0.55f}, 60));
  Object* label = Node(rt, "Label", badge, UIRect::Stretch(16, 0, 16, 0));
  auto* countdown = label->AddComponent<Text>("", 30, Color{1, 1, 1, 1});
  parts_->countdown = countdown;

  Object* close = Node(rt, "Close", root,
                       {.anchorMin = {1, 1},
                        .anchorMax = {1, 1},
                        .pivot = {1, 1},
                        .position = {-28, -24},
                        .size = {68, 68}});
  close->AddComponent<Image>(CloseIcon());
  parts_->close = close->GetComponent<UIRect>();

  Object* track = Node(rt, "Progress", root,
                       {.anchorMin = {0.5f, 0},
                        .anchorMax = {0.5f, 0},
                        .pivot = {0.5f, 0},
                        .position = {0, 30},
                        .size = {960, 14}});
  track->AddComponent<Image>(PillSprite("ad_track", Color{1, 1, 1, 0.22f}, 14));
  auto* fill = Node(rt, "Fill", track, UIRect::Stretch())
                   ->AddComponent<Image>(PillSprite("ad_fill", kGold, 14));
  // The fill keeps the full size of the track; Animate changes only fillAmount.
  fill->fillMethod = FillMethod::Horizontal;
  parts_->progress = fill;
}

// Also runs on frames where no layer stands, and then only repeats the resets. Clearing
// closePressed_ stops a press begun in one showing from closing the next.
void AdVideoOverlay::Destroy() {
  if (Object* root = root_.Get()) runtime_.DestroyImmediate(root);
  root_ = ObjectRef();
  parts_.reset();
  closePressed_ = false;
}

void AdVideoOverlay::Animate(float played, float length) {
  Parts& p = *parts_;
  if (clip_) clip_->Animate(played);

  // Rounds up to whole seconds: with length 30 and played 12.3, 17.7 remain and 18 is shown. The
  // small subtraction absorbs float error, so 4.00005 remaining shows 4, not 5.
  int left = static_cast<int>(std::ceil(std::max(0.0f, length - played) - 1e-4f));
  p.countdown->SetText(played >= length ? "Reward earned!" : "Reward in " + std::to_string(left));
  // A video of zero length shows a full bar instead of dividing by zero.
  p.progress->fillAmount = length > 0 ? Clamp01(played / length) : 1;
}

bool AdVideoOverlay::Sync(const std::optional<SimulatedAdNetwork::Playing>& video,
                          const InputState& input) {
  if (!video) {
    Destroy();
    return false;
  }
  if (!root_.Get()) Build();
  Animate(video->played, video->length);

  if (input.backDown) return true;
  Rect2 close = parts_->close->RectInWindow();
  auto inside = [&](Vec2 p) {
    return p.x >= close.min.x && p.x <= close.max.x && p.y >= close.min.y && p.y <= close.max.y;
  };
  // The press is handled before the release, so both arriving in one frame still make a click. A
  // press begun elsewhere and dragged onto the button does not count, nor does one that slides off
  // before release.
  if (input.pointerDown) closePressed_ = inside(input.pointer);
  if (input.pointerUp) {
    bool clicked = closePressed_ && inside(input.pointer);
    closePressed_ = false;
    return clicked;
  }
  return false;
}

}  // namespace engine
