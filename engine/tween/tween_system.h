// Runs every tween of the process in the runtime's tween pass (PostUpdate,
// after behaviours and delayed calls), in game time.
//
// The app (or a test) makes one after its runtime and before the scene:
//   RuntimeHost runtime;
//   TweenSystem tweens(runtime);   // joins runtime's systems, leaves on destruction
// The newest TweenSystem is Current(), which Tween:: uses. The runtime must
// outlive it or be destroyed first; either order is safe.
//
// Tweens sit in one array in start order (ids grow with it), so a frame is a
// single pass over contiguous memory and Cancel(TweenId) is a binary search.
// A frame allocates nothing; starting a tween may grow the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace engine {

class RuntimeHost;

class TweenSystem : public System {
 public:
  explicit TweenSystem(RuntimeHost& runtime);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system Tween:: talks to; nullptr when there is none.
  static TweenSystem* Current();

  TweenId Start(TweenDesc desc);
  void Cancel(TweenId id);
  void Cancel(ObjectId target);
  void CancelAll();
  bool IsRunning(TweenId id) const;
  size_t RunningCount() const { return running_; }
  size_t RunningCount(ObjectId target) const;

  void PostUpdate(float dt) override;
  void OnObjectDeactivated(Object* o) override;
  void OnObjectDestroyed(Object* o) override;

 private:
  struct Running {
    uint64_t id = 0;
    ObjectId target;  // generation 0: a value tween without an owner
    TweenKind kind = TweenKind::Value;
    Ease ease = kDefaultEase;
    LoopMode loop = LoopMode::None;
    uint8_t mask = 0;
    bool isLocal = false;
    bool begun = false;  // start and end values are known
    bool alive = true;
    double startedAt = 0;  // game time of Start
    float delay = 0;
    float time = 0;
    Vec3 from{};  // Value keeps its numbers in x
    Vec3 to{};
    std::function<void(float)> onUpdate;
  };

  void Begin(Running& t, Object* o) const;
  void Step(size_t index, Object* o, float elapsed);
  void Kill(Running& t);
  void KillTweensOf(const Object* o);
  // Ends the tweens of an object that is hidden, each leaving it where it
  // would have ended.
  void SettleTweensOf(Object* o);
  void Compact();
  Running* Find(uint64_t id);
  const Running* Find(uint64_t id) const;

  RuntimeHost* runtime_;
  std::vector<Running> tweens_;
  std::vector<uint32_t> perSlot_;  // live tweens per object slot index
  size_t running_ = 0;
  size_t dead_ = 0;
  uint64_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace engine
