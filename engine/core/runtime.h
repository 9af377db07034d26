// The runtime owns every object, runs the frame in its fixed order, keeps the
// game clock, the input of the frame, the scenes and the scheduler of delayed
// calls and routines. There is one runtime per process; Runtime::Current()
// reaches it from behaviours.
//
// This is the face game code sees: objects, scene changes, the clock and
// the input of the frame. Stepping frames, registering and building scenes,
// the systems and the application's pause belong to whoever runs the game
// (the app, the headless harness, tests, the engine's systems): they are on
// RuntimeHost (engine/core/runtime_host.h), the only kind of runtime there is.
//
// One frame, in order:
//   input events; UI pointer events (systems' PreUpdate); fixed physics steps
//   (1/60 s each); Start where due, then Update in creation order; delayed
//   calls and routines that are due; tweens (systems' PostUpdate); deferred
//   destroys, then a pending scene load; drawing (systems' Render), except
//   in a frame that loaded a scene, which has not started yet.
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
  Object* Resolve(ObjectId id) const;

  // Scenes. The load takes effect at the end of the frame.
  void LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene_; }

  // The frame.
  const Clock& Time() const { return clock_; }
  const InputState& InputNow() const { return input_.State(); }
  // The application is paused (minimised, an ad in front): frames neither
  // advance the clock nor run behaviours.
  bool Paused() const { return paused_; }

 protected:
  // RuntimeHost makes these public; see engine/core/runtime_host.h.
  Runtime();
  ~Runtime();

  std::vector<Object*> Roots() const;
  size_t ObjectCount() const { return liveObjects_; }
  void ForEachObject(const std::function<void(Object*)>& fn) const;

  void BeginBuild();
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  void LoadSceneNow(const std::string& sceneName);

  void Frame(float dt);  // Step, then Draw
  void Step(float dt);   // every part of the frame but the drawing
  void Draw();           // the drawing alone (systems' Render)
  // Whether the last Draw drew: not after a step that loaded a scene, whose
  // behaviours start in the next step. Nothing new to show then.
  bool Drew() const { return drew_; }
  Input& GetInput() { return input_; }
  Scheduler& GetScheduler() { return scheduler_; }
  void AddSystem(System* s) { systems_.push_back(s); }
  void RemoveSystem(System* s);
  const std::vector<System*>& Systems() const { return systems_; }
  void SetPaused(bool paused);

 private:
  // Objects and components keep the runtime's books as they change.
  friend class Object;
  friend class Component;
  friend class Behaviour;
  void OnComponentAttached(Component* c);
  void SyncComponent(Component* c);
  void SyncSubtree(Object* o);
  void NotifyDeactivated(Object* o);
  void Reparent(Object* o, Object* parent, bool keepWorld);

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
  bool loadedInStep_ = false;
  bool drew_ = false;
};

// Shortcuts for behaviours.
inline Runtime& RT() { return *Runtime::Current(); }
inline const Clock& Time() { return Runtime::Current()->Time(); }

}  // namespace engine
