/*
 * Turns presses, drags and releases into aimed shots. A press starts the draw, and AnimUpdate
 * pulls the pouch back until it is drawn; letting go then launches the ball through ReleaseBall,
 * while letting go earlier only sends the pouch back to rest. Dragging moves a marker in the
 * scene, which sets the aim. Apart from noticing a new level, Update works only while balls are
 * left and play is not paused.
 */
#include "gameplay/sling_controller.h"

#include <algorithm>
#include <cmath>

#include "data/level_manager_data.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/line_strip.h"
#include "engine/tween/tween.h"
#include "gameplay/aim_model.h"
#include "gameplay/level_manager.h"

using namespace engine;

namespace {
Vec3 PositionOf(const ObjectRef& o) { return o ? o->GetTransform().Position() : Vec3{}; }
}  // namespace

// The pouch rests midway between the two outer points, and shots start from there. The marker's
// place in the scene is kept for CentreAim.
void SlingController::Awake() {
  line = GetObject()->GetComponent<LineStrip>();
  Vec3 a = PositionOf(points[0]);
  Vec3 b = PositionOf(points[2]);
  slingcenter = a + (b - a) * 0.5f;
  if (Object* pouch = Pouch()) pouch->GetTransform().SetPosition(slingcenter);
  aimcentre = PositionOf(aimer);
}

void SlingController::CentreAim() {
  if (Object* marker = aimer.Get()) marker->GetTransform().SetPosition(aimcentre);
  pointer = aimcentre;
  recentre = false;
}

// Without a camera or a marker the answer is true, so ReleaseBall asks for no recentring after a
// hit.
bool SlingController::AimInView() const {
  const Camera* cam = Camera::Main();
  const Object* marker = aimer.Get();
  if (!cam || !marker) return true;
  const Vec2 size = RT().InputNow().screenSize;
  const Vec3 at = cam->WorldToScreenPoint(marker->GetTransform().Position(), size);
  // A marker at the very edge shows only half its ring.
  const float margin = 0.05f * std::min(size.x, size.y);
  // On a 1080 by 1920 screen the margin is 54 pixels. A positive z puts the marker in front of the
  // camera.
  return at.z > 0 && at.x >= margin && at.x <= size.x - margin && at.y >= margin &&
         at.y <= size.y - margin;
}

void SlingController::Update() {
  // A level build, whatever made it, gives the aim a fresh start.
  if (LevelManager* m = LevelManager::instance.Get(); m && !(m->loadedlevel == seenlevel_)) {
    seenlevel_ = m->loadedlevel;
    if (!onhold) CentreAim();
  }
  if (ballcount <= 0 || LevelManager::onpause) return;
  Object* marker = aimer.Get();
  if (!marker) return;
  const InputState& in = RT().InputNow();
  Vec3 pointerPx{in.pointer.x, in.pointer.y, 0};
  // Once it has shrunk away, where nobody sees it move; or at the press that
  // comes first.
  if (recentre && !onhold && (in.pointerDown || marker->GetTransform().LocalScale().x <= 0))
    CentreAim();

  if (in.pointerDown) {
    onhold = true;
    ip = pointerPx;
    // The drag starts from where the marker is, so a press elsewhere on the screen does not make
    // it jump.
    pointer = marker->GetTransform().Position();
    if (Object* ball = hitball.Get()) {
      if (auto* body = ball->GetComponent<RigidBody>()) {
        body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
        body->SetKinematic(true);
      }
      ball->GetTransform().SetPosition(kBallParking);
    }
    if (Object* pouch = Pouch()) pouch->SetActive(true);
    anstatus = SlingState::Drawing;
    timer = 0;
    // The pouch is pulled to the side of the centre away from the marker: with the centre at the
    // origin and the marker at (0, 0, 10), to `kPouchPull` along -z.
    targetpos =
        slingcenter + Normalize(slingcenter - marker->GetTransform().Position()) * aim::kPouchPull;
    currentpos = PositionOf(points[1]);
    Tween::ScaleTo(marker, {.x = 0.15f, .y = 0.15f},
                   {.time = 0.5f, .ease = Ease::OutQuart, .isLocal = true});
  }

  if (in.pointerUp) {
    onhold = false;
    // Let go too early, the pouch heads back from wherever it has got to. The state is not Drawn,
    // so the ReleaseBall below returns at once and no ball is spent.
    if (anstatus == SlingState::Drawing) {
      targetpos = slingcenter;
      currentpos = PositionOf(points[1]);
      timer = 0;
      anstatus = SlingState::Returning;
    }
    ReleaseBall();
  }

  if (onhold) {
    diff = pointerPx - ip;
    ip = pointerPx;
    pointer = aim::DragPointer(pointer, {diff.x, diff.y});
    marker->GetTransform().SetPosition(aim::Glide(marker->GetTransform().Position(), pointer));
    // While still drawing, the pouch belongs to AnimUpdate, which heads for the target fixed at
    // the press.
    if (anstatus == SlingState::Drawn)
      if (Object* pouch = Pouch())
        pouch->GetTransform().SetPosition(
            slingcenter +
            Normalize(slingcenter - marker->GetTransform().Position()) * aim::kPouchPull);
  }

  StringUpdate();
  AnimUpdate();
}

// The ray runs from the marker straight away from the camera, so it meets what the player sees
// behind the marker. A hit is aimed at slightly raised, a miss at a point `kNoHitReach` along the
// ray.
void SlingController::ReleaseBall() {
  if (anstatus != SlingState::Drawn) return;
  Object* marker = aimer.Get();
  Object* ball = hitball.Get();
  if (Object* pouch = Pouch()) {
    pouch->GetTransform().SetPosition(slingcenter);
    pouch->SetActive(false);
  }
  Vec3 from = marker ? marker->GetTransform().Position() : slingcenter;
  Vec3 eye = Camera::Main() ? Camera::Main()->GetTransform().Position() : Vec3{};
  Vec3 dir = Normalize(from - eye);
  Vec3 target = from + dir * aim::kNoHitReach;
  RaycastHit hit;
  // Only a flag, since the marker is still visible and shrinking; Update moves it later. A hit
  // clears it if the marker is well in view.
  recentre = true;
  if (PhysicsWorld* world = PhysicsWorld::Current(); world && world->Raycast(from, dir, &hit)) {
    target = hit.point + Vec3{0, aim::kTargetLift, 0};
    recentre = !AimInView();
  }
  if (ball) {
    ball->GetTransform().SetPosition(slingcenter);
    if (auto* body = ball->GetComponent<RigidBody>()) {
      // A kinematic body ignores forces, so this must come before AddForce.
      body->SetKinematic(false);
      body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
      body->AddForce(Normalize(target - ball->GetTransform().Position()) * aim::kLaunchForce);
    }
  }
  anstatus = SlingState::Idle;
  if (marker) Tween::ScaleTo(marker, {.x = 0.0f, .y = 0.0f}, {.time = 0.25f, .isLocal = true});
  ballcount -= 1;
  LevelManager::ballsutilised = static_cast<uint8_t>(LevelManager::ballsutilised + 1);
  if (LevelManager* m = LevelManager::instance.Get()) m->BallReleased();
}

void SlingController::StringUpdate() {
  LineStrip* strip = line.Get();
  if (!strip) return;
  for (int i = 0; i < 3; ++i) strip->SetPosition(i, PositionOf(points[static_cast<size_t>(i)]));
}

void SlingController::AnimUpdate() {
  const bool drawing = anstatus == SlingState::Drawing;
  if (!drawing && anstatus != SlingState::Returning) return;
  // Fast at first, then slowing: a timer of 0.5 gives 1 - 0.5^4 = 0.9375 of the way. The timer is
  // below 1 here, as reaching 1 resets it and ends the movement.
  float e = 1.0f - std::pow(1.0f - timer, 4.0f);
  if (Object* pouch = Pouch())
    pouch->GetTransform().SetPosition(currentpos * (1 - e) + targetpos * e);
  timer += drawing ? aim::DrawStep(Time().deltaTime) : aim::kReturnRate * Time().deltaTime;
  if (timer >= 1.0f) {
    timer = 0;
    anstatus = drawing ? SlingState::Drawn : SlingState::Idle;
  }
}

void SlingController::Describe(FieldWriter& w) const {
  w.Field("points", points);
  w.Field("aimer", aimer);
  w.Field("hitball", hitball);
  w.Field("line", line);
  w.Field("onhold", onhold);
  w.Field("ip", ip);
  w.Field("diff", diff);
  w.Field("slingcenter", slingcenter);
  w.Field("pointer", pointer);
  w.Field("timer", timer);
  w.Field("anstatus", static_cast<int>(anstatus));
  w.Field("targetpos", targetpos);
  w.Field("currentpos", currentpos);
  w.Field("aimcentre", aimcentre);
  w.Field("recentre", recentre);
}
