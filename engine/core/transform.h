// The pose of an object in its parent's space, and the world pose derived
// from the chain of parents. World values are cached and recomputed when a
// local value anywhere up the chain changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object* GetObject() const { return owner_; }

  // Local pose.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  // Euler angles in degrees. What was written reads back as written until the
  // rotation is changed another way, so stepping an angle every frame turns
  // smoothly past 90 degrees instead of sticking at a gimbal pole.
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  // World pose.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  // World Euler angles, kept as written like the local ones: while the world
  // rotation is still the one they made, they read back as written.
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  Vec3 LossyScale() const;
  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  const Mat4& LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // Re-parents, keeping the world pose when keepWorld is true.
  void SetParent(Transform* parent, bool keepWorld = true);
  int SiblingIndex() const;

  // Bumped whenever the world pose of this transform changes; physics uses it
  // to notice that code moved an object.
  uint64_t Version() const { return version_; }

 private:
  friend class Object;
  friend class Runtime;
  void MarkDirty();
  void UpdateWorld() const;

  Object* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 eulerHint_{};
  bool eulerHintValid_ = true;
  Vec3 worldEulerHint_{};
  Quat worldEulerRotation_{};  // the world rotation the hint was written as
  bool worldEulerHintValid_ = false;
  uint64_t version_ = 1;
  mutable bool worldDirty_ = true;
  mutable Mat4 world_;
  mutable Quat worldRotation_{};
};

}  // namespace engine
