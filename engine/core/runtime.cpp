#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

static Runtime* g_current = nullptr;

Runtime* Runtime::Current() { return g_current; }

// Generations are drawn from one counter for the whole process, not per slot:
// tools build a runtime per level, and a handle kept from an earlier runtime
// (a class-wide `instance`) must never match an object of a later one.
static uint32_t NextGeneration() {
  static std::atomic<uint32_t> counter{0};
  uint32_t g = ++counter;
  return g ? g : ++counter;  // 0 is never a live generation
}

Runtime::Runtime() { g_current = this; }

Runtime::~Runtime() {
  // Tear down every object, survivors too, with their lifecycle calls, so
  // that systems and components let go of what they hold.
  DestroyRoots(false);
  if (g_current == this) g_current = nullptr;
}

void Runtime::DestroyRoots(bool keepSurvivors) {
  // By id: an OnDestroy may destroy another root at once.
  std::vector<ObjectId> ids;
  ids.reserve(roots_.size());
  for (Object* r : roots_) ids.push_back(r->Id());
  for (ObjectId id : ids)
    if (Object* r = Resolve(id); r && !(keepSurvivors && r->survives_)) DestroyTree(r);
}

Object* Runtime::Resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.object) return nullptr;
  return s.object.get();
}

Object* Runtime::CreateObject(std::string name, Object* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    slots_.back().generation = NextGeneration();
  }
  Slot& slot = slots_[index];
  slot.object.reset(new Object(this, {index, slot.generation}, std::move(name)));
  Object* o = slot.object.get();
  ++liveObjects_;
  if (Building()) destroyedInBuild_.erase(o);  // the address of a freed one, now taken
  if (parent) {
    o->transform_.SetParent(&parent->transform_, false);
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(o);
  }
  return o;
}

Object* Runtime::Instantiate(const Prefab& prefab, Object* parent) {
  if (!prefab) return nullptr;
  BeginBuild();
  Object* root = prefab(parent);
  // A root destroyed while it was built is freed: give no pointer to it.
  if (destroyedInBuild_.count(root)) root = nullptr;
  EndBuild();
  return root;
}

void Runtime::BeginBuild() { ++buildDepth_; }

void Runtime::EndBuild() {
  if (--buildDepth_ > 0) return;
  destroyedInBuild_.clear();
  // Awake and OnEnable in creation order. A component whose object was
  // destroyed while we went along is freed with it: its object's id, taken
  // when it was queued, tells so without reading the component.
  while (!pendingAwake_.empty()) {
    std::vector<PendingAwake> batch;
    batch.swap(pendingAwake_);
    for (const PendingAwake& p : batch)
      if (Resolve(p.object)) SyncComponent(p.component);
  }
}

void Runtime::OnComponentAttached(Component* c) {
  if (c->wantsUpdate_) {
    c->behaviourSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(c);
  }
  if (Building()) {
    pendingAwake_.push_back({c, c->object_->Id()});
  } else {
    SyncComponent(c);
  }
}

void Runtime::SyncComponent(Component* c) {
  Object* o = c->object_;
  ObjectId id = o->Id();
  if (o->pendingDestroy_ && !o->activeInHierarchy_) return;
  if (o->activeInHierarchy_ && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!Resolve(id)) return;  // Awake destroyed its own object
  }
  bool shouldLive = o->activeInHierarchy_ && c->enabled_ && c->awoken_;
  if (shouldLive && !c->live_) {
    c->live_ = true;
    c->OnEnable();
  } else if (!shouldLive && c->live_) {
    c->live_ = false;
    scheduler_.CancelOwner(c);
    c->OnDisable();
  } else if (!shouldLive && c->awoken_) {
    scheduler_.CancelOwner(c);  // what its Awake started, before it went live
  }
}

void Runtime::SyncSubtree(Object* o) {
  if (Building()) {
    // Fields may still be unset: defer to the end of the build.
    for (auto& c : o->components_) pendingAwake_.push_back({c.get(), o->Id()});
    for (Transform* ch : o->transform_.Children()) SyncSubtree(ch->GetObject());
    return;
  }
  ObjectId id = o->Id();
  // Index loops: a lifecycle call may add components or children.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    SyncComponent(o->components_[i].get());
    if (!Resolve(id)) return;
  }
  std::vector<ObjectId> children;
  for (Transform* ch : o->transform_.Children()) children.push_back(ch->GetObject()->Id());
  for (ObjectId cid : children)
    if (Object* ch = Resolve(cid)) SyncSubtree(ch);
}

void Runtime::NotifyDeactivated(Object* o) {
  for (System* s : systems_) s->OnObjectDeactivated(o);
}

void Runtime::Reparent(Object* o, Object* parent, bool keepWorld) {
  if (parent == o->Parent()) return;
  for (Object* p = parent; p; p = p->Parent())
    if (p == o) return;
  if (!o->Parent()) roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  o->transform_.SetParent(parent ? &parent->transform_ : nullptr, keepWorld);
  if (!parent) roots_.push_back(o);
  o->RefreshActive();
  SyncSubtree(o);
}

void Runtime::Destroy(Object* o, float delaySeconds) {
  if (!o) return;
  destroys_.push_back({o->Id(), clock_.time + std::max(0.0f, delaySeconds)});
}

void Runtime::DestroyImmediate(Object* o) {
  if (o) DestroyTree(o);
}

void Runtime::DestroyTree(Object* o) {
  ObjectId id = o->Id();
  if (o->pendingDestroy_) return;
  // Collect the subtree first: lifecycle calls must not change what we free.
  std::vector<Object*> tree;
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* cur = stack.back();
    stack.pop_back();
    tree.push_back(cur);
    const auto& ch = cur->transform_.Children();
    // A child already going (this was called from its OnDestroy) is freed
    // by the call that destroys it.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      if (!(*it)->GetObject()->pendingDestroy_) stack.push_back((*it)->GetObject());
  }
  for (Object* cur : tree) cur->pendingDestroy_ = true;
  for (Object* cur : tree) {
    bool wasActive = cur->activeInHierarchy_;
    cur->activeInHierarchy_ = false;
    if (wasActive) NotifyDeactivated(cur);
    for (auto& c : cur->components_) {
      if (!c->live_) continue;
      c->live_ = false;
      scheduler_.CancelOwner(c.get());
      c->OnDisable();
    }
  }
  for (Object* cur : tree) {
    for (auto& c : cur->components_) {
      scheduler_.CancelOwner(c.get());
      if (c->awoken_) c->OnDestroy();
      if (c->behaviourSlot_ >= 0) {
        behaviours_[static_cast<size_t>(c->behaviourSlot_)] = nullptr;
        ++deadBehaviours_;
      }
    }
    for (System* s : systems_) s->OnObjectDestroyed(cur);
  }
  // Unlink the root of the subtree, then free every slot (children first so
  // that no transform points at freed memory).
  if (Resolve(id)) {
    if (o->Parent()) {
      o->transform_.SetParent(nullptr, false);
    } else {
      roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
    }
  }
  // Cut every link first: freeing children first would leave their parents
  // listing freed transforms.
  for (Object* cur : tree) {
    for (Transform* ch : cur->transform_.children_) ch->parent_ = nullptr;
    cur->transform_.children_.clear();
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    Object* cur = *it;
    Slot& slot = slots_[cur->id_.index];
    uint32_t index = cur->id_.index;
    if (Building()) destroyedInBuild_.insert(cur);
    slot.object.reset();
    slot.generation = NextGeneration();
    freeSlots_.push_back(index);
    --liveObjects_;
  }
}

void Runtime::DontDestroyOnLoad(Object* o) {
  if (!o) return;
  if (o->Parent()) o->SetParent(nullptr);
  o->survives_ = true;
}

std::vector<Object*> Runtime::Roots() const { return roots_; }

Object* Runtime::Find(const std::string& path) const {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) parts.push_back(part);
  if (parts.empty()) return nullptr;
  Object* cur = nullptr;
  for (Object* r : roots_)
    if (r->Name() == parts[0]) {
      cur = r;
      break;
    }
  for (size_t i = 1; cur && i < parts.size(); ++i) {
    Object* next = nullptr;
    for (Transform* ch : cur->transform_.Children())
      if (ch->GetObject()->Name() == parts[i]) {
        next = ch->GetObject();
        break;
      }
    cur = next;
  }
  return cur;
}

void Runtime::ForEachObject(const std::function<void(Object*)>& fn) const {
  std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    fn(o);
    const auto& ch = o->transform_.Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->GetObject());
  }
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Write("scene '" + name + "' is not registered; load ignored");
    return;
  }
  pendingScene_ = name;
}

void Runtime::LoadSceneNow(const std::string& sceneName) {
  // Copy: the argument may be pendingScene_ itself, cleared below.
  const std::string name = sceneName;  // NOLINT(performance-unnecessary-copy-initialization)
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Write("scene '" + name + "' is not registered; load ignored");
    return;
  }
  pendingScene_.clear();
  DestroyRoots(true);
  activeScene_ = name;
  BeginBuild();
  it->second();
  EndBuild();
  for (System* s : systems_) s->OnSceneLoaded();
}

void Runtime::RemoveSystem(System* s) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Runtime::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && c->live_) c->OnApplicationPause(paused);
  }
}

void Runtime::RunBehaviours() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && c->live_ && c->started_) c->Update();
  }
}

void Runtime::FlushDestroys() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroys_) (d.at <= clock_.time + 1e-9 ? due : later).push_back(d);
  destroys_.swap(later);
  for (auto& d : due)
    if (Object* o = Resolve(d.id)) DestroyTree(o);
}

void Runtime::CompactBehaviours() {
  if (deadBehaviours_ < 64 || deadBehaviours_ * 4 < behaviours_.size()) return;
  std::vector<Component*> live;
  live.reserve(behaviours_.size() - deadBehaviours_);
  for (Component* c : behaviours_)
    if (c) {
      c->behaviourSlot_ = static_cast<int>(live.size());
      live.push_back(c);
    }
  behaviours_.swap(live);
  deadBehaviours_ = 0;
}

void Runtime::Frame(float dt) {
  Step(dt);
  Draw();
}

void Runtime::Step(float dt) {
  loadedInStep_ = false;
  if (paused_) {
    // A paused app runs no game code; input that arrives meanwhile is dropped.
    input_.BeginFrame();
    return;
  }
  clock_.deltaTime = dt;
  clock_.time += dt;
  ++clock_.frameCount;
  input_.BeginFrame();
  for (System* s : systems_) s->PreUpdate();
  fixedAccumulator_ += dt;
  int steps = 0;
  while (fixedAccumulator_ >= clock_.fixedDeltaTime - 1e-6 && steps < 8) {
    for (System* s : systems_) s->FixedStep(clock_.fixedDeltaTime);
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0;  // too far behind: drop time, don't spiral
  RunBehaviours();
  scheduler_.Run(clock_.time);
  for (System* s : systems_) s->PostUpdate(dt);
  FlushDestroys();
  if (!pendingScene_.empty()) {
    LoadSceneNow(pendingScene_);
    loadedInStep_ = true;
  }
  CompactBehaviours();
}

void Runtime::Draw() {
  // A scene loaded at the end of the last step has not started: its level is
  // not built, its labels not written. The picture before it stays a step
  // longer rather than show that.
  drew_ = !loadedInStep_;
  if (!drew_) return;
  for (System* s : systems_) s->Render();
}

}  // namespace engine
