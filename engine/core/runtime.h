// The runtime owns every object, runs the frame in its fixed order, keeps the
// game clock, the input of the frame, the scenes and the scheduler of delayed
// calls and routines. There is one runtime per process; Runtime::Current()
// reaches it from behaviours.
//
// One frame, in order:
//   input events; UI pointer events (systems' PreUpdate); fixed physics steps
//   (1/60 s each); Start where due, then Update in creation order; delayed
//   calls and routines that are due; tweens (systems' PostUpdate); deferred
//   destroys, then a pending scene load; drawing (systems' Render).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scheduler.h"

namespace engine {

// Subsystems that take part in the frame (UI, physics, tweens, drawing).
class System {
 public:
  virtual ~System() = default;
  virtual void PreUpdate() {}               // after input, before physics
  virtual void FixedStep(float /*dt*/) {}   // each fixed step
  virtual void PostUpdate(float /*dt*/) {}  // after behaviours and the scheduler
  virtual void Render() {}                  // last
  virtual void OnObjectDeactivated(Object*) {}
  virtual void OnObjectDestroyed(Object*) {}
  virtual void OnSceneLoaded() {}
};

// A template: a function that builds a fresh object tree under `parent` and
// returns its root.
using Prefab = std::function<Object*(Object* parent)>;
using SceneBuilder = std::function<void()>;

struct Clock {
  double time = 0;      // game seconds since start
  float deltaTime = 0;  // seconds of the current frame
  float fixedDeltaTime = 1.0f / 60.0f;
  uint64_t frameCount = 0;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  static Runtime* Current();

  // Objects.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  Object* Instantiate(const Prefab& prefab, Object* parent = nullptr);
  void Destroy(Object* o, float delaySeconds = 0);  // at the end of the frame, or later
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(Object* o);
  Object* Find(const std::string& path) const;
  std::vector<Object*> Roots() const;
  Object* Resolve(ObjectId id) const;
  size_t ObjectCount() const { return liveObjects_; }
  // Calls fn for every live object (parents before children).
  void ForEachObject(const std::function<void(Object*)>& fn) const;

  // Building. Components added inside a build get Awake and OnEnable when the
  // outermost build ends, so a builder can set every field first. Outside a
  // build, AddComponent on an active object calls them at once.
  void BeginBuild();
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

  // Scenes.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  void LoadScene(const std::string& name);  // takes effect at the end of the frame
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Unloads everything that does not survive and builds `name` now; used at
  // start-up and by the end of a frame with a pending load.
  void LoadSceneNow(const std::string& sceneName);

  // Frame.
  void Frame(float dt);
  const Clock& Time() const { return clock_; }
  Input& GetInput() { return input_; }
  const InputState& InputNow() const { return input_.State(); }
  Scheduler& GetScheduler() { return scheduler_; }
  void AddSystem(System* s) { systems_.push_back(s); }
  void RemoveSystem(System* s);
  const std::vector<System*>& Systems() const { return systems_; }

  // Application pause (minimised, an ad in front). While paused, frames
  // neither advance the clock nor run behaviours.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  // Called by Object and Component; not for game code.
  void OnComponentAttached(Component* c);
  void SyncComponent(Component* c);
  void SyncSubtree(Object* o);
  void NotifyDeactivated(Object* o);
  void Reparent(Object* o, Object* parent, bool keepWorld);

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 0;
  };
  struct PendingAwake {
    Component* component;
    ObjectId object;  // resolves while the component lives
  };
  struct PendingDestroy {
    ObjectId id;
    double at;
  };
  void DestroyTree(Object* o);
  void DestroyRoots(bool keepSurvivors);
  void RunBehaviours();
  void FlushDestroys();
  void CompactBehaviours();

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Object*> roots_;
  size_t liveObjects_ = 0;
  std::vector<Component*> behaviours_;  // creation order; nullptr when gone
  size_t deadBehaviours_ = 0;
  std::vector<PendingAwake> pendingAwake_;
  std::unordered_set<const Object*> destroyedInBuild_;  // freed since the build began
  int buildDepth_ = 0;
  std::vector<PendingDestroy> destroys_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  Clock clock_;
  double fixedAccumulator_ = 0;
  Input input_;
  Scheduler scheduler_;
  std::vector<System*> systems_;
  bool paused_ = false;
};

// Shortcuts for behaviours.
inline Runtime& RT() { return *Runtime::Current(); }
inline const Clock& Time() { return Runtime::Current()->Time(); }

}  // namespace engine
