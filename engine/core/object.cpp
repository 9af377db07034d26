/*
 * Handles an object's place in the hierarchy, its active state and its components. Parent links
 * live in the transforms, while the runtime carries out reparenting and is told of new components
 * and activity changes. The cached activeInHierarchy_ flag is pushed down from parent to child.
 */
#include "engine/core/object.h"

#include "engine/core/runtime.h"

namespace engine {

Object::Object(Runtime* rt, ObjectId id, std::string name)
    : runtime_(rt), id_(id), name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::Parent() const {
  Transform* p = transform_.Parent();
  return p ? p->GetObject() : nullptr;
}

Object* Object::GetChild(int index) const {
  Transform* c = transform_.GetChild(index);
  return c ? c->GetObject() : nullptr;
}

void Object::SetParent(Object* parent, bool keepWorld) {
  runtime_->Reparent(this, parent, keepWorld);
}

std::string Object::Path() const {
  std::string path = name_;
  for (Object* p = Parent(); p; p = p->Parent()) path.insert(0, p->name_ + "/");
  return path;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Flags for the whole subtree are settled before the runtime syncs it.
  RefreshActive();
  runtime_->SyncSubtree(this);
}

void Object::RefreshActive() {
  Object* p = Parent();
  // Reads the parent's cached flag, so parents must be refreshed before their children.
  bool now = activeSelf_ && (!p || p->activeInHierarchy_);
  bool was = activeInHierarchy_;
  activeInHierarchy_ = now;
  if (was && !now) runtime_->NotifyDeactivated(this);
  for (Transform* c : transform_.Children()) c->GetObject()->RefreshActive();
}

void Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be set before the runtime hears of the component.
  raw->object_ = this;
  components_.push_back(std::move(c));
  runtime_->OnComponentAttached(raw);
}

}  // namespace engine
