// Particle emitters as the game uses them: bursts on demand and on enable,
// lifetimes in game time, particles left behind in world space, a cap, and
// random numbers of their own.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/runtime_host.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

// Drives a single emitter by hand: a test sets its public fields, emits particles, advances rt in
// steps of 1/60 s and reads LiveCount or Particles. The ParticleSystem is added to rt so that
// those frames step the emitter. Lifetime starts at 0.5 s without jitter, so a test that needs
// longer-lived particles raises it first.
struct ParticleFixture : ::testing::Test {
  RuntimeHost rt;
  ParticleSystem system;
  Object* obj = nullptr;
  ParticleEmitter* emitter = nullptr;

  void SetUp() override {
    rt.AddSystem(&system);
    obj = rt.CreateObject("Burst");
    emitter = obj->AddComponent<ParticleEmitter>();
    emitter->lifetime = 0.5f;
    emitter->lifetimeJitter = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(1.0f / 60);
  }
};

TEST_F(ParticleFixture, EmittedParticlesLiveTheirLifetimeInGameTime) {
  emitter->Emit(30);
  EXPECT_EQ(emitter->LiveCount(), 30);
  Frames(29);  // 0.483 s
  EXPECT_EQ(emitter->LiveCount(), 30);
  // Steps past the 30th frame, where the age is 0.5 s give or take rounding and the count could go
  // either way.
  Frames(2);  // 0.517 s
  EXPECT_EQ(emitter->LiveCount(), 0);
  rt.SetPaused(true);
  emitter->Emit(5);
  Frames(120);
  EXPECT_EQ(emitter->LiveCount(), 5) << "a paused game does not age its particles";
}

TEST_F(ParticleFixture, ParticlesStartAtTheEmitterAndStayBehindWhenItMoves) {
  obj->GetTransform().SetPosition({3, 1, 2});
  emitter->gravity = {0, 0, 0};
  // With no speed and no gravity, a changed position could only come from following the emitter.
  emitter->startSpeedMin = emitter->startSpeedMax = 0;
  emitter->Emit(4);
  obj->GetTransform().SetPosition({-10, 0, 0});
  Frames(3);
  for (const Particle& p : emitter->Particles()) EXPECT_EQ(p.position, (Vec3{3, 1, 2}));
}

TEST_F(ParticleFixture, GravityAndConeShapeTheFlight) {
  emitter->coneAngle = 20;
  // Outlasts the 60 frames below, so no particle dies and startY can be compared index by index.
  emitter->lifetime = 5;
  emitter->gravity = {0, -10, 0};
  emitter->startSpeedMin = emitter->startSpeedMax = 4;
  obj->GetTransform().SetEulerAngles({90, 0, 0});  // up axis turned to +z
  emitter->Emit(50);
  std::vector<float> startY;
  for (const Particle& p : emitter->Particles()) {
    EXPECT_NEAR(Length(p.velocity), 4, 1e-3f);
    EXPECT_GT(p.velocity.z / 4, std::cos(20.5f * kDeg2Rad))
        << "outside the cone around the up axis";
    startY.push_back(p.velocity.y);
  }
  Frames(60);
  ASSERT_EQ(emitter->LiveCount(), 50);
  for (size_t i = 0; i < startY.size(); ++i)
    EXPECT_NEAR(emitter->Particles()[i].velocity.y, startY[i] - 10, 1e-2f) << "a second of gravity";
}

TEST_F(ParticleFixture, BurstOnEnableRestartsWhenTheObjectIsEnabledAgain) {
  emitter->burstOnEnable = 12;
  emitter->lifetime = 10;
  // The burst waits for a step, so a frame must run before it can be counted.
  Frames(1);
  EXPECT_EQ(emitter->LiveCount(), 12);
  emitter->Emit(3);
  obj->SetActive(false);
  EXPECT_EQ(emitter->LiveCount(), 0) << "disabling clears the live particles";
  obj->GetTransform().SetPosition({0, 5, 0});
  obj->SetActive(true);
  Frames(1);
  ASSERT_EQ(emitter->LiveCount(), 12);
  // The burst happens where the object is at the step after enabling.
  EXPECT_NEAR(emitter->Particles()[0].position.y, 5, 0.2f);
}

TEST_F(ParticleFixture, RateAndCapLimitTheCount) {
  emitter->rate = 120;
  emitter->lifetime = 100;
  Frames(30);
  // 120 per second over 30 frames is 60; the cap of 70 then lets in only about 10 of the 100.
  EXPECT_NEAR(emitter->LiveCount(), 60, 1);
  emitter->maxParticles = 70;
  emitter->Emit(100);
  EXPECT_EQ(emitter->LiveCount(), 70);
}

TEST_F(ParticleFixture, EffectsDoNotShiftTheGamesRandomNumbers) {
  Random::Seed(42);
  float expected = Random::Range(0, 1);
  Random::Seed(42);
  // A draw from Random in here or in the frames would move the sequence on, and the next value
  // would no longer match.
  emitter->Emit(100);
  Frames(3);
  EXPECT_EQ(Random::Range(0, 1), expected);
}

}  // namespace
