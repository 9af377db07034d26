/*
 * Local values are what is stored, and the world pose is derived from them on demand. Setters
 * write local fields and mark the whole subtree stale; a getter then rebuilds its cached matrix
 * and rotation, asking the parent for fresh values first. World setters convert their argument
 * into the parent's frame and go through the local setters.
 */
#include "engine/core/transform.h"

#include <algorithm>

namespace engine {

// One counter serves all transforms, so two changes never share a number. It first hands out 2,
// which differs from the 1 a new transform starts with.
static uint64_t NextVersion() {
  static uint64_t counter = 1;
  return ++counter;
}

void Transform::MarkDirty() {
  // A subtree whose cache is already stale has stale children too, but their
  // versions must still move so that physics notices the change.
  worldDirty_ = true;
  version_ = NextVersion();
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->LocalToWorld() * local;
    worldRotation_ = Normalize(parent_->Rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = Normalize(q);
  eulerHintValid_ = false;
  worldEulerHintValid_ = false;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const {
  return eulerHintValid_ ? eulerHint_ : localRotation_.ToEuler();
}

void Transform::SetLocalEulerAngles(Vec3 degrees) {
  localRotation_ = Quat::Euler(degrees);
  eulerHint_ = degrees;
  eulerHintValid_ = true;
  worldEulerHintValid_ = false;
  MarkDirty();
}

Vec3 Transform::EulerAngles() const {
  if (!parent_) return LocalEulerAngles();
  // Any change since, here or up the chain, shows in the world rotation.
  Quat now = Rotation();
  if (worldEulerHintValid_ && Angle(now, worldEulerRotation_) < 1e-3f) return worldEulerHint_;
  return now.ToEuler();
}

void Transform::SetEulerAngles(Vec3 degrees) {
  if (!parent_) {
    SetLocalEulerAngles(degrees);
    return;
  }
  // Has to run before the hint is stored, because SetLocalRotation clears worldEulerHintValid_.
  SetRotation(Quat::Euler(degrees));
  worldEulerHint_ = degrees;
  // Read back rather than taken from the input, so later comparisons start from the value that
  // went through the parent's frame.
  worldEulerRotation_ = Rotation();
  worldEulerHintValid_ = true;
}

const Mat4& Transform::LocalToWorld() const {
  UpdateWorld();
  return world_;
}

Vec3 Transform::Position() const {
  const Mat4& m = LocalToWorld();
  return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vec3 p) {
  if (parent_) {
    SetLocalPosition(Inverse(parent_->LocalToWorld()).TransformPoint(p));
  } else {
    SetLocalPosition(p);
  }
}

Quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quat q) {
  if (parent_) {
    // Undoes the parent's turn: under a parent turned 90 degrees about y, a world turn of 120
    // about y is stored as 30.
    SetLocalRotation(parent_->Rotation().Inverse() * q);
  } else {
    SetLocalRotation(q);
  }
}

Vec3 Transform::LossyScale() const {
  const Mat4& m = LocalToWorld();
  // Each matrix column is a local axis carried into world space, so its length is the scale along
  // it. Signs are lost: a root scaled by -2 on x reports 2.
  return {Length({m.m[0], m.m[1], m.m[2]}), Length({m.m[4], m.m[5], m.m[6]}),
          Length({m.m[8], m.m[9], m.m[10]})};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Inverse(LocalToWorld()).TransformPoint(world);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose must be read while the old parent is still linked, since a stale cache is
  // rebuilt through parent_.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    bool hint = eulerHintValid_;
    Vec3 hintValue = eulerHint_;
    if (parent_) {
      localPosition_ = Inverse(parent_->LocalToWorld()).TransformPoint(wp);
      localRotation_ = Normalize(parent_->Rotation().Inverse() * wr);
      Vec3 ps = parent_->LossyScale();
      // World scale 2 under a parent scale of 4 becomes 0.5 locally. A parent axis of zero scale
      // gives 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                     ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    // The local angles changed unless the new parent frame matches the old.
    eulerHintValid_ = hint && localRotation_ == Quat::Euler(hintValue);
  }
  // Also needed with keepWorld off, where the local values stay and the world pose follows the new
  // parent.
  MarkDirty();
}

}  // namespace engine
