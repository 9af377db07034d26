#include "scenes/ad_video_clip.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/painted_sprite.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace scenes {

namespace {

// The clip: a bottle on a table, a ball flies in and shatters it, the
// shards fall away and the title pops in. It loops over a longer video.
constexpr float kCycle = 4.5f;
constexpr float kBallFrom = 0.8f, kHit = 1.4f, kShardsFade = 2.9f, kShardsGone = 3.5f;
constexpr float kTitleAt = 2.1f;
constexpr int kShards = 12;
constexpr float kGravity = -1400;  // reference pixels per second squared
const Vec2 kBottleAt{0, 10};
const Vec2 kBottleSize{110, 280};
const Color kGlass{0.30f, 0.78f, 0.42f, 1};
const Color kGold{1, 0.86f, 0.30f, 1};

float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

SpritePtr Bottle() {
  return PaintSprite("ad_bottle", 110, 280, [](Painter& p) {
    Shape neck = Shape::RoundedRect({41, 6}, {69, 110}, 8);
    Shape shoulder = Shape::Polygon({{41, 96}, {69, 96}, {100, 150}, {10, 150}});
    Shape body = Shape::RoundedRect({10, 130}, {100, 276}, 18);
    Shape glass = neck.Union(shoulder).Union(body);
    p.Fill(glass.Moved({4, 4}), Color{0, 0, 0, 0.25f}, 4);
    p.Fill(glass, Paint::Vertical(0, Color{0.42f, 0.90f, 0.52f, 0.95f}, 280,
                                  Color{0.12f, 0.46f, 0.22f, 0.95f}));
    p.Fill(Shape::RoundedRect({38, 0}, {72, 16}, 5), Color{0.85f, 0.72f, 0.30f, 1});
    p.Fill(Shape::Capsule({28, 160}, {28, 252}, 6), Color{1, 1, 1, 0.55f});
    p.Fill(Shape::RoundedRect({18, 186}, {92, 236}, 6), Color{0.96f, 0.92f, 0.78f, 1});
  });
}

SpritePtr Shard(int i) {
  // Each shard a different sliver of the bottle's glass.
  float a = 0.25f + 0.1f * static_cast<float>(i % 4);
  return PaintSprite(("ad_shard" + std::to_string(i)).c_str(), 48, 48, [a](Painter& p) {
    Shape s = Shape::Polygon({{4, 44}, {24 + 14 * a, 2}, {44, 30 - 20 * a}, {30, 46}});
    p.Fill(s, Paint::Vertical(0, Color{0.55f, 0.95f, 0.62f, 0.95f}, 48, kGlass));
    p.Fill(Shape::Capsule({14, 36}, {26, 12}, 2), Color{1, 1, 1, 0.5f});
  });
}

SpritePtr Disc(const char* name, Color inner, Color outer, float soft) {
  return PaintSprite(name, 96, 96, [=](Painter& p) {
    p.Fill(Shape::Circle({48, 48}, 44), Paint::Radial({38, 36}, 52, inner, outer), soft);
  });
}

Object* Node(Runtime& rt, const char* name, Object* parent, const UIRect::Layout& layout) {
  Object* o = rt.CreateObject(name, parent);
  o->AddComponent<UIRect>(layout);
  return o;
}

// The game's clip: a bottle on a table, a ball flies in and shatters it, the
// shards fall away and the title pops in with the tagline.
class BottleClip : public AdVideoClip {
 public:
  void Build(Runtime& rt, Object* stage) override;
  void Animate(float played) override;

 private:
  struct Parts {
    Ref<UIRect> bottle, ball, flash, title, tagline;
    std::vector<Ref<UIRect>> shards;
    std::vector<Vec2> shardStart, shardVelocity;
    std::vector<float> shardSpin;
  };
  Parts parts_;
};

void BottleClip::Build(Runtime& rt, Object* stage) {
  // The video may show again: each showing builds the clip afresh.
  parts_ = {};
  Node(rt, "Table", stage, {.position = {0, -148}, .size = {560, 36}})
      ->AddComponent<Image>(PillSprite("ad_table", Color{0.55f, 0.33f, 0.17f, 1}, 36));
  Object* bottle = Node(rt, "Bottle", stage, {.position = kBottleAt, .size = kBottleSize});
  bottle->AddComponent<Image>(Bottle());
  parts_.bottle = bottle->GetComponent<UIRect>();

  uint32_t seed = 0x5ca7u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < kShards; ++i) {
    Object* s = Node(rt, "Shard", stage, {.size = {58, 58}});
    s->AddComponent<Image>(Shard(i));
    parts_.shards.push_back(s->GetComponent<UIRect>());
    Vec2 start{kBottleAt.x + (next() - 0.5f) * 80, kBottleAt.y + (next() - 0.5f) * 240};
    // The ball came from the left: the glass flies on to the right and up.
    float angle = -0.6f + next() * 2.4f;
    float speed = 380 + next() * 520;
    parts_.shardStart.push_back(start);
    parts_.shardVelocity.push_back({std::cos(angle) * speed, std::sin(angle) * speed + 200});
    parts_.shardSpin.push_back((next() - 0.5f) * 900);
  }
  Object* flash = Node(rt, "Flash", stage, {.position = kBottleAt, .size = {320, 320}});
  flash->AddComponent<Image>(Disc("ad_flash", Color{1, 1, 0.9f, 1}, Color{1, 0.9f, 0.5f, 0}, 6));
  parts_.flash = flash->GetComponent<UIRect>();
  Object* ball = Node(rt, "Ball", stage, {.size = {64, 64}});
  ball->AddComponent<Image>(
      Disc("ad_ball", Color{0.95f, 0.95f, 0.98f, 1}, Color{0.45f, 0.47f, 0.55f, 1}, 0));
  parts_.ball = ball->GetComponent<UIRect>();

  Object* title = Node(rt, "Title", stage, {.position = {0, 190}, .size = {800, 130}});
  auto* titleText = title->AddComponent<Text>("Skarnel", 104, kGold);
  titleText->outline = {true, Color{0.36f, 0.16f, 0.05f, 1}, 6};
  titleText->shadow.enabled = true;
  parts_.title = title->GetComponent<UIRect>();
  Object* tagline = Node(rt, "Tagline", stage, {.position = {0, -222}, .size = {800, 60}});
  auto* tag = tagline->AddComponent<Text>("Shatter every bottle!", 42, Color{1, 1, 1, 1});
  tag->shadow.enabled = true;
  parts_.tagline = tagline->GetComponent<UIRect>();
}

void BottleClip::Animate(float played) {
  Parts& p = parts_;
  const float t = std::fmod(played, kCycle);

  // The bottle stands, wobbling a little as the ball comes, until the hit.
  bool whole = t < kHit;
  p.bottle->GetObject()->SetActive(whole);
  float wobble = t > kBallFrom ? std::sin(t * 30) * 3 * Clamp01((t - kBallFrom) / 0.6f) : 0;
  p.bottle->GetTransform().SetLocalEulerAngles({0, 0, wobble});

  // The ball flies in from the left on a low arc.
  float u = (t - kBallFrom) / (kHit - kBallFrom);
  bool flying = u >= 0 && u < 1;
  p.ball->GetObject()->SetActive(flying);
  if (flying) {
    Vec2 from{-520, 80};
    Vec2 to{kBottleAt.x - 20, kBottleAt.y + 40};
    Vec2 at = from + (to - from) * u;
    at.y += std::sin(u * 3.14159f) * 90;
    p.ball->SetAnchoredPosition(at);
    p.ball->GetTransform().SetLocalScale({0.7f + 0.3f * u, 0.7f + 0.3f * u, 1});
  }

  // The shards fly and fall, turning, and fade out.
  float since = t - kHit;
  bool shattered = since >= 0 && t < kShardsGone;
  float fade = 1 - Clamp01((t - kShardsFade) / (kShardsGone - kShardsFade));
  for (size_t i = 0; i < p.shards.size(); ++i) {
    UIRect* s = p.shards[i].Get();
    s->GetObject()->SetActive(shattered);
    if (!shattered) continue;
    Vec2 v = p.shardVelocity[i];
    Vec2 at = p.shardStart[i] + v * since + Vec2{0, 0.5f * kGravity * since * since};
    s->SetAnchoredPosition(at);
    s->GetTransform().SetLocalEulerAngles({0, 0, p.shardSpin[i] * since});
    s->GetObject()->GetComponent<Image>()->SetAlpha(fade);
  }
  float f = since / 0.35f;
  bool flash = f >= 0 && f < 1;
  p.flash->GetObject()->SetActive(flash);
  if (flash) {
    float k = 0.3f + 1.3f * f;
    p.flash->GetTransform().SetLocalScale({k, k, 1});
    p.flash->GetObject()->GetComponent<Image>()->SetAlpha(0.9f * (1 - f));
  }

  // The title pops in after the glass, the tagline just after it.
  auto pop = [t](UIRect* r, float at) {
    float k = (t - at) / 0.45f;
    r->GetObject()->SetActive(k >= 0);
    float s = 0.5f + 0.5f * OutBack(Clamp01(k));
    r->GetTransform().SetLocalScale({s, s, 1});
  };
  pop(p.title.Get(), kTitleAt);
  pop(p.tagline.Get(), kTitleAt + 0.25f);
}

}  // namespace

std::unique_ptr<AdVideoClip> MakeAdVideoClip() { return std::make_unique<BottleClip>(); }

}  // namespace scenes
