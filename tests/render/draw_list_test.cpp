// The draw-list build: which renderers are drawn, how they batch, the order
// of glass, and the draw-call budget of a heavy level.
#include <gtest/gtest.h>

#include "demo_meshes.h"
#include "demo_scene.h"
#include "engine/core/log.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_strip.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_draw_list.h"

using namespace engine;

namespace {

// Builds a small world in a RuntimeHost, turns it into a SceneDrawList and checks the list itself,
// so no window is opened. A fixture test adds renderers with Add, changes them, then calls Build
// and reads the batches in each camera's pass. Batches point into the list's shared instances
// array, so order within a batch is read through firstInstance. The budget test skips the fixture
// and counts the demo scene's draw calls with NullRenderer.
constexpr Vec2 kSize{1280, 720};

struct DrawListFixture : ::testing::Test {
  RuntimeHost rt;
  MeshPtr cube = demo::BoxMesh("cube", {1, 1, 1}, {1, 1, 1, 1});
  MeshPtr ball = demo::LatheMesh("ball", {{0, 0}, {0.5f, 0.5f}, {0, 1}}, 8, {1, 1, 1, 1});
  MaterialPtr red = MakeMaterial("red", BlendMode::Opaque);
  MaterialPtr blue = MakeMaterial("blue", BlendMode::Opaque);
  MaterialPtr glass = MakeMaterial("glass", BlendMode::Transparent);

  static MaterialPtr MakeMaterial(const char* name, BlendMode blend) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->blend = blend;
    return m;
  }
  // The camera sits at z = -10 and looks toward +z, so an object's depth is its z plus 10: a cube
  // at z = 2 is 12 away, one at z = -30 is behind.
  void SetUp() override {
    Object* cam = rt.CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->isMain = true;
    rt.CreateObject("Sun")->AddComponent<DirectionalLight>();
  }
  MeshRenderer* Add(MeshPtr mesh, MaterialPtr mat, Vec3 pos) {
    Object* o = rt.CreateObject("Thing");
    o->GetTransform().SetPosition(pos);
    return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  }
  // Hands over only the window size, so cameras and renderers must be in place before the call,
  // and a later change needs another Build.
  SceneDrawList Build() {
    SceneDrawList list;
    list.Build(kSize);
    return list;
  }
};

uint32_t Instances(const std::vector<DrawBatch>& batches) {
  uint32_t n = 0;
  for (const DrawBatch& b : batches) n += b.instanceCount;
  return n;
}

TEST_F(DrawListFixture, RepeatedMeshesOfOneMaterialShareOneInstancedDraw) {
  for (int i = 0; i < 10; ++i) Add(cube, red, {i * 0.5f - 2, 0, 0});
  for (int i = 0; i < 4; ++i) Add(cube, blue, {0, i * 0.5f, 0});
  Add(ball, red, {1, 1, 0});
  SceneDrawList list = Build();
  ASSERT_EQ(list.passes.size(), 1u);
  const CameraPass& pass = list.passes[0];
  // Three mesh and material pairs: 10 red cubes, 4 blue cubes and 1 red ball. For shadows the 14
  // cubes merge, leaving cube and ball.
  ASSERT_EQ(pass.opaque.size(), 3u);
  EXPECT_EQ(Instances(pass.opaque), 15u);
  // The shadow pass needs shapes only: one draw per mesh whatever the material.
  ASSERT_EQ(pass.shadowCasters.size(), 2u);
  EXPECT_EQ(Instances(pass.shadowCasters), 15u);
  for (const DrawBatch& b : pass.opaque)
    for (uint32_t i = 0; i < b.instanceCount; ++i)
      EXPECT_TRUE(b.material == red || b.material == blue);
}

TEST_F(DrawListFixture, OnlyLiveVisibleRenderersOnDrawnLayersAreDrawn) {
  MeshRenderer* shown = Add(cube, red, {0, 0, 0});
  MeshRenderer* disabled = Add(cube, red, {1, 0, 0});
  disabled->SetEnabled(false);
  MeshRenderer* inactive = Add(cube, red, {2, 0, 0});
  inactive->GetObject()->SetActive(false);
  Add(cube, red, {0, 0, -30});  // behind the camera: culled, but may still cast
  MeshRenderer* otherLayer = Add(cube, red, {-1, 0, 0});
  otherLayer->GetObject()->SetLayer(5);
  Camera::Main()->cullingMask = ~(1u << 5);
  Add(nullptr, red, {0, 1, 0});   // no mesh yet: skipped, not a crash
  Add(cube, nullptr, {0, 2, 0});  // no material yet
  SceneDrawList list = Build();
  EXPECT_EQ(Instances(list.passes[0].opaque), 1u);
  // One more than the picture shows: being left out of the picture does not by itself keep a
  // renderer from casting.
  EXPECT_EQ(Instances(list.passes[0].shadowCasters), 2u);
  rt.DestroyImmediate(shown->GetObject());
  EXPECT_EQ(Instances(Build().passes[0].opaque), 0u);
}

// The light's box covers what the camera sees: a caster far off to the side
// throws no shadow into the picture and is not drawn into the map.
TEST_F(DrawListFixture, CastersOutsideTheLightsBoxAreLeftOutOfTheShadowPass) {
  Add(cube, red, {0, 0, 0});
  Add(ball, red, {400, 0, 0});
  SceneDrawList list = Build();
  const CameraPass& pass = list.passes[0];
  ASSERT_TRUE(pass.castShadows);
  ASSERT_EQ(pass.shadowCasters.size(), 1u);
  EXPECT_EQ(pass.shadowCasters[0].mesh, cube);
}

TEST_F(DrawListFixture, SetMaterialMovesARendererToItsNewBatch) {
  MeshRenderer* box = Add(cube, red, {0, 0, 0});
  Add(cube, red, {1, 0, 0});
  // The new material also changes the blend mode, so the box must leave the opaque list for the
  // transparent one; the other cube stays behind.
  box->SetMaterial(glass);
  SceneDrawList list = Build();
  EXPECT_EQ(Instances(list.passes[0].opaque), 1u);
  ASSERT_EQ(list.passes[0].transparent.size(), 1u);
  EXPECT_EQ(list.passes[0].transparent[0].material, glass);
}

TEST_F(DrawListFixture, GlassDrawsFarthestGroupFirstAndBackToFrontWithinAGroup) {
  MaterialPtr glass2 = MakeMaterial("glass2", BlendMode::Transparent);
  // Added as 2, 8, 5, so neither insertion order nor its reverse gives the expected 8, 5, 2. The
  // ball at 12 lies beyond the farthest glass cube, so glass2 leads although it was added last.
  Add(cube, glass, {0, 0, 2});
  Add(cube, glass, {0, 0, 8});
  Add(cube, glass, {0, 0, 5});
  Add(ball, glass2, {1, 0, 12});
  SceneDrawList list = Build();
  const auto& t = list.passes[0].transparent;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].material, glass2) << "the group with the farthest member goes first";
  ASSERT_EQ(t[1].instanceCount, 3u);
  float z[3];
  // Element 14 of the matrix is the z translation, here the world z given to Add.
  for (int i = 0; i < 3; ++i) z[i] = list.instances[t[1].firstInstance + i].m[14];
  EXPECT_EQ(z[0], 8);
  EXPECT_EQ(z[1], 5);
  EXPECT_EQ(z[2], 2);
}

// Opaque batches go nearest first, so that what they hide is never shaded.
TEST_F(DrawListFixture, OpaqueDrawsNearestGroupFirstAndFrontToBackWithinAGroup) {
  Add(cube, red, {0, 0, 8});
  Add(cube, red, {0, 0, 2});
  Add(cube, red, {0, 0, 5});
  // Groups rank by their nearest member: ball 1, red cubes 2, blue cube 4. The red cubes draw
  // together, so those at 5 and 8 still come before the blue one at 4.
  Add(ball, blue, {1, 0, 1});
  Add(cube, blue, {-1, 0, 4});
  SceneDrawList list = Build();
  const auto& o = list.passes[0].opaque;
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[0].mesh, ball);
  EXPECT_EQ(o[1].material, red) << "red's nearest cube is nearer than blue's";
  EXPECT_EQ(o[2].material, blue);
  ASSERT_EQ(o[1].instanceCount, 3u);
  const float want[3] = {2, 5, 8};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.instances[o[1].firstInstance + i].m[14], want[i]);
}

TEST_F(DrawListFixture, OverlayCamerasDrawAfterTheMainOneInDepthOrder) {
  Object* o = rt.CreateObject("Overlay");
  Camera* overlay = o->AddComponent<Camera>();
  overlay->depth = 2;
  overlay->clear = CameraClear::DepthOnly;
  // The main camera's mask covers layer 6 too, so the one cube is counted in both passes.
  overlay->cullingMask = 1u << 6;
  Add(cube, red, {0, 0, 0})->GetObject()->SetLayer(6);
  SceneDrawList list = Build();
  ASSERT_EQ(list.passes.size(), 2u);
  EXPECT_EQ(list.passes[1].view.clear, CameraClear::DepthOnly);
  EXPECT_EQ(Instances(list.passes[1].opaque), 1u);
  EXPECT_EQ(Instances(list.passes[0].opaque), 1u) << "the main camera draws every layer";
}

TEST_F(DrawListFixture, LineStripsBecomeRibbonsAndBadIndicesAreReported) {
  Object* sling = rt.CreateObject("Sling");
  LineStrip* line = sling->AddComponent<LineStrip>(3);
  line->SetPosition(0, {-1, 0, 0});
  line->SetPosition(1, {0, -1, 0});
  line->SetPosition(2, {1, 0, 0});
  Log::TakeCaptured();
  // A strip of 3 points takes indices 0 to 2; this one is reported with the object's name and adds
  // nothing to the ribbon.
  line->SetPosition(3, {9, 9, 9});
  auto logged = Log::TakeCaptured();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Sling"), std::string::npos);
  EXPECT_NE(logged[0].find("index 3"), std::string::npos);
  SceneDrawList list = Build();
  // Two vertices per point give 3 * 2 = 6; two triangles for each of the 2 segments give 2 * 2 * 3
  // = 12 indices.
  EXPECT_EQ(list.passes[0].lineVertices.size(), 6u);
  EXPECT_EQ(list.passes[0].lineIndices.size(), 12u);
  // The ribbon is as wide as asked, across the view.
  Vec3 a = list.passes[0].lineVertices[0].position, b = list.passes[0].lineVertices[1].position;
  // Vertices 0 and 1 are the ribbon's two edges at point 0, so their midpoint is the point itself.
  EXPECT_NEAR(Distance(a, b), line->width, 1e-4f);
  EXPECT_NEAR(((a + b) * 0.5f).x, -1, 1e-4f);

  // In local space the strip follows its object.
  line->useWorldSpace = false;
  // The local point (-1, 0, 0) must now come out at (-1, 4, 0).
  sling->GetTransform().SetPosition({0, 4, 0});
  SceneDrawList moved = Build();
  Vec3 m =
      (moved.passes[0].lineVertices[0].position + moved.passes[0].lineVertices[1].position) * 0.5f;
  EXPECT_NEAR(m.x, -1, 1e-4f);
  EXPECT_NEAR(m.y, 4, 1e-4f);
}

TEST(DrawListBudget, HeavyLevelStaysUnderOneHundredDrawCalls) {
  RuntimeHost rt;
  demo::DemoOptions heavy;
  heavy.bottles = 40;
  heavy.shardsPerBottle = 8;
  demo::DemoScene scene = demo::BuildDemoScene(rt, heavy);
  scene.sparkle->Emit(30);
  scene.coins->Emit(30);
  demo::DemoUi ui = demo::MakeDemoUi(kSize);
  SceneDrawList list;
  list.Build(kSize);
  NullRenderer null;
  null.Render(list, &ui.list);
  const RenderStats& s = null.Stats();
  // 40 bottles and 40 * 8 shards make 360, and the rest of the scene must push the total above
  // that.
  EXPECT_GT(s.instances, 360) << "every bottle and shard is drawn";
  EXPECT_LT(s.drawCalls, 100);
  EXPECT_EQ(s.particles, 60);
}

}  // namespace
