// Camera maths the game leans on: picking rays through pixels and back, and
// which camera counts as the main one.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/runtime_host.h"

using namespace engine;

namespace {

constexpr Vec2 kScreen{1280, 720};

Camera* MakeCamera(RuntimeHost& rt, Vec3 pos, Vec3 euler, const char* name = "Cam") {
  Object* o = rt.CreateObject(name);
  o->GetTransform().SetPosition(pos);
  o->GetTransform().SetEulerAngles(euler);
  return o->AddComponent<Camera>();
}

void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(CameraTest, CentrePixelLooksAlongForwardAndCornersMatchTheFieldOfView) {
  RuntimeHost rt;
  Camera* cam = MakeCamera(rt, {1, 2, 3}, {0, 90, 0});  // looking along +x
  cam->fieldOfView = 60;
  ScreenRay centre = cam->ScreenPointToRay({640, 360}, kScreen);
  ExpectNear(centre.direction, {1, 0, 0}, 1e-4f, "centre ray");
  ExpectNear(centre.origin, Vec3{1, 2, 3} + Vec3{cam->nearClip, 0, 0}, 1e-4f,
             "ray starts on the near plane");
  // The top edge of the screen is half the field of view above the axis.
  ScreenRay top = cam->ScreenPointToRay({640, 0}, kScreen);
  // A screen y of 0 is the top edge. For a direction of unit length the arcsine of its y is the
  // elevation, and half of 60 is 30 degrees.
  EXPECT_NEAR(std::asin(top.direction.y) * kRad2Deg, 30, 1e-2f);
  // Screen x grows to the camera's right: facing +x, right is -z.
  ScreenRay right = cam->ScreenPointToRay({1280, 360}, kScreen);
  // The field of view is vertical, so the half-width at distance 1 is tan 30 times 1280/720, about
  // 1.03, and the unit direction's z comes to about -0.72.
  EXPECT_LT(right.direction.z, -0.5f);
}

TEST(CameraTest, WorldToScreenInvertsScreenPointToRay) {
  RuntimeHost rt;
  Camera* cam = MakeCamera(rt, {0, 3, -8}, {15, -20, 5});
  const Vec2 pixels[] = {{0, 0}, {1280, 720}, {100, 650}, {640, 360}, {1200, 40}};
  for (Vec2 px : pixels) {
    ScreenRay ray = cam->ScreenPointToRay(px, kScreen);
    // Points along one ray must land on that ray's own pixel, whatever their distance.
    for (float dist : {1.0f, 7.5f, 40.0f}) {
      Vec3 world = ray.origin + ray.direction * dist;
      Vec3 back = cam->WorldToScreenPoint(world, kScreen);
      EXPECT_NEAR(back.x, px.x, 0.05f) << "pixel " << px.x << "," << px.y << " at " << dist;
      EXPECT_NEAR(back.y, px.y, 0.05f) << "pixel " << px.x << "," << px.y << " at " << dist;
      EXPECT_GT(back.z, 0) << "points in front have a positive depth";
    }
  }
  // A point behind the camera is told apart by the sign of its depth.
  Vec3 behind = cam->WorldToScreenPoint(
      cam->GetTransform().Position() - cam->GetTransform().Forward() * 5, kScreen);
  EXPECT_LT(behind.z, 0);
}

TEST(CameraTest, MainIsTheMarkedEnabledCameraElseTheLowestDepth) {
  RuntimeHost rt;
  EXPECT_EQ(Camera::Main(), nullptr);
  // Made first but given the higher depth, so picking the first camera made would fail the next
  // check.
  Camera* overlay = MakeCamera(rt, {}, {}, "Overlay");
  overlay->depth = 5;
  Camera* low = MakeCamera(rt, {}, {}, "Low");
  low->depth = -1;
  EXPECT_EQ(Camera::Main(), low) << "without a marked camera the lowest depth wins";
  Camera* main = MakeCamera(rt, {}, {}, "Main");
  main->isMain = true;
  // Above Low's -1, so this camera is chosen for its mark and not for its depth.
  main->depth = 3;
  EXPECT_EQ(Camera::Main(), main);
  main->GetObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), low) << "a camera on an inactive object does not count";
  low->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), overlay);
  rt.DestroyImmediate(overlay->GetObject());
  // Overlay is destroyed, Low is disabled and Main's object is inactive, so no camera is left to
  // choose.
  EXPECT_EQ(Camera::Main(), nullptr);
  main->GetObject()->SetActive(true);
  // The mark has outlasted the time the object was inactive.
  EXPECT_EQ(Camera::Main(), main);
}

}  // namespace
