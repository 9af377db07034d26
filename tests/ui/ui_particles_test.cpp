// Particles drawn by the interface: one quad per live particle where the
// particle is on the canvas, sized and faded by the emitter's curves, in a
// window of any size; nothing once the emitter is off.
#include "engine/ui/ui_particles.h"

#include "engine/render/particle_emitter.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class UiParticlesTest : public UiTest {
 protected:
  ParticleEmitter* Burst(Vec2 at) {
    Object* o = MakeRect("Burst", Box({0, 0}, {0, 0}));
    o->SetLayer(kUiLayer);
    auto* e = o->AddComponent<ParticleEmitter>();
    e->startSpeedMin = e->startSpeedMax = 0;
    e->gravity = {0, 0, 0};
    e->lifetime = 1;
    e->lifetimeJitter = 0;
    e->sizeJitter = 0;
    e->startSize = 40;
    e->endSize = 20;
    e->startColor = {1, 1, 1, 1};
    e->endColor = {1, 1, 1, 0};
    o->AddComponent<UIParticles>();
    o->GetTransform().SetPosition({at.x, at.y, 0});
    return e;
  }
};

TEST_F(UiParticlesTest, OneQuadPerParticleWhereItIsOnTheCanvas) {
  for (Vec2 window : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
    SetWindow(window);
    ParticleEmitter* e = Burst({100, 50});
    e->Emit(3);
    UiDrawList list;
    ui.BuildDrawList(list, window);
    ASSERT_EQ(list.quads.size(), 3u);
    const CanvasMapping& map = Canvas::Mapping();
    Vec2 centre = map.ToWindow({100, 50});
    for (const UiQuad& q : list.quads) {
      EXPECT_NEAR((q.min.x + q.max.x) * 0.5f, centre.x, 0.01f);
      EXPECT_NEAR((q.min.y + q.max.y) * 0.5f, centre.y, 0.01f);
      EXPECT_NEAR(q.max.x - q.min.x, 40 * map.scale, 0.01f);
    }
    rt.DestroyImmediate(e->GetObject());
  }
}

TEST_F(UiParticlesTest, SizeAndAlphaFollowTheCurvesAndAnOffEmitterDrawsNothing) {
  ParticleEmitter* e = Burst({0, 0});
  e->Emit(1);
  e->Simulate(0.5f);
  UiDrawList list;
  ui.BuildDrawList(list, {1280, 720});
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_NEAR(list.quads[0].max.x - list.quads[0].min.x, 30, 0.01f);
  EXPECT_NEAR(list.quads[0].color.a, 0.5f, 0.01f);
  e->GetObject()->SetActive(false);
  ui.BuildDrawList(list, {1280, 720});
  EXPECT_TRUE(list.quads.empty());
}

}  // namespace
}  // namespace ui_test
