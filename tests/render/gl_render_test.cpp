// The demo scene drawn for real, with OpenGL 3.3 core and with OpenGL ES 3.0,
// then looked at: the picture must not be blank, the sky must be sky-blue at
// the top, the meadow green at the bottom, the bars orange, the glass tinted,
// shadows darker than lit grass. Runs only where a display exists, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 ctest -R Gl
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "demo_scene.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_raster.h"

using namespace engine;

namespace {

struct Rgb {
  float r, g, b;
};

// Mean colour of a rectangle given in fractions of the image.
Rgb Mean(const Bitmap& img, float x0, float y0, float x1, float y1) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
      const uint8_t* p = &img.rgba[static_cast<size_t>(y * img.width + x) * 4];
      r += p[0];
      g += p[1];
      b += p[2];
      ++n;
    }
  return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
          static_cast<float>(b / n / 255)};
}

Rgb Pixel(const Bitmap& img, Vec2 at) {
  const uint8_t* p =
      &img.rgba[static_cast<size_t>(static_cast<int>(at.y) * img.width + static_cast<int>(at.x)) *
                4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

struct ApiCase {
  GraphicsApi api;
  const char* name;
};

void PrintTo(const ApiCase& c, std::ostream* os) { *os << c.name; }

class GlRenderTest : public ::testing::TestWithParam<ApiCase> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run under xvfb-run to draw";
  }
  // A window for this case's API; null, with the reason in error, if none opens.
  std::unique_ptr<Window> OpenWindow() {
    WindowOptions wo;
    wo.api = GetParam().api;
    wo.vsync = false;
    return Window::Create(wo, &error);
  }
  std::string error;
};

// The demo scene and its interface in a runtime whose render system draws
// through `renderer`.
struct DemoRig {
  DemoRig(Renderer& renderer, const Window& window)
      : ui(demo::MakeDemoUi(window.Size())),
        render(renderer, [&window] { return window.DrawableSize(); }) {
    rt.AddSystem(&particles);
    scene = demo::BuildDemoScene(rt, {});
    render.SetUiDrawList(&ui.list);
    rt.AddSystem(&render);
  }
  RuntimeHost rt;
  ParticleSystem particles;
  demo::DemoScene scene;
  demo::DemoUi ui;
  RenderSystem render;
};

TEST_P(GlRenderTest, DrawsTheDemoSceneAsExpected) {
  auto window = OpenWindow();
  ASSERT_TRUE(window) << error;
  auto renderer = GlRenderer::Create(*window, &error);
  ASSERT_TRUE(renderer) << error;

  DemoRig rig(*renderer, *window);
  demo::DemoScene& scene = rig.scene;
  scene.sparkle->Emit(40);
  scene.coins->Emit(14);
  for (int i = 0; i < 8; ++i) {
    window->PumpEvents(rig.rt.GetInput());
    rig.rt.Frame(1.0f / 60);
    if (i + 1 < 8) window->Present();
  }
  Bitmap img = renderer->CaptureFrame();
  std::filesystem::create_directories(SKARNEL_SCREENSHOT_DIR);
  std::string path =
      std::string(SKARNEL_SCREENSHOT_DIR) + "/render-demo-" + GetParam().name + ".png";
  EXPECT_EQ(WritePng(path, img), "");
  window->Present();

  ASSERT_EQ(img.width, static_cast<int>(window->DrawableSize().x));
  // What the GPU was asked to do is what the plan says.
  RenderStats planned = rig.render.LastScene().PlannedStats(&rig.ui.list, renderer->Samples() > 0);
  EXPECT_EQ(renderer->Stats().drawCalls, planned.drawCalls);
  EXPECT_EQ(renderer->Stats().particles, 54);
  EXPECT_GT(renderer->Stats().shadowDrawCalls, 0);

  // Not one flat colour: count distinct coarse colours.
  std::set<int> colours;
  for (size_t i = 0; i < img.rgba.size(); i += size_t{4} * 97)
    colours.insert((img.rgba[i] >> 4) << 8 | (img.rgba[i + 1] >> 4) << 4 | (img.rgba[i + 2] >> 4));
  EXPECT_GT(colours.size(), 40u);

  Rgb sky = Mean(img, 0.4f, 0.02f, 0.6f, 0.08f);
  EXPECT_GT(sky.b, sky.r + 0.1f) << "the top of the frame should be sky blue";
  Rgb grass = Mean(img, 0.05f, 0.88f, 0.25f, 0.98f);
  EXPECT_GT(grass.g, grass.r + 0.1f) << "the bottom corners should be meadow green";
  EXPECT_GT(grass.g, grass.b + 0.1f);
  Rgb bar = Mean(img, 0.06f, 0.05f, 0.18f, 0.12f);
  EXPECT_GT(bar.r, 0.8f) << "the orange top bar is missing";
  EXPECT_LT(bar.b, 0.45f);

  // The glass bottle in the middle of the table is tinted and lets the scene
  // through: its pixel differs from the table and from the sky behind.
  Vec2 size = window->Size();
  Vec3 bottleMid = scene.camera->WorldToScreenPoint(
      scene.bottles[2]->GetTransform().Position() + Vec3{0, 0.45f, 0}, size);
  Rgb glass = Pixel(img, {bottleMid.x * img.width / size.x, bottleMid.y * img.height / size.y});
  Vec3 beside = scene.camera->WorldToScreenPoint(
      scene.bottles[2]->GetTransform().Position() + Vec3{0.45f, 0.45f, 0}, size);
  Rgb back = Pixel(img, {beside.x * img.width / size.x, beside.y * img.height / size.y});
  float diff =
      std::fabs(glass.r - back.r) + std::fabs(glass.g - back.g) + std::fabs(glass.b - back.b);
  EXPECT_GT(diff, 0.04f) << "the bottle does not show";
  EXPECT_LT(diff, 1.2f) << "the bottle should be see-through, not solid";

  // Under the table the grass lies in shadow.
  Vec3 under = scene.camera->WorldToScreenPoint({0, 0.02f, 3.6f}, size);
  Rgb shade = Pixel(img, {under.x * img.width / size.x, under.y * img.height / size.y});
  EXPECT_LT(shade.g, grass.g - 0.08f) << "no shadow under the table";
}

// Renderers set up other ways draw the picture of the plain one (the scene
// whole, straight into the window) from the same draw list. Handed over in
// parts (as on a CPU rasteriser; here after every batch): the very same
// pixels, since nothing the later batches need may be lost between parts.
// Multisampled (the GPU path: drawn off-screen, resolved, copied on by the
// composite): the same but for smoothed edges, vignette and interface
// included. With the GPU's nine shadow lookups in place of four: the same
// but in the shadows' soft edges. Either way the draw calls are the ones
// planned.
TEST_P(GlRenderTest, OtherRendererSetupsDrawTheSamePicture) {
  auto window = OpenWindow();
  ASSERT_TRUE(window) << error;
  GlRendererOptions plain;
  plain.msaaSamples = plain.softwareMsaaSamples = 0;
  plain.splitTriangles = plain.softwareSplitTriangles = 0;
  plain.shadowTaps = plain.softwareShadowTaps = 4;
  GlRendererOptions parts = plain, multisampled = plain, nineTaps = plain;
  parts.splitTriangles = parts.softwareSplitTriangles = 1;
  multisampled.msaaSamples = multisampled.softwareMsaaSamples = 4;
  nineTaps.shadowTaps = nineTaps.softwareShadowTaps = 9;
  auto reference = GlRenderer::Create(*window, &error, plain);
  ASSERT_TRUE(reference) << error;

  DemoRig rig(*reference, *window);
  rig.scene.sparkle->Emit(40);
  for (int i = 0; i < 4; ++i) {
    rig.rt.Frame(1.0f / 60);
    window->Present();
  }
  const SceneDrawList& list = rig.render.LastScene();
  ASSERT_GT(list.passes.at(0).opaque.size(), 2u) << "too few batches to split";
  reference->Render(list, &rig.ui.list);
  const Bitmap want = reference->CaptureFrame();
  window->Present();
  const size_t pixels = want.rgba.size() / 4;

  struct Variant {
    const char* name;
    GlRendererOptions options;
    int tolerance;   // summed over r, g and b
    size_t allowed;  // pixels further off than that
  };
  for (const Variant& v :
       {Variant{"in parts", parts, 0, 0}, Variant{"multisampled", multisampled, 48, pixels / 50},
        Variant{"nine shadow taps", nineTaps, 24, pixels / 50}}) {
    SCOPED_TRACE(v.name);
    auto renderer = GlRenderer::Create(*window, &error, v.options);
    ASSERT_TRUE(renderer) << error;
    if (v.options.msaaSamples > 0 && renderer->Samples() == 0)
      continue;  // a driver without multisampling
    renderer->Render(list, &rig.ui.list);
    Bitmap got = renderer->CaptureFrame();
    window->Present();
    EXPECT_EQ(renderer->Stats().drawCalls,
              list.PlannedStats(&rig.ui.list, renderer->Samples() > 0).drawCalls);
    ASSERT_EQ(got.rgba.size(), want.rgba.size());
    size_t far = 0;
    for (size_t i = 0; i < got.rgba.size(); i += 4) {
      int d = std::abs(got.rgba[i] - want.rgba[i]) + std::abs(got.rgba[i + 1] - want.rgba[i + 1]) +
              std::abs(got.rgba[i + 2] - want.rgba[i + 2]);
      far += d > v.tolerance;
    }
    EXPECT_LE(far, v.allowed) << "pixels that differ from the plain renderer's picture";
  }
}

// Meshes and images that free their data once a renderer has it (as a
// theme's merged scenery and the sprites do) draw the same on the frame that
// uploads them and on the next, from the renderer's own copies; meshes still
// count their triangles.
TEST_P(GlRenderTest, DataFreedOnceUploadedDrawsTheSame) {
  auto window = OpenWindow();
  ASSERT_TRUE(window) << error;
  auto reference = GlRenderer::Create(*window, &error);
  ASSERT_TRUE(reference) << error;
  DemoRig rig(*reference, *window);
  for (int i = 0; i < 2; ++i) {
    rig.rt.Frame(1.0f / 60);
    window->Present();
  }
  const SceneDrawList& list = rig.render.LastScene();
  reference->Render(list, &rig.ui.list);
  const Bitmap want = reference->CaptureFrame();
  window->Present();

  SceneDrawList freeing = list;
  std::vector<std::shared_ptr<Mesh>> freed;
  for (DrawBatch& b : freeing.passes.at(0).opaque) {
    auto mesh = std::make_shared<Mesh>(*b.mesh);
    Mesh::FreeOnceUploaded(mesh);
    b.mesh = mesh;
    freed.push_back(mesh);
  }
  ASSERT_FALSE(freed.empty());
  Bitmap& panel = *rig.ui.panel;
  const std::vector<uint8_t> panelPixels = panel.rgba;
  int repaints = 0;
  MakeRepaintable(rig.ui.panel, [&](Bitmap& b) {
    b.rgba = panelPixels;
    ++repaints;
  });

  auto renderer = GlRenderer::Create(*window, &error);
  ASSERT_TRUE(renderer) << error;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    renderer->Render(freeing, &rig.ui.list);
    Bitmap got = renderer->CaptureFrame();
    window->Present();
    EXPECT_TRUE(got.rgba == want.rgba) << "the picture changed";
  }
  for (const auto& mesh : freed) EXPECT_TRUE(mesh->Released() && mesh->vertices.empty());
  EXPECT_FALSE(panel.HasPixels());
  EXPECT_EQ(repaints, 0) << "the texture was made again";
  EXPECT_EQ(freeing.PlannedStats(&rig.ui.list).triangles,
            list.PlannedStats(&rig.ui.list).triangles);
}

TEST(WindowTest, WithoutADisplayTheErrorNamesDisplayAndHeadless) {
  // Force the X11 driver with no display to reach, whatever this machine has.
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string error;
  auto window = Window::Create({}, &error);
  unsetenv("SDL_VIDEODRIVER");
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_FALSE(window);
  EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Apis, GlRenderTest,
                         ::testing::Values(ApiCase{GraphicsApi::OpenGL33, "gl33"},
                                           ApiCase{GraphicsApi::GLES30, "gles30"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// The interface as the GL renderer draws it matches the CPU reference of the
// interface layer: placement, uv orientation, rotation, tint and blending.
TEST_P(GlRenderTest, InterfaceMatchesTheCpuReference) {
  auto window = OpenWindow();
  ASSERT_TRUE(window) << error;
  auto renderer = GlRenderer::Create(*window, &error);
  ASSERT_TRUE(renderer) << error;
  Vec2 size = window->Size();
  ASSERT_EQ(size.x, window->DrawableSize().x) << "the reference is drawn at window size";

  // A 2x2 image with four distinct corners shows which way uv and rotation go.
  auto image = std::make_shared<Bitmap>();
  image->width = image->height = 2;
  image->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  Vec2 c = size * 0.5f;
  UiDrawList ui;
  ui.quads.push_back(
      {nullptr, c - Vec2{150, 110}, c + Vec2{150, 110}, {0, 0}, {1, 1}, {0.2f, 0.6f, 0.9f, 1}});
  ui.quads.push_back({image.get(),
                      c - Vec2{120, 80},
                      c - Vec2{20, -20},
                      {0.25f, 0.25f},
                      {0.75f, 0.75f},
                      {1, 1, 1, 1}});
  ui.quads.push_back({image.get(),
                      c + Vec2{10, -70},
                      c + Vec2{130, 50},
                      {0, 0},
                      {1, 1},
                      {1, 0.8f, 0.6f, 0.7f},
                      30});
  ui.quads.push_back(
      {nullptr, c + Vec2{-60, 30}, c + Vec2{60, 90}, {0, 0}, {1, 1}, {1, 1, 1, 0.5f}, -15});

  SceneDrawList empty;  // no camera: the clear colour behind the interface
  renderer->Render(empty, nullptr);
  Bitmap want = renderer->CaptureFrame();  // the background alone
  window->Present();
  renderer->Render(empty, &ui);
  Bitmap got = renderer->CaptureFrame();
  window->Present();
  CompositeUi(ui, want);
  std::string dir = std::string(SKARNEL_SCREENSHOT_DIR) + "/";
  WritePng(dir + "ui-gl-" + GetParam().name + ".png", got);
  WritePng(dir + "ui-reference-" + GetParam().name + ".png", want);

  // Compare where the interface is; edge pixels may differ by anti-aliasing.
  int far = 0, total = 0;
  for (int y = static_cast<int>(c.y) - 130; y < static_cast<int>(c.y) + 130; ++y)
    for (int x = static_cast<int>(c.x) - 170; x < static_cast<int>(c.x) + 170; ++x) {
      const uint8_t* a = &got.rgba[static_cast<size_t>(y * got.width + x) * 4];
      const uint8_t* b = &want.rgba[static_cast<size_t>(y * want.width + x) * 4];
      int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
      ++total;
      if (d > 24) ++far;
    }
  EXPECT_LT(far, total / 100) << far << " of " << total << " pixels differ from the reference";
}

}  // namespace
