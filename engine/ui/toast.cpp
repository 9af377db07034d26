/*
 * Queues short messages and draws the one on screen as a pill with centred text. Show and Update
 * move messages from queue_ to current_ and log each in shown_. Placement and Emit change neither,
 * and both size the pill with LayOut and place it with PlacePill, so for the same arguments they
 * agree on its resting rectangle. The times given to Show, Update and Emit must come from one
 * clock, since each is compared with the start kept in current_.
 */
#include "engine/ui/toast.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/text_layout.h"

namespace engine {

namespace {

constexpr float kEdgeGap = 56;  // reference pixels from the window's bottom or top edge
constexpr float kBandStep = 8;  // how finely the bands between are tried
constexpr float kButtonClearance = 6;
constexpr float kMaxTextWidth = 820;
constexpr Vec2 kPadding{34, 16};
constexpr float kPopTime = 0.28f, kFadeInTime = 0.12f, kFadeOutTime = 0.35f;
constexpr int kPillBitmap = 96;

// Runs from 0 at t = 0 to 1 at t = 1, but overshoots to about 1.1 near t = 0.58, which gives the
// pop its bounce.
float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

SpritePtr MakePill() {
  Painter p(kPillBitmap, kPillBitmap);
  float r = kPillBitmap * 0.5f - 1;
  Shape pill = Shape::RoundedRect({1, 1}, {kPillBitmap - 1.0f, kPillBitmap - 1.0f}, r);
  p.Fill(pill, Color{1, 1, 1, 0.16f});
  // Shrinking the second shape by 2.5 pixels leaves the faint white one showing as a rim.
  p.Fill(pill.Grown(-2.5f), Paint::Vertical(0, Color{0.20f, 0.21f, 0.26f, 0.94f}, kPillBitmap,
                                            Color{0.11f, 0.12f, 0.15f, 0.94f}));
  float edge = kPillBitmap * 0.5f;
  return MakeSprite("toast_pill", p.ToBitmap(), {edge, edge, edge, edge});
}

float Overlap(const Rect2& a, const Rect2& b) {
  // Both extents must be tested before multiplying: two negative ones would give a positive area.
  // Rectangles that only touch count as 0.
  float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 0 && h > 0 ? w * h : 0;
}

float Covered(const Rect2& pill, const std::vector<Rect2>& avoid) {
  Rect2 clear{pill.min - Vec2{kButtonClearance, kButtonClearance},
              pill.max + Vec2{kButtonClearance, kButtonClearance}};
  float sum = 0;
  for (const Rect2& r : avoid) sum += Overlap(clear, r);
  return sum;
}

struct PillLayout {
  TextLayout text;
  int px = 1;
  Vec2 textSize, pillSize;
};

PillLayout LayOut(const std::string& message, const CanvasMapping& map, Font& font) {
  PillLayout l;
  // Glyphs are laid out in window pixels and measured back in reference pixels: at scale 1.5 the
  // font is 39 pixels and lines wrap at 1230, then k turns the sizes back.
  l.px = std::max(1, static_cast<int>(std::lround(ToastDisplay::kFontSize * map.scale)));
  float k = 1 / map.scale;
  l.text = LayoutText(font, message, l.px, kMaxTextWidth * map.scale);
  l.textSize = {l.text.Width() * k, l.text.Height() * k};
  l.pillSize = l.textSize + kPadding * 2;
  // A width of at least twice the height keeps a straight stretch between the round ends, even for
  // a one-letter message.
  l.pillSize.x = std::max(l.pillSize.x, l.pillSize.y * 2);
  return l;
}

// The pill's centre: the bottom, the top, then the bands between from the
// bottom up, the first that covers no button; else the one covering least.
Vec2 PlacePill(Vec2 pillSize, const CanvasMapping& map, const std::vector<Rect2>& avoid) {
  const float half = pillSize.y * 0.5f;
  // On a 720 high canvas a pill 60 high gets low = -360 + 56 + 30 = -274 and high = 274.
  const float low = -map.canvasSize.y * 0.5f + kEdgeGap + half;
  const float high = map.canvasSize.y * 0.5f - kEdgeGap - half;
  std::vector<float> tries{low, high};
  for (float y = low + kBandStep; y < high; y += kBandStep) tries.push_back(y);
  Vec2 best{0, low};
  float bestCover = -1;
  for (float y : tries) {
    Rect2 pill{Vec2{0, y} - pillSize * 0.5f, Vec2{0, y} + pillSize * 0.5f};
    float cover = Covered(pill, avoid);
    if (cover == 0) return {0, y};
    // The strict comparison keeps the earlier try on a tie, so the bottom is preferred. A negative
    // bestCover means nothing has been measured yet.
    if (bestCover < 0 || cover < bestCover) {
      bestCover = cover;
      best = {0, y};
    }
  }
  return best;
}

}  // namespace

void ToastDisplay::Show(std::string text, double now, float seconds) {
  queue_.push_back({std::move(text), seconds});
  Update(now);
}

void ToastDisplay::Update(double now) {
  // A toast ends exactly its duration after it began and the next begins
  // then, however the frames fall.
  while (current_ && now >= current_->start + current_->seconds) {
    // Chaining from the end, not from now, absorbs long frames: with toasts of 3.5 and 2 seconds,
    // the first begun at 10, an update at 16 starts the second at 13.5 and a third at 15.5. The
    // second still enters shown_, though no frame drew it.
    double end = current_->start + current_->seconds;
    current_.reset();
    if (!queue_.empty()) {
      current_ = OnScreen{std::move(queue_.front().text), queue_.front().seconds, end};
      queue_.pop_front();
      shown_.push_back(current_->text);
    }
  }
  // After an idle spell there is no earlier end to chain from, so the toast starts now.
  if (!current_ && !queue_.empty()) {
    current_ = OnScreen{std::move(queue_.front().text), queue_.front().seconds, now};
    queue_.pop_front();
    shown_.push_back(current_->text);
  }
}

std::vector<std::string> ToastDisplay::TakeShown() {
  std::vector<std::string> out;
  out.swap(shown_);
  return out;
}

void ToastDisplay::Clear() {
  queue_.clear();
  current_.reset();
  shown_.clear();
}

std::optional<Rect2> ToastDisplay::Placement(const CanvasMapping& map, Font* font,
                                             const std::vector<Rect2>& avoid) const {
  if (!current_ || !font) return std::nullopt;
  PillLayout l = LayOut(current_->text, map, *font);
  Vec2 centre = PlacePill(l.pillSize, map, avoid);
  return Rect2{centre - l.pillSize * 0.5f, centre + l.pillSize * 0.5f};
}

void ToastDisplay::Emit(UiDrawList& list, const CanvasMapping& map, Font* font, double now,
                        const std::vector<Rect2>& avoid) const {
  if (!current_ || !font) return;
  float t = static_cast<float>(now - current_->start);
  const float duration = current_->seconds;
  if (t < 0 || t >= duration) return;
  // The smallest term wins: fade in, full, fade out. A toast shorter than 0.47 seconds never
  // reaches full alpha.
  float alpha = std::min({1.0f, t / kFadeInTime, (duration - t) / kFadeOutTime});
  float pop = 0.7f + 0.3f * OutBack(Clamp01(t / kPopTime));

  PillLayout l = LayOut(current_->text, map, *font);
  const TextLayout& layout = l.text;
  float k = 1 / map.scale;
  Vec2 textSize = l.textSize;
  Vec2 pillSize = l.pillSize;

  // Local space: origin at the pill's centre, scaled by the pop.
  Vec2 centre = PlacePill(pillSize, map, avoid);
  Affine2 m{pop, 0, 0, pop, centre.x, centre.y};

  if (!pill_) pill_ = MakePill();
  // A copy, because pixelsPerUnit depends on this message's height while pill_ is kept for later
  // toasts.
  Sprite pill = *pill_;
  // Borders of half the pill's height make its ends exact half circles.
  pill.pixelsPerUnit = (kPillBitmap * 0.5f) / (pillSize.y * 0.5f);
  Rect2 local{pillSize * -0.5f, pillSize * 0.5f};
  EmitSprite(list, map, m, pill, pill.bitmap.get(), local, Color{1, 1, 1, alpha});

  float top = textSize.y * 0.5f;
  EmitTextGlyphs(
      list, map, m, *font, layout, l.px, k,
      [&](int line) {
        float w = layout.lineWidths[static_cast<size_t>(line)] * k;
        // Each line is centred by its own width; y points up, so later baselines are subtracted
        // from the top.
        return Vec2{-w * 0.5f, top - (layout.ascender + layout.lineAdvance * line) * k};
      },
      Color{1, 1, 1, alpha});
}

}  // namespace engine
