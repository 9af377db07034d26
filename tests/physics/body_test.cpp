// Bodies under gravity and forces, and how they follow the transforms that
// code writes.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsTest;

// The drop after ten frames shows that a frame runs exactly one step. With 55 in the sum the ball
// is about 0.15 down, at 2.85; two steps per frame would put 210 there and miss by far. The later
// frames give it ample time to land and come to rest.
TEST_F(BodyTest, BallFallsExactlyOneStepPerFrameAndRestsOnStaticBox) {
  Ground();
  Object* ball = Ball("Ball", {0, 3, 0});
  Frames(10);
  // Ten semi-implicit Euler steps of 1/60 s: drop = g dt^2 (1 + 2 + ... + 10).
  EXPECT_NEAR(Pos(ball).y, 3 - 9.81f * kDt * kDt * 55, 1e-3f);
  Frames(110);
  ExpectNear(Pos(ball), {0, 1.0f, 0}, 0.02f);
  EXPECT_NEAR(Body(ball)->Velocity().y, 0, 0.05f);
}

// All cases fall in one world, spaced along x so that they never touch. The ground's top is at y
// 0.5, and each expected height is that plus the distance from the object's origin down to its
// lowest point.
TEST_F(BodyTest, ShapeOffsetsAndScaleSetWhereTheObjectComesToRest) {
  Ground();
  struct Case {
    const char* name;
    std::function<Object*(RuntimeHost&)> build;
    float restY;  // of the object's origin
  };
  std::vector<Case> cases = {
      {"collider centre one unit up",
       [](RuntimeHost& host) {
         Object* o = host.CreateObject("Offset");
         o->GetTransform().SetPosition({-6, 3, 0});
         o->AddComponent<RigidBody>();
         // The sphere's lowest point is 1 - 0.5 = 0.5 above the origin, so the origin itself ends
         // level with y 0.
         o->AddComponent<SphereCollider>(0.5f)->SetCenter({0, 1, 0});
         return o;
       },
       0.0f},
      {"object scaled twice",
       [](RuntimeHost& host) {
         Object* o = host.CreateObject("Scaled");
         o->GetTransform().SetPosition({-2, 3, 0});
         // The scale must reach the collider: radius 0.5 becomes 1, and 0.5 + 1 gives the rest
         // height of 1.5.
         o->GetTransform().SetLocalScale({2, 2, 2});
         o->AddComponent<RigidBody>();
         o->AddComponent<SphereCollider>(0.5f);
         return o;
       },
       1.5f},
      {"compound of two child boxes",
       [](RuntimeHost& host) {
         Object* o = host.CreateObject("Group");
         o->GetTransform().SetPosition({3, 3, 0});
         o->AddComponent<RigidBody>(2.0f);
         // The parts have no body of their own, so their boxes join the parent's. Placed evenly at
         // -1 and 1, they leave the group balanced and it lands without tipping.
         for (float x : {-1.0f, 1.0f}) {
           Object* part = host.CreateObject("Part", o);
           part->GetTransform().SetLocalPosition({x, 0, 0});
           part->AddComponent<BoxCollider>();
         }
         return o;
       },
       1.0f},
      {"collider added before the body",
       [](RuntimeHost& host) {
         Object* o = host.CreateObject("ColliderFirst");
         o->GetTransform().SetPosition({7, 3, 0});
         // The collider exists before there is a body to own it; adding the body must take it
         // over, or it would stay hanging as a static one.
         o->AddComponent<SphereCollider>(0.5f);
         o->AddComponent<RigidBody>();
         return o;
       },
       1.0f},
  };
  std::vector<Object*> objects;
  objects.reserve(cases.size());
  for (auto& c : cases) objects.push_back(c.build(rt));
  Frames(150);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(Pos(objects[i]).y, cases[i].restY, 0.03f);
    // Resting at the right height is not enough: the object must not have turned on landing
    // either.
    EXPECT_LT(Angle(objects[i]->GetTransform().Rotation(), Quat{}), 2.0f);
  }
}

TEST_F(BodyTest, ReparentedColliderJoinsTheBodyAboveItOrBecomesStatic) {
  Ground();
  Object* loose = StaticBox("Loose", {0, 3, 0}, {1, 1, 1});
  Object* ball = Ball("Ball", {0, 5, 0});
  Frames(60);
  // The box is centred at 3 with its top at 3.5, and the ball's radius of 0.5 puts its centre at
  // 4.
  EXPECT_NEAR(Pos(ball).y, 4.0f, 0.02f);  // resting on the static box
  EXPECT_EQ(physics.StaticColliderCount(), 2u);
  // Under the ball the box becomes part of it, and both fall to the ground.
  loose->SetParent(ball);
  // The box hangs one unit below the ball and moves with it as one body. It lands first, at 0.5 +
  // 0.5 = 1, which leaves the ball at 2.
  Frames(90);
  EXPECT_EQ(physics.StaticColliderCount(), 1u);
  EXPECT_NEAR(Pos(loose).y, 1.0f, 0.03f);
  EXPECT_NEAR(Pos(ball).y, 2.0f, 0.03f);
  // Taken out again, it is static where it stands.
  loose->SetParent(nullptr);
  Frames(1);
  EXPECT_EQ(physics.StaticColliderCount(), 2u);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 1, -5}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.object, loose);
  // No body in the hit shows that the box went back to being static rather than staying part of
  // the ball.
  EXPECT_EQ(hit.rigidBody, nullptr);
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirAmount) {
  struct Case {
    ForceMode mode;
    Vec3 push;
    float mass;
    float expectedVx;
  };
  // The mass counts only for Force and Impulse: 600 / 60 / 2 = 5 and 10 / 2 = 5. Acceleration
  // gives 60 / 60 = 1 and VelocityChange gives 3, whatever the mass.
  const Case cases[] = {
      {ForceMode::Force, {600, 0, 0}, 2, 600 * kDt / 2},  // over exactly one step
      {ForceMode::Acceleration, {60, 0, 0}, 2, 60 * kDt},
      {ForceMode::Impulse, {10, 0, 0}, 2, 5},
      {ForceMode::VelocityChange, {3, 0, 0}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Object* o = Ball("Probe", {0, 50, 0}, 0.5f, c.mass);
    Frames(1);
    // Clears the speed gained in the frame before, so the check on y sees the gravity of a single
    // step.
    Body(o)->SetVelocity({});
    Body(o)->AddForce(c.push, c.mode);
    Frames(1);
    EXPECT_NEAR(Body(o)->Velocity().x, c.expectedVx, 1e-3f);
    EXPECT_NEAR(Body(o)->Velocity().y, -9.81f * kDt, 1e-3f);
    Frames(1);  // the push does not act again
    EXPECT_NEAR(Body(o)->Velocity().x, c.expectedVx, 1e-3f);
    // The next probe is made at the same point, so this one must be gone first.
    rt.DestroyImmediate(o);
  }
}

TEST_F(BodyTest, ReleasingAHeldKinematicBallLaunchesItFromWhereItWasPut) {
  // The sling's shot: the ball waits kinematic far away, then in one frame is
  // put at the sling, made dynamic and continuous, and pushed once.
  Object* ball = Ball("MBall", {0, 1, 0}, 0.1f, 0.5f);
  RigidBody* rb = Body(ball);
  rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
  rb->SetKinematic(true);
  ball->GetTransform().SetPosition({1000, 1000, 1000});
  Frames(30);
  ExpectNear(Pos(ball), {1000, 1000, 1000}, 1e-3f);  // kinematic: no fall

  Vec3 sling{0, 1, -5};
  Vec3 dir = Normalize(Vec3{0, 0.2f, 1});
  ball->GetTransform().SetPosition(sling);
  // This has to come before AddForce, because a force on a kinematic body is dropped.
  rb->SetKinematic(false);
  rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  rb->AddForce(dir * 6000);
  Frames(1);
  // The force acts for one step on a mass of 0.5: 6000 / 60 / 0.5 = 200 units a second, plus one
  // step of gravity. The step moves the ball with this new velocity, so it is already about 3.3
  // units from the sling after the first frame.
  Vec3 v = dir * (6000 * kDt / 0.5f) + Vec3{0, -9.81f * kDt, 0};
  ExpectNear(rb->Velocity(), v, 1e-2f);
  ExpectNear(Pos(ball), sling + v * kDt, 1e-3f);
}

TEST_F(BodyTest, ForcesOnKinematicOrInactiveBodiesAreDropped) {
  Object* held = Ball("Held", {0, 5, 0});
  Body(held)->SetKinematic(true);
  Body(held)->AddForce({1000, 0, 0});
  Object* off = Ball("Off", {5, 5, 0});
  off->SetActive(false);
  Body(off)->AddForce({1000, 0, 0});
  Frames(1);
  // The force given while the object was inactive must not have been kept for the moment it comes
  // back.
  off->SetActive(true);
  Frames(1);
  ExpectNear(Pos(held), {0, 5, 0}, 1e-4f);
  EXPECT_NEAR(Body(off)->Velocity().x, 0, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  Ground();
  Object* pusher = rt.CreateObject("Pusher");
  pusher->GetTransform().SetPosition({-2, 1.0f, 0});
  pusher->AddComponent<RigidBody>()->SetKinematic(true);
  pusher->AddComponent<BoxCollider>();
  Object* crate = rt.CreateObject("Crate");
  crate->GetTransform().SetPosition({0, 1.0f, 0});
  crate->AddComponent<RigidBody>();
  crate->AddComponent<BoxCollider>()->SetFriction(0.2f);
  Frames(30);  // let the crate settle (and sleep, if it will)
  for (int i = 0; i < 60; ++i) {
    // 60 frames of 0.05 take the pusher from -2 to 1. It meets the crate's back face, at -0.5,
    // after about 20 frames and pushes it from then on.
    pusher->GetTransform().SetPosition({-2 + 0.05f * static_cast<float>(i + 1), 1.0f, 0});
    Frames(1);
  }
  // The pusher is where its transform is, not fallen, and in the world there.
  ExpectNear(Pos(pusher), {1, 1, 0}, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({1, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.object, pusher);
  // The crate was shoved ahead of the pusher's front face (x = 1.5).
  EXPECT_GT(Pos(crate).x, 1.9f);
}

TEST_F(BodyTest, CodeMovingADynamicBodyMovesItAndKeepsItsVelocity) {
  Object* carrier = rt.CreateObject("Carrier");
  Object* direct = Ball("Direct", {0, 10, 0});
  Object* rider = Ball("Rider", {0, 10, 3}, 0.5f, 1, carrier);
  for (Object* o : {direct, rider}) {
    Body(o)->SetUseGravity(false);
    Body(o)->SetVelocity({1, 0, 0});
  }
  Frames(1);
  // The written position replaces the one reached so far, and the step that follows adds one step
  // of travel: 20 + kDt.
  direct->GetTransform().SetPosition({20, 10, 0});
  carrier->GetTransform().SetPosition({-20, 0, 0});  // the rider goes along
  Frames(1);
  ExpectNear(Pos(direct), {20 + kDt, 10, 0}, 1e-3f);
  // The rider keeps the step it made before the carrier moved and adds another, hence -20 + 2 *
  // kDt.
  ExpectNear(Pos(rider), {-20 + 2 * kDt, 10, 3}, 1e-3f);
  ExpectNear(Body(rider)->Velocity(), {1, 0, 0}, 1e-4f);
  // A kinematic rider follows its moving parent too.
  Object* held = Ball("Held", {0, 10, -3}, 0.5f, 1, carrier);
  Body(held)->SetKinematic(true);
  Frames(1);
  carrier->GetTransform().SetPosition({-40, 0, 0});
  Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({-20, 10, -10}, {0, 0, 1}, &hit));  // made at x 0, carried 20 on
  EXPECT_EQ(hit.object, held);
  // Even a sleeping body is moved (and woken) by code.
  Body(direct)->SetVelocity({});
  Body(direct)->Sleep();
  Frames(1);
  direct->GetTransform().SetPosition({30, 10, 0});
  Frames(1);
  ExpectNear(Pos(direct), {30, 10, 0}, 1e-3f);
  EXPECT_FALSE(Body(direct)->IsSleeping());
}

// The inner ball is a child in the hierarchy but has a body of its own, so the fall of its parent
// must not drag it along.
TEST_F(BodyTest, ABodyInsideAnotherBodyKeepsItsOwnMotion) {
  // Each writes its own world pose back, whichever the world steps first.
  Object* outer = rt.CreateObject("Outer");
  outer->GetTransform().SetPosition({0, 20, 0});
  Object* inner = Ball("Inner", {3, 20, 0}, 0.5f, 1, outer);
  outer->AddComponent<RigidBody>();
  outer->AddComponent<SphereCollider>();
  Body(inner)->SetUseGravity(false);
  Body(inner)->SetVelocity({0, 0, 2});
  Frames(30);
  // The steps sum to 465, a drop of about 1.27. In the same half second the inner ball covers 2 *
  // 0.5 = 1 along z and stays at height 20.
  float drop = 9.81f * kDt * kDt * (30 * 31 / 2.0f);  // 30 steps from rest
  ExpectNear(Pos(outer), {0, 20 - drop, 0}, 1e-3f);
  ExpectNear(Pos(inner), {3, 20, 1}, 1e-3f);
}

TEST_F(BodyTest, PiecesRideTurningAndSlidingCarriersWithoutWandering) {
  // A carrier turns and slides every frame; a dynamic piece stands on a
  // platform that moves with it. Riding through the hierarchy, the piece must
  // stay put on the platform rather than being carried a second time by it.
  Ground();
  // Either the platform is a static collider that moves only because its parent does, or the
  // carrier itself is a kinematic body with the box on it.
  enum class Platform { StaticCollider, KinematicCarrier };
  for (Platform kind : {Platform::StaticCollider, Platform::KinematicCarrier}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Object* carrier = rt.CreateObject("Carrier");
    carrier->GetTransform().SetPosition({0, 2, 0});
    if (kind == Platform::KinematicCarrier) {
      carrier->AddComponent<RigidBody>()->SetKinematic(true);
      carrier->AddComponent<BoxCollider>(Vec3{8, 0.2f, 8});
    } else {
      StaticBox("Platform", {0, 2, 0}, {8, 0.2f, 8}, carrier);
    }
    Object* piece = rt.CreateObject("Piece", carrier);
    // The piece starts just touching: half the platform's 0.2 plus half the cylinder's height of 1
    // is 0.6. Being 2.5 off the centre, it is swept round a circle when the carrier turns.
    piece->GetTransform().SetLocalPosition({2.5f, 0.6f, 0});
    piece->AddComponent<RigidBody>(0.3f);
    piece->AddComponent<CylinderCollider>(0.2f, 1.0f);
    Frames(30);
    // Taken in the carrier's space once the piece has settled, so any later difference is
    // wandering on the platform and not the ride itself.
    Vec3 settled = piece->GetTransform().LocalPosition();
    // 240 frames of 1.5 make one full turn of 360, while the sine slides the carrier to both
    // sides.
    for (int i = 0; i < 240; ++i) {
      Transform& t = carrier->GetTransform();
      t.SetLocalEulerAngles(t.LocalEulerAngles() + Vec3{0, 1.5f, 0});
      t.SetPosition({std::sin(static_cast<float>(i) * 0.05f), 2, 0});
      Frames(1);
    }
    ExpectNear(piece->GetTransform().LocalPosition(), settled, 0.05f);
    EXPECT_LT(Angle(piece->GetTransform().LocalRotation(), Quat{}), 3.0f);
    rt.DestroyImmediate(carrier);
  }
}

TEST_F(BodyTest, ContinuousDetectionStopsAFastSmallBallAtAThinWall) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  };
  // The wall spans z 4.975 to 5.025, and the ball, of radius 0.1, starts at 0.5 and moves 1 per
  // step. Its centre is at 4.5 and then 5.5, so it touches the wall at neither end of that step
  // and a discrete test misses it.
  const Case cases[] = {
      {CollisionDetectionMode::Discrete, false},  // shows the wall is thin enough to miss
      {CollisionDetectionMode::Continuous, true},
      {CollisionDetectionMode::ContinuousSpeculative, true},
  };
  Object* wall = StaticBox("Wall", {0, 0, 5}, {4, 4, 0.05f});
  ContactLog* log = wall->AddComponent<ContactLog>();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The wall and its log are shared by the cases, so contacts of an earlier ball must not be
    // counted.
    log->hits.clear();
    Object* ball = Ball("MBall", {0, 0, 0.5f}, 0.1f);
    Body(ball)->SetUseGravity(false);
    Body(ball)->SetCollisionDetectionMode(c.mode);
    Body(ball)->SetVelocity({0, 0, 60});  // a metre per step
    Frames(20);
    if (c.stopped) {
      EXPECT_LT(Pos(ball).z, 5.0f);
      EXPECT_EQ(log->Count("MBall"), 1);
    } else {
      // Nothing slows the ball that got through: 20 steps bring it to about 20.5.
      EXPECT_GT(Pos(ball).z, 10.0f);
    }
    rt.DestroyImmediate(ball);
  }
}

TEST_F(BodyTest, DisabledColliderLeavesTheWorldAndEnabledOneReturns) {
  Object* ground = Ground();
  Object* ball = Ball("Ball", {0, 1.0f, 0});
  Frames(30);
  EXPECT_NEAR(Pos(ball).y, 1.0f, 0.02f);
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  Frames(30);
  // The ball has to start falling when its support goes, even if it had come to rest. 30 steps
  // drop it about 1.27, from 1 to below 0.
  EXPECT_LT(Pos(ball).y, 0.0f);
  // The ball is lifted and its falling speed cleared before the ground returns, so that it lands
  // on top instead of being caught inside the box.
  ball->GetTransform().SetPosition({0, 3, 0});
  Body(ball)->SetVelocity({});
  ground->GetComponent<BoxCollider>()->SetEnabled(true);
  Frames(90);
  EXPECT_NEAR(Pos(ball).y, 1.0f, 0.02f);
}

TEST_F(BodyTest, BadValuesAreRefusedWithTheFieldAndObjectNamed) {
  Object* o = rt.CreateObject("Bottle");
  RigidBody* rb = o->AddComponent<RigidBody>();
  SphereCollider* sphere = o->AddComponent<SphereCollider>();
  // The message itself is examined, which EXPECT_THROW does not allow, so the exception is caught
  // by hand.
  try {
    rb->SetMass(0);
    FAIL() << "mass 0 accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'Bottle'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("mass"), std::string::npos) << e.what();
  }
  EXPECT_THROW(sphere->SetRadius(-1), std::invalid_argument);
  EXPECT_THROW(BoxCollider(Vec3{1, 0, 1}), std::invalid_argument);
  // Four points in the plane z = 0 enclose no volume. Moving the last one off the plane, as below,
  // makes a tetrahedron, which is accepted.
  EXPECT_THROW(ConvexHullCollider({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}),
               std::invalid_argument);  // flat
  EXPECT_NO_THROW(ConvexHullCollider({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
}

// Covers both orders of destruction, since each side holds links to the other that must be undone
// by whichever goes first.
TEST(PhysicsWorldLifetime, WorldMayGoBeforeTheRuntimeOrAfterIt) {
  {
    RuntimeHost inner;
    auto world = std::make_unique<PhysicsWorld>();
    inner.AddSystem(world.get());
    Object* b = inner.CreateObject("B");
    b->AddComponent<RigidBody>();
    b->AddComponent<SphereCollider>();
    inner.Frame(kDt);
    world.reset();     // bodies are left behind, unregistered
    inner.Frame(kDt);  // and the runtime no longer calls the world
    // Deactivating the object now reaches a body whose world is gone, and must not touch that
    // world.
    b->SetActive(false);
  }
  {
    auto world = std::make_unique<PhysicsWorld>();
    {
      RuntimeHost inner;
      inner.AddSystem(world.get());
      Object* b = inner.CreateObject("B");
      b->AddComponent<RigidBody>();
      b->AddComponent<SphereCollider>();
      inner.Frame(kDt);
    }
    // The runtime's end destroyed the objects, and their bodies and colliders must have left the
    // surviving world with them.
    EXPECT_EQ(world->BodyCount(), 0u);
    EXPECT_EQ(world->StaticColliderCount(), 0u);
  }
}

}  // namespace
}  // namespace physics_test
