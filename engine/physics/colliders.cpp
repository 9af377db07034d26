/*
 * Collider setters check a value before storing it, so a throw leaves the old one in place, then
 * call ShapeChanged to tell the physics world. OnEnable enters the collider in the current world,
 * and OnDisable or the destructor takes it out. In between, entry_ links the two; while it is
 * null, setters only change the fields. Shape() packs the current sizes into a ShapeDesc. Convex
 * hulls also wait in a second queue, tracked by queuedIn_, that is independent of entry_.
 */
#include "engine/physics/colliders.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/internal/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::ShapeDesc;

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0; }
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Largest tetrahedron volume found greedily: zero when the points are all in
// one plane (or on one line), which no solid hull can be built from.
float Spread(const std::vector<Vec3>& pts) {
  // Scores are never negative, so starting at -1 lets the first point win; ties keep the earlier
  // point.
  auto farthest = [&](auto score) {
    size_t best = 0;
    float bestScore = -1;
    for (size_t i = 0; i < pts.size(); ++i)
      if (float s = score(pts[i]); s > bestScore) {
        bestScore = s;
        best = i;
      }
    return pts[best];
  };
  Vec3 a = pts[0];
  Vec3 b = farthest([&](Vec3 p) { return LengthSquared(p - a); });
  Vec3 c = farthest([&](Vec3 p) { return LengthSquared(Cross(b - a, p - a)); });
  Vec3 n = Cross(b - a, c - a);
  Vec3 d = farthest([&](Vec3 p) { return std::fabs(Dot(n, p - a)); });
  // For (0,0,0), (1,0,0), (0,1,0), (0,0,1), n is (0,0,1) and d the last point, giving 1/6.
  return std::fabs(Dot(n, d - a)) / 6.0f;
}

}  // namespace

Collider::~Collider() {
  // The derived part is already gone here, so the removal must not call Shape() or ClassName() on
  // this collider.
  if (entry_) entry_->world->RemoveCollider(this);
}

void Collider::Check(bool ok, const char* what, float value) const {
  if (ok) return;
  // Without an object the place is left out: "SphereCollider: radius must be positive and finite,
  // got -1.000000".
  std::string where = GetObject() ? " on '" + GetObject()->Path() + "'" : "";
  throw std::invalid_argument(std::string(ClassName()) + where + ": " + what + ", got " +
                              std::to_string(value));
}

void Collider::ShapeChanged() {
  if (entry_) entry_->world->ColliderChanged(this);
}

void Collider::SetTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
  // The message takes one number; the sum is NaN or infinite whenever a component is.
  Check(Finite(c), "center must be finite", c.x + c.y + c.z);
  center_ = c;
  ShapeChanged();
}

void Collider::SetFriction(float f) {
  Check(std::isfinite(f) && f >= 0, "friction must be zero or more", f);
  friction_ = f;
  ShapeChanged();
}

void Collider::SetRestitution(float r) {
  Check(std::isfinite(r) && r >= 0 && r <= 1, "restitution must be between 0 and 1", r);
  restitution_ = r;
  ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
  if (entry_ && entry_->body) return entry_->body->component;
  if (trigger_ || !GetObject()) return nullptr;
  // The search starts at the collider's own object and passes over an inactive or disabled body to
  // try the parents.
  for (Object* p = GetObject(); p; p = p->Parent())
    if (RigidBody* rb = p->GetComponent<RigidBody>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->Internal().AddCollider(this);
  } else {
    Log::Write(std::string(ClassName()) + " on '" + GetObject()->Path() +
               "' was enabled with no PhysicsWorld; nothing will collide with it");
  }
}

void Collider::OnDisable() {
  if (entry_) entry_->world->RemoveCollider(this);
}

SphereCollider::SphereCollider(float radius) { SetRadius(radius); }

void SphereCollider::SetRadius(float r) {
  Check(Positive(r), "radius must be positive and finite", r);
  radius_ = r;
  ShapeChanged();
}

ShapeDesc SphereCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  d.radius = radius_;
  return d;
}

BoxCollider::BoxCollider(Vec3 size) { SetSize(size); }

void BoxCollider::SetSize(Vec3 s) {
  // One check per axis, so the error names the bad one.
  Check(Positive(s.x), "size.x must be positive and finite", s.x);
  Check(Positive(s.y), "size.y must be positive and finite", s.y);
  Check(Positive(s.z), "size.z must be positive and finite", s.z);
  size_ = s;
  ShapeChanged();
}

ShapeDesc BoxCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  d.size = size_;
  return d;
}

CylinderCollider::CylinderCollider(float radius, float height) : RoundCollider(Ends::Flat) {
  SetRadius(radius);
  SetHeight(height);
}

CapsuleCollider::CapsuleCollider(float radius, float height) : RoundCollider(Ends::Rounded) {
  SetRadius(radius);
  SetHeight(height);
}

void RoundCollider::SetRadius(float r) {
  Check(Positive(r), "radius must be positive and finite", r);
  radius_ = r;
  ShapeChanged();
}

void RoundCollider::SetHeight(float h) {
  Check(Positive(h), "height must be positive and finite", h);
  height_ = h;
  ShapeChanged();
}

ShapeDesc RoundCollider::Shape() const {
  ShapeDesc d;
  d.kind = ends_ == Ends::Flat ? ShapeDesc::Kind::Cylinder : ShapeDesc::Kind::Capsule;
  d.radius = radius_;
  d.height = height_;
  return d;
}

ConvexHullCollider::ConvexHullCollider(std::vector<Vec3> points) { SetPoints(std::move(points)); }

// The queue refers to this collider by pointer, so it has to leave before its memory goes.
ConvexHullCollider::~ConvexHullCollider() {
  if (queuedIn_) queuedIn_->ForgetHull(this);
}

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  // The count comes first because Spread reads pts[0].
  Check(points.size() >= 4, "needs at least 4 points", static_cast<float>(points.size()));
  for (size_t i = 0; i < points.size(); ++i)
    Check(Finite(points[i]), "points must be finite; bad point index", static_cast<float>(i));
  // A corner with three perpendicular edges of 0.002 has a volume of about 1.3e-9 and passes; with
  // edges of 0.001, about 1.7e-10, it throws.
  Check(Spread(points) > 1e-9f, "points must not all lie in one plane; spread", Spread(points));
  points_ = std::move(points);
  // A shape built ahead came from the old points and must not be used for the new ones.
  prepared_.reset();
  // A hull still waiting keeps its one place in the queue.
  if (!queuedIn_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Internal().QueueHull(this);
  ShapeChanged();
}

ShapeDesc ConvexHullCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Hull;
  // Lent, not copied: the pointer is good only while the collider lives, and SetPoints changes
  // what it shows.
  d.points = &points_;
  return d;
}

}  // namespace engine
