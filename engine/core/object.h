// A scene object: a name, an active flag, a transform and its components.
// Objects are created and destroyed through the Runtime, which owns them.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Runtime;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  ObjectId Id() const { return id_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Objects named by a layer number; physics ray casts skip kIgnoreRaycast.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Object* Parent() const;
  Object* GetChild(int index) const;
  int ChildCount() const { return transform_.ChildCount(); }
  void SetParent(Object* parent, bool keepWorld = true);
  // Path of names from the scene root, joined by '/'.
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Components of type T on this object and on its descendants that are
  // active in the hierarchy (this object is included when it is active or
  // when includeInactive is set).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool SurvivesLoads() const { return survives_; }

 private:
  friend class Runtime;
  friend class Component;
  Object(Runtime* rt, ObjectId id, std::string name);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive();  // recomputes activeInHierarchy for the subtree
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.Children())
      ch->GetObject()->CollectInChildren<T>(out, includeInactive);
  }

  Runtime* runtime_;
  ObjectId id_;
  std::string name_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survives_ = false;
  bool pendingDestroy_ = false;
  int layer_ = 0;
};

constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;
// Objects of the interface that carry 3D components (a star burst's particle
// emitter on an end screen): canvases draw them, cameras leave them out.
constexpr int kUiLayer = 5;

}  // namespace engine
