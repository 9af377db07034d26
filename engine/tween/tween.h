// Tweens: an object's position, scale or rotation (or a plain value handed
// to a callback) animated over game time with an easing curve.
//
//   Tween::ScaleTo(marker, {.x = 0.15f, .y = 0.15f},
//                  {.time = 0.5f, .ease = Ease::OutQuart, .isLocal = true});
//   Tween::MoveFrom(panel, {.x = -500}, {.delay = 1.5f, .ease = Ease::OutBack, .isLocal = true});
//   Tween::Value(popup, 1, 0, [this](float v) { OnAlphaUpdate(v); }, {.delay = 0.25f});
//
// The rules the game relies on:
// - Defaults: 1 s, no delay, Ease::OutExpo, LoopMode::None, world coordinates.
// - A from-tween (MoveFrom, ScaleFrom) puts the object at the given value at
//   once, when it is started and before its delay, and animates it back to
//   the value the object had then.
// - A to-tween (MoveTo, ScaleTo, RotateTo, PunchScale) leaves the object
//   alone until its delay has passed and takes its start value then.
// - Components a tween does not name keep whatever value they have, so two
//   tweens on x and on y of one object both work.
// - Tweens never cancel one another. They advance in start order each frame,
//   so the one started last wins a property that two of them animate.
// - Every tween of an object ends when the object stops being active in the
//   hierarchy or is destroyed; reactivating it does not bring them back. A
//   tween ended by hiding its object leaves the object where the tween
//   would have ended (a loop or a punch where it began), so a page left
//   halfway through its entrance is at rest when it is next shown and its
//   entrance starts from there. A tween started on an inactive object does
//   nothing.
// - A tween that does not loop ends exactly on its end value. Ping-pong runs
//   one leg per `time`, there and back, for ever; loop restarts from the
//   start value each `time`. The delay comes once, before the first leg.
// - Scale is always the local scale (a "world scale" is not well defined
//   under rotated parents); isLocal chooses the space of moves and rotations.
// - RotateTo interpolates Euler angles in degrees, each named angle along the
//   shorter way round: z from 10 to -10 swings through 0, not through 180.
// - PunchScale adds amount x the Punch curve to the start scale, whatever
//   `ease` says, and ends exactly on the start scale.
//
// Tweens are run by the TweenSystem of the process (tween_system.h); these
// functions reach it through TweenSystem::Current().
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace engine {

enum class TweenKind { MoveTo, MoveFrom, ScaleTo, ScaleFrom, RotateTo, PunchScale, Value };
enum class LoopMode { None, Loop, PingPong };

const char* TweenKindName(TweenKind kind);

// Which of x, y, z a tween names.
enum AxisMask : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisAll = 7 };

// Some of x, y and z: {.x = 0.15f, .y = 0.15f} leaves z as it is.
struct Axes {
  std::optional<float> x{}, y{}, z{};
  static Axes All(Vec3 v) { return {v.x, v.y, v.z}; }
  uint8_t Mask() const;
  Vec3 Values() const;  // unnamed components read 0
};

inline constexpr float kDefaultTweenTime = 1.0f;
inline constexpr Ease kDefaultEase = Ease::OutExpo;

// The options of a tween, in the order the game's tables list them.
struct TweenOptions {
  float time = kDefaultTweenTime;  // seconds per leg
  float delay = 0;                 // seconds before it moves
  Ease ease = kDefaultEase;
  LoopMode loop = LoopMode::None;
  bool isLocal = false;  // moves and rotations in the parent's space
};

// A whole tween as data, for code that builds tweens from scene data.
struct TweenDesc {
  TweenKind kind = TweenKind::MoveTo;
  // The animated object; for Value the owner whose deactivation ends the
  // tween (none: it runs to its end regardless).
  ObjectRef target;
  Vec3 values{};                        // position, scale, Euler degrees or punch amount
  uint8_t mask = 0;                     // AxisMask bits: which of values.x/y/z are given
  float from = 0;                       // Value only
  float to = 0;                         // Value only
  std::function<void(float)> onUpdate;  // Value only: called every step
  float time = kDefaultTweenTime;
  float delay = 0;
  Ease ease = kDefaultEase;
  LoopMode loop = LoopMode::None;
  bool isLocal = false;

  void SetValues(const Axes& axes) {
    values = axes.Values();
    mask = axes.Mask();
  }
  void SetOptions(const TweenOptions& o);
};

// Names a running tween. Ids are never reused; 0 is "no tween".
struct TweenId {
  uint64_t value = 0;
  bool Valid() const { return value != 0; }
  constexpr bool operator==(const TweenId&) const = default;
};

class Tween {
 public:
  Tween() = delete;

  // Starts a tween and returns its id; an invalid id when it did nothing
  // (inactive or destroyed target, no tween system; the last two are logged).
  static TweenId Start(TweenDesc desc);

  static TweenId MoveTo(ObjectRef target, Axes position, TweenOptions options = {});
  static TweenId MoveFrom(ObjectRef target, Axes position, TweenOptions options = {});
  static TweenId ScaleTo(ObjectRef target, Axes scale, TweenOptions options = {});
  static TweenId ScaleFrom(ObjectRef target, Axes scale, TweenOptions options = {});
  static TweenId RotateTo(ObjectRef target, Axes degrees, TweenOptions options = {});
  static TweenId PunchScale(ObjectRef target, Axes amount, TweenOptions options = {});
  static TweenId Value(ObjectRef owner, float from, float to, std::function<void(float)> onUpdate,
                       TweenOptions options = {});

  // Whole vectors: Tween::MoveTo(child, mover->GetTransform().Position()).
  // (Templates, so that a braced list always means Axes.)
  template <std::same_as<Vec3> V>
  static TweenId MoveTo(ObjectRef target, V position, TweenOptions options = {}) {
    return MoveTo(target, Axes::All(position), options);
  }
  template <std::same_as<Vec3> V>
  static TweenId MoveFrom(ObjectRef target, V position, TweenOptions options = {}) {
    return MoveFrom(target, Axes::All(position), options);
  }
  template <std::same_as<Vec3> V>
  static TweenId ScaleTo(ObjectRef target, V scale, TweenOptions options = {}) {
    return ScaleTo(target, Axes::All(scale), options);
  }
  template <std::same_as<Vec3> V>
  static TweenId ScaleFrom(ObjectRef target, V scale, TweenOptions options = {}) {
    return ScaleFrom(target, Axes::All(scale), options);
  }

  // Ends tweens where they stand (no jump to the end value).
  static void Cancel(TweenId id);
  static void Cancel(ObjectRef target);
  static void CancelAll();

  static bool IsRunning(TweenId id);
  static size_t RunningCount();
  static size_t RunningCount(ObjectRef target);
};

}  // namespace engine
