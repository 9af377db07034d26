// Tweens as the game uses them, driven by a real runtime at 60 frames per
// second: from- and to-semantics around delays, loop modes, masked
// components, start order, the end of tweens with their objects, and the
// coordinate spaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_host.h"
#include "engine/tween/tween_system.h"

using namespace engine;

namespace {

// The tests drive tweens through whole frames and read the results back from transforms, callbacks
// and running counts. Each test gets a fresh fixture holding a runtime and a tween system built on
// it, then starts tweens through the static Tween calls. Run advances time in steps of kFrame, so
// durations turn into exact frame counts: 0.25 s is 15 frames. Landings are mostly compared
// exactly, while values on the way get a tolerance.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Tweens : public testing::Test {
 protected:
  // Whole frames of 1/60 s, as the headless app runs them.
  void Run(float seconds) {
    // Rounding rather than truncating keeps a product that falls a hair under a whole number from
    // losing a frame; 1.4 s must be 84 frames, not 83.
    for (long i = std::lround(seconds * 60); i > 0; --i) rt.Frame(kFrame);
  }
  Object* Make(const char* name, Vec3 localPosition = {}, Object* parent = nullptr) {
    // The position is set after parenting and is local, so under a moved parent the object's world
    // position differs from the argument.
    Object* o = rt.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(localPosition);
    return o;
  }
  RuntimeHost rt;
  // Must stay declared after rt: it is constructed from that runtime, and members are destroyed in
  // reverse order, so it goes first.
  TweenSystem tweens{rt};
};

TEST_F(Tweens, DefaultsAreOneSecondOutExpoNoLoopWorld) {
  TweenOptions o;
  TweenDesc d;
  // Both structs are held to the same defaults, so a change to one alone fails here.
  for (auto [time, delay, ease, loop, isLocal] :
       {std::tuple{o.time, o.delay, o.ease, o.loop, o.isLocal},
        std::tuple{d.time, d.delay, d.ease, d.loop, d.isLocal}}) {
    EXPECT_EQ(time, 1.0f);
    EXPECT_EQ(delay, 0.0f);
    EXPECT_EQ(ease, Ease::OutExpo);
    EXPECT_EQ(loop, LoopMode::None);
    EXPECT_FALSE(isLocal);
  }

  // The same defaults at work: world coordinates under a moved, scaled parent.
  Object* parent = Make("parent", {10, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  Object* child = Make("child", {}, parent);
  Tween::MoveTo(child, Vec3{4, 0, 0});
  Run(0.5f);
  // The child starts at world x 10 and OutExpo is at 0.96875 halfway, which gives 10 - 6 * 0.96875
  // = 4.1875. Reading the target as local would head for 10 + 2 * 4 = 18 instead.
  ExpectNear(child->GetTransform().Position(), {10 + (4 - 10) * 0.96875f, 0, 0});
  Run(0.5f);
  ExpectNear(child->GetTransform().Position(), {4, 0, 0}, 1e-5f);
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(Tweens, FromTweenShowsItsStartAtOnceAndReturnsAfterItsDelay) {
  Object* panel = Make("panel", {20, 30, 40});
  panel->GetTransform().SetLocalScale({1, 2, 3});
  // Only x is named, so y and z must stay at 30 and 40 throughout. The differing delays let one
  // tween be seen moving while the other still holds its start.
  Tween::MoveFrom(panel, {.x = -500}, {.delay = 1.5f, .ease = Ease::OutBack, .isLocal = true});
  Tween::ScaleFrom(panel, {.x = 0}, {.delay = 1.7f, .ease = Ease::OutBack});

  // Before any frame has run.
  EXPECT_EQ(panel->GetTransform().LocalPosition(), Vec3(-500, 30, 40));
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3(0, 2, 3));
  Run(1.4f);
  EXPECT_EQ(panel->GetTransform().LocalPosition(), Vec3(-500, 30, 40));
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3(0, 2, 3));
  // 84 + 15 frames make 1.65 s, between the two delays of 1.5 s and 1.7 s.
  Run(0.25f);  // the move is under way, the scale still waits
  EXPECT_GT(panel->GetTransform().LocalPosition().x, -500.0f);
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3(0, 2, 3));
  // This reaches 2.75 s, past both ends at 2.5 s and 2.7 s, so both properties must be back
  // exactly.
  Run(1.1f);
  EXPECT_EQ(panel->GetTransform().LocalPosition(), Vec3(20, 30, 40));
  EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3(1, 2, 3));
}

TEST_F(Tweens, ToTweenWaitsForItsDelayAndStartsFromWhereTheObjectIsThen) {
  Object* o = Make("o");
  Tween::ScaleTo(o, {.x = 3}, {.delay = 0.5f, .ease = Ease::Linear});
  Run(0.25f);
  EXPECT_EQ(o->GetTransform().LocalScale(), Vec3(1, 1, 1));
  o->GetTransform().SetLocalScale({2, 1, 1});  // someone else changes it meanwhile
  Run(0.25f);
  ExpectNear(o->GetTransform().LocalScale(), {2, 1, 1});
  Run(0.5f);
  // Halfway from 2 to 3 is 2.5. A start value taken when the tween was created would give 2,
  // halfway from 1 to 3.
  ExpectNear(o->GetTransform().LocalScale(), {2.5f, 1, 1});
  Run(0.5f);
  EXPECT_EQ(o->GetTransform().LocalScale(), Vec3(3, 1, 1));
}

TEST_F(Tweens, PingPongRunsOneLegPerTimeThereAndBackForEver) {
  Object* jumper = Make("jumper", {4, 1, 6});
  Tween::MoveTo(jumper, {.y = 3}, {.ease = Ease::OutSine, .loop = LoopMode::PingPong});
  const float ends[] = {3, 1, 3, 1};
  for (float end : ends) {
    Run(0.5f);
    float y = jumper->GetTransform().Position().y;
    // At the middle of the first leg y is 1 + 2 * sin(45°), about 2.41. The bounds only require
    // being well off both ends, so the shape of the return leg is left open.
    EXPECT_GT(y, 1.01f);
    EXPECT_LT(y, 2.99f);
    Run(0.5f);
    ExpectNear(jumper->GetTransform().Position(), {4, end, 6});
  }
  // Four legs have finished, yet the tween still counts as running because a ping-pong has no end
  // of its own.
  EXPECT_EQ(Tween::RunningCount(), 1u);
}

// Swings its object as a pendulum does: from +reach to -reach degrees about z.
class Swing : public Behaviour {
 public:
  explicit Swing(float reach) : reach_(reach) {}
  void Start() override {
    // The angle must be set before the tween starts, because a to-tween takes its start from where
    // the object stands.
    GetTransform().SetLocalEulerAngles({0, 0, reach_});
    Tween::RotateTo(GetObject(), {.z = -reach_},
                    {.ease = Ease::InOutSine, .loop = LoopMode::PingPong});
  }

 private:
  float reach_;
};

// The z angle from the object's right axis, in (-180, 180].
float ZAngle(const Transform& t) {
  // Measuring the turned axis avoids Euler readback, where -10 may appear as 350. It gives the
  // angle only for turns purely about z, as here.
  Vec3 right = t.Right();
  return std::atan2(right.y, right.x) * kRad2Deg;
}

TEST_F(Tweens, RotateToSwingsThroughZeroRatherThanRoundTheBack) {
  // Parentless (the angles as written) and under a moved parent (world
  // angles, read back in 0..360: -10 reads as 350 and must still swing
  // through 0).
  for (bool underParent : {false, true}) {
    for (float reach : {10.0f, -10.0f}) {
      SCOPED_TRACE(std::string(underParent ? "under a parent" : "parentless") + " from " +
                   std::to_string(reach));
      // Swings never finish, so the one from the previous pass has to be cancelled.
      Tween::CancelAll();
      Object* parent = underParent ? Make("frame", {0, 5, 0}) : nullptr;
      Object* bob = Make("bob", {}, parent);
      bob->AddComponent<Swing>(reach);
      rt.Frame(kFrame);  // Start runs and the swing stands at its start
      EXPECT_NEAR(ZAngle(bob->GetTransform()), reach, 1e-3f);
      std::vector<float> z;
      for (int i = 0; i < 120; ++i) {
        rt.Frame(kFrame);
        z.push_back(ZAngle(bob->GetTransform()));
      }
      // The frame that ran Start is not recorded, so z[i] is the angle i + 1 frames into the
      // swing: z[29] is half a second in, z[59] the end of the first leg and z[119] the return.
      EXPECT_NEAR(z[29], 0, 1e-2f);
      EXPECT_NEAR(z[59], -reach, 1e-2f);
      EXPECT_NEAR(z[89], 0, 1e-2f);
      EXPECT_NEAR(z[119], reach, 1e-2f);
      auto [lo, hi] = std::minmax_element(z.begin(), z.end());
      // The end checks alone could pass for a swing the long way round. Bounding every sample
      // rules that out, since such a path would pass near 180.
      EXPECT_GE(*lo, -10.01f);
      EXPECT_LE(*hi, 10.01f);
    }
  }
}

TEST_F(Tweens, LoopRestartsFromTheStartValueEachTime) {
  Object* o = Make("o");
  Tween::MoveTo(o, {.x = 1}, {.ease = Ease::Linear, .loop = LoopMode::Loop});
  // The first number is how long to run further, not the total time. The totals are 0.25, 1.25 and
  // 2.5 s, which put x at 0.25, 0.25 and 0.5 within the current pass.
  const std::pair<float, float> samples[] = {{0.25f, 0.25f}, {1.0f, 0.25f}, {1.25f, 0.5f}};
  for (auto [step, x] : samples) {
    Run(step);
    EXPECT_NEAR(o->GetTransform().Position().x, x, 1e-3f);
  }
  EXPECT_EQ(Tween::RunningCount(), 1u);
}

TEST_F(Tweens, ComponentsATweenDoesNotNameKeepTheirValue) {
  Object* marker = Make("marker", {1, 2, 3});
  Tween::ScaleTo(marker, {.x = 0.15f, .y = 0.15f},
                 {.time = 0.5f, .ease = Ease::OutQuart, .isLocal = true});
  // Two moves on different axes of one object both arrive.
  Tween::MoveTo(marker, {.x = 5});
  Tween::MoveTo(marker, {.y = 7}, {.time = 0.5f});
  Run(0.25f);
  // z goes from 1 to 4 while x and y are being tweened. A tween writing back the whole vector it
  // captured would undo this.
  marker->GetTransform().SetLocalScale(marker->GetTransform().LocalScale() + Vec3{0, 0, 3});
  Run(1);
  EXPECT_EQ(marker->GetTransform().LocalScale(), Vec3(0.15f, 0.15f, 4));
  EXPECT_EQ(marker->GetTransform().Position(), Vec3(5, 7, 3));
}

TEST_F(Tweens, TheTweenStartedLastWinsAContestedProperty) {
  // Both signs are tried so that the result cannot come from favouring the larger or the smaller
  // value.
  for (float last : {-10.0f, 10.0f}) {
    Object* o = Make("o");
    Tween::MoveTo(o, {.x = -last}, {.ease = Ease::Linear});
    Tween::MoveTo(o, {.x = last}, {.ease = Ease::Linear});
    Run(0.5f);
    // The product is positive only when x is on the same side as the later target, for example -5
    // * -10 = 50.
    EXPECT_GT(o->GetTransform().Position().x * last, 0.0f) << last;
    Run(0.5f);
    EXPECT_EQ(o->GetTransform().Position().x, last);
  }
  // A later tween that ends first leaves the property to the earlier one.
  Object* o = Make("o");
  Tween::MoveTo(o, {.x = 10}, {.time = 2});
  Tween::MoveTo(o, {.x = -10}, {.time = 1});
  Run(1);
  // Both tweens write x on this frame. The later one lands on -10, and from the next frame on only
  // the earlier one is left to write.
  EXPECT_EQ(o->GetTransform().Position().x, -10.0f);
  Run(1);
  EXPECT_EQ(o->GetTransform().Position().x, 10.0f);
}

TEST_F(Tweens, DeactivationEndsAnObjectsTweensForGood) {
  // The third case switches the object off and on with no frame between, so noticing it cannot
  // depend on looking at the active state once per frame.
  enum How { Self, Parent, OffAndOnBetweenFrames };
  for (How how : {Self, Parent, OffAndOnBetweenFrames}) {
    SCOPED_TRACE(how);
    Object* parent = Make("parent");
    Object* o = Make("o", {}, parent);
    int calls = 0;
    Tween::MoveTo(o, {.x = 10});
    Tween::Value(o, 0, 1, [&](float) { ++calls; });
    Run(0.25f);
    Object* switched = how == Parent ? parent : o;
    switched->SetActive(false);
    if (how == OffAndOnBetweenFrames) switched->SetActive(true);
    EXPECT_EQ(Tween::RunningCount(o), 0u);
    // Hidden halfway, it stands where the move would have ended.
    EXPECT_EQ(o->GetTransform().Position().x, 10.0f);
    // The count is taken after the deactivation, so a last callback made while switching off would
    // be allowed, but none afterwards.
    const int before = calls;
    Run(0.25f);
    switched->SetActive(true);
    Run(1);
    EXPECT_EQ(o->GetTransform().Position().x, 10.0f);
    EXPECT_EQ(calls, before);
  }
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

// An entrance cut short by hiding its page leaves every piece at rest, so
// the next showing's from-tweens start from the rest pose and not from
// wherever the last one stopped.
TEST_F(Tweens, HidingMidEntranceLeavesEachPieceAtRest) {
  Object* page = Make("page");
  Object* title = Make("title", {0, 300, 0}, page);
  Object* pulse = Make("pulse", {}, page);
  Object* late = Make("late", {}, page);
  Object* punched = Make("punched", {}, page);
  Tween::MoveFrom(title, {.y = 0}, {.time = 1, .isLocal = true});
  Tween::ScaleTo(pulse, {.x = 0.75f}, {.time = 1, .loop = LoopMode::PingPong});
  Tween::ScaleFrom(late, {.x = 0}, {.delay = 2});
  Tween::PunchScale(punched, {.x = 1.25f}, {.time = 2});
  // At 1.5 s the title has arrived, the pulse is halfway back, the late piece is still held at 0
  // by its delay, and the punch has half a second to go.
  Run(1.5f);
  EXPECT_NE(pulse->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(late->GetTransform().LocalScale().x, 0.0f);
  page->SetActive(false);
  EXPECT_EQ(title->GetTransform().LocalPosition(), Vec3(0, 300, 0));
  // The rest of a ping-pong is the scale it started from, not its 0.75 target. A from-tween rests
  // on the value it was returning to, even if its delay never ran out.
  EXPECT_EQ(pulse->GetTransform().LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(late->GetTransform().LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(punched->GetTransform().LocalScale(), Vec3(1, 1, 1));
  // Shown again, a new entrance starts from that rest.
  page->SetActive(true);
  Tween::MoveFrom(title, {.y = 0}, {.time = 1, .isLocal = true});
  Run(1);
  EXPECT_EQ(title->GetTransform().LocalPosition(), Vec3(0, 300, 0));
}

TEST_F(Tweens, ATweenStartedOnAnInactiveObjectDoesNothing) {
  Object* parent = Make("parent");
  Object* o = Make("o", {1, 2, 3}, parent);
  parent->SetActive(false);
  // A from-tween normally writes its start value at once, so the unchanged position below shows
  // that a refused tween touches nothing.
  EXPECT_FALSE(Tween::MoveFrom(o, {.x = -500}).Valid());
  EXPECT_FALSE(Tween::ScaleTo(o, {.x = 0}).Valid());
  EXPECT_EQ(o->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  // Activating the parent afterwards checks that the refused tweens were not kept back to start
  // later.
  parent->SetActive(true);
  Run(1);
  EXPECT_EQ(o->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(o->GetTransform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(Tweens, ADestroyedObjectsTweensAreDroppedSafely) {
  Object* popup = Make("popup");
  int calls = 0;
  Tween::Value(popup, 1, 0, [&](float) { ++calls; });
  Tween::MoveTo(popup, {.x = 10});
  Run(0.25f);
  rt.Destroy(popup);  // at the end of the frame
  rt.Frame(kFrame);
  EXPECT_EQ(Tween::RunningCount(), 0u);
  // Taken once the object is gone, so the check at the end catches any callback made after that.
  const int afterDestroy = calls;

  // The next object in the freed slot is not the old one's heir.
  Object* old = Make("old");
  Tween::MoveTo(old, {.x = 10});
  // The index is copied first because old must not be read once it has been destroyed.
  const uint32_t slot = old->Id().index;
  rt.DestroyImmediate(old);
  Object* heir = Make("heir");
  // An assertion that stops the test: unless the slot is really reused, the checks below would say
  // nothing about mistaken identity.
  ASSERT_EQ(heir->Id().index, slot);
  Run(1);
  EXPECT_EQ(heir->GetTransform().Position(), Vec3(0, 0, 0));
  EXPECT_EQ(calls, afterDestroy);
}

TEST_F(Tweens, LocalAndWorldCoordinatesUnderAMovedScaledTurnedParent) {
  for (bool isLocal : {false, true}) {
    SCOPED_TRACE(isLocal ? "local" : "world");
    Object* parent = Make("parent", {10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    Object* child = Make("child", {1, 0, 0}, parent);
    Tween::MoveTo(child, Vec3{5, 5, 5}, {.isLocal = isLocal});
    Tween::RotateTo(child, {.y = 30}, {.isLocal = isLocal});
    Run(0.5f);
    // Moving the parent halfway separates the two spaces: a world tween must still arrive at world
    // (5, 5, 5), while a local one rides along and ends at local (5, 5, 5).
    parent->GetTransform().SetLocalPosition({10, 0, -4});  // the parent moves on
    Run(0.5f);
    const Transform& t = child->GetTransform();
    if (isLocal) {
      EXPECT_EQ(t.LocalPosition(), Vec3(5, 5, 5));
      EXPECT_LT(Angle(t.LocalRotation(), Quat::Euler(0, 30, 0)), 1e-2f);
    } else {
      // The world position is computed through the parent's turn and scale, so it is compared with
      // a tolerance, unlike the local one above.
      ExpectNear(t.Position(), {5, 5, 5}, 1e-4f);
      EXPECT_LT(Angle(t.Rotation(), Quat::Euler(0, 30, 0)), 1e-2f);
    }
  }
}

TEST_F(Tweens, WorldRotateToUnderAParentTurnsPastTheXPole) {
  Object* parent = Make("parent", {0, 1, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 40, 0});
  Object* child = Make("flap", {}, parent);
  // This sets world angles, so under a parent turned by 40 the child's local y turn is 25 - 40 =
  // -15.
  child->GetTransform().SetEulerAngles({0, 25, 0});
  Tween::RotateTo(child, {.x = 150}, {.time = 1});
  Run(1);
  // One orientation can be written as several sets of Euler angles, so the angle between the
  // rotations is compared instead of x, y and z.
  EXPECT_LT(Angle(child->GetTransform().Rotation(), Quat::Euler(150, 25, 0)), 1e-2f);
}

TEST_F(Tweens, ValueTweenCallsBackEveryStepAndEndsExactlyOnItsValue) {
  Object* popup = Make("popup");
  std::vector<std::pair<uint64_t, float>> steps;  // frame, value
  Tween::Value(popup, 1, 0, [&](float v) { steps.emplace_back(rt.Time().frameCount, v); },
               {.delay = 0.25f});
  Run(2);
  // Stops here when nothing was recorded, since front() and back() on an empty vector are
  // undefined.
  ASSERT_FALSE(steps.empty());
  // The delay is 15 frames and the tween 60, so calls fall on frames 15 to 75 with both ends
  // included: 61 in all. Running to frame 120 also shows that none follow.
  EXPECT_EQ(steps.front().first, 15u);  // not during the delay
  EXPECT_NEAR(steps.front().second, 1.0f, 1e-4f);
  EXPECT_EQ(steps.back().first, 75u);  // one second later
  EXPECT_EQ(steps.back().second, 0.0f);
  EXPECT_EQ(steps.size(), 61u);  // one call per frame between
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i].second, steps[i - 1].second);
}

TEST_F(Tweens, PunchScaleShakesAndSettlesOnItsStartScale) {
  Object* label = Make("label");
  label->GetTransform().SetLocalScale({2, 2, 2});
  Tween::PunchScale(label, {.x = 1.25f, .y = 1.25f}, {.time = 2});
  float widest = 0;
  // The tween lasts 120 frames. Stopping one short leaves the landing frame to run alone below,
  // where the scale must be exactly the start again.
  for (int i = 0; i < 119; ++i) {
    rt.Frame(kFrame);
    Vec3 s = label->GetTransform().LocalScale();
    widest = std::max(widest, std::fabs(s.x - 2));
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.z, 2.0f);
  }
  EXPECT_GT(widest, 0.5f);
  rt.Frame(kFrame);
  EXPECT_EQ(label->GetTransform().LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(Tweens, CancelEndsTweensWhereTheyStand) {
  Object* a = Make("a");
  Object* b = Make("b");
  TweenId moveA = Tween::MoveTo(a, {.x = 10});
  TweenId scaleA = Tween::ScaleTo(a, {.x = 3});
  Tween::MoveTo(b, {.x = 10});
  Tween::ScaleTo(b, {.x = 3});
  Run(0.25f);
  Tween::Cancel(moveA);
  EXPECT_FALSE(Tween::IsRunning(moveA));
  EXPECT_TRUE(Tween::IsRunning(scaleA));
  // Read after the cancel, so this is wherever the move had got to. Unlike deactivation,
  // cancelling does not carry the object on to its end.
  const float ax = a->GetTransform().Position().x;
  // Wrapping the object in an ObjectRef selects the form that cancels everything running on it,
  // not a single tween by id.
  Tween::Cancel(ObjectRef(b));
  EXPECT_EQ(Tween::RunningCount(b), 0u);
  const Vec3 bScale = b->GetTransform().LocalScale();
  Run(0.25f);
  EXPECT_EQ(a->GetTransform().Position().x, ax);
  EXPECT_EQ(b->GetTransform().LocalScale(), bScale);
  // Only the scale of a is left, so neither cancel reached further than it was asked to.
  EXPECT_EQ(Tween::RunningCount(), 1u);
  Tween::CancelAll();
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(Tweens, BadInputIsReportedAndDoesNoHarm) {
  // Empties the captured log first, so that the two lines counted below can only come from this
  // test.
  Log::TakeCaptured();
  EXPECT_FALSE(Tween::MoveTo(nullptr, {.x = 1}).Valid());
  Object* o = Make("o");
  TweenId instant = Tween::ScaleTo(o, {.x = 2}, {.time = -1});
  auto lines = Log::TakeCaptured();
  // Has to stop the test on a mismatch, because the lines are indexed right after.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("MoveTo: no target object"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("ScaleTo on 'o': time -1"), std::string::npos) << lines[1];
  rt.Frame(kFrame);  // a tween of no length lands at once
  EXPECT_FALSE(Tween::IsRunning(instant));
  EXPECT_EQ(o->GetTransform().LocalScale(), Vec3(2, 1, 1));
}

}  // namespace
