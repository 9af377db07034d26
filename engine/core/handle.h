// Handles to objects and components that know when their target is gone: an
// index into the runtime's object table plus the generation of that slot.
#pragma once

#include <cstdint>

namespace engine {

class Object;
class Component;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation
  constexpr bool operator==(const ObjectId&) const = default;
};

// Resolves an id; nullptr when the object was destroyed (or never existed).
Object* ResolveObject(ObjectId id);

// A reference to an object that reads as empty once the object is destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* o);  // NOLINT: implicit on purpose, fields are assigned objects
  Object* Get() const { return id_.generation ? ResolveObject(id_) : nullptr; }
  Object* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

 private:
  ObjectId id_;
};

// A reference to a component of type T. Components live and die with their
// object, so the object's handle tells whether the pointer may be used.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c) : object_(c ? c->GetObject() : nullptr), ptr_(c) {}  // NOLINT: implicit
  T* Get() const { return object_.Get() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  Object* GetObject() const { return object_.Get(); }

 private:
  ObjectRef object_;
  T* ptr_ = nullptr;
};

}  // namespace engine
