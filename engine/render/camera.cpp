/*
 * Keeps enabled cameras in one shared list and converts between world space and window pixels.
 * OnEnable and OnDisable maintain the list that Main searches. ScreenPointToRay and
 * WorldToScreenPoint apply the same field of view and aspect in opposite directions, so a change
 * to one must be matched in the other.
 */
#include "engine/render/camera.h"

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/live_list.h"

namespace engine {

static LiveList<Camera>& Live() {
  static LiveList<Camera> list;
  return list;
}

const std::vector<Camera*>& Camera::All() { return Live().Items(); }
void Camera::OnEnable() { Live().Add(this); }
void Camera::OnDisable() { Live().Remove(this); }

Camera* Camera::Main() {
  Camera* lowest = nullptr;
  for (Camera* c : All()) {
    if (c->isMain) return c;
    // The strict comparison lets the camera earlier in the list win when depths are equal.
    if (!lowest || c->depth < lowest->depth) lowest = c;
  }
  return lowest;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  return Mat4::View(t.Position(), t.Rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(fieldOfView, aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

ScreenRay Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
  const Transform& t = GetTransform();
  float w = screenSize.x > 0 ? screenSize.x : 1;
  float h = screenSize.y > 0 ? screenSize.y : 1;
  // Pixel to normalised device coordinates; screen y grows downwards.
  float nx = pixel.x / w * 2 - 1;
  float ny = 1 - pixel.y / h * 2;
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  Vec3 local{nx * tanHalf * (w / h), ny * tanHalf, 1};
  Vec3 dir = Normalize(t.Rotation() * local);
  // Dividing by the cosine to the forward axis puts the origin on the near plane, not on a sphere:
  // 60 degrees off axis, 0.1 becomes 0.2.
  Vec3 origin = t.Position() + dir * (nearClip / Dot(dir, t.Forward()));
  return {origin, dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
  Vec3 view = ViewMatrix().TransformPoint(world);
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  float z = view.z;
  // Points on the camera plane have no projection; keep them finite.
  float safeZ = std::fabs(z) > 1e-6f ? z : 1e-6f;
  float nx = view.x / (safeZ * tanHalf * aspect);
  float ny = view.y / (safeZ * tanHalf);
  // Behind the camera the negative z mirrors x and y, so callers check z first.
  return {(nx + 1) * 0.5f * screenSize.x, (1 - ny) * 0.5f * screenSize.y, z};
}

void Camera::Describe(FieldWriter& w) const {
  w.Field("fieldOfView", fieldOfView);
  w.Field("depth", depth);
  w.Field("isMain", isMain);
}

}  // namespace engine
