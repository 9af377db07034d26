// Draws a heavy level (40 bottles with 8 visible shards each, scenery, the
// sling, particles, the top bar) for N frames at 1280x720 and prints frames
// per second, draw calls per frame and the time to the first presented frame.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/render/bench_render [frames] [--gles] [--shot FILE.png]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/process_clock.h"
#include "demo_scene.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"

using namespace engine;

int main(int argc, char** argv) {
  int frames = 300;
  const char* shot = nullptr;
  WindowOptions wo;
  wo.vsync = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gles") == 0) {
      wo.api = GraphicsApi::GLES30;
    } else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) {
      shot = argv[++i];
    } else {
      frames = std::atoi(argv[i]);
    }
  }
  std::string error;
  auto window = Window::Create(wo, &error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto renderer = GlRenderer::Create(*window, &error);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  RuntimeHost rt;
  ParticleSystem particles;
  rt.AddSystem(&particles);
  demo::DemoOptions heavy;
  heavy.bottles = 40;
  heavy.shardsPerBottle = 8;
  demo::DemoScene scene = demo::BuildDemoScene(rt, heavy);
  scene.sparkle->rate = 60;
  scene.sparkle->lifetime = 1;
  scene.coins->rate = 20;
  demo::DemoUi ui = demo::MakeDemoUi(window->Size());
  RenderSystem render(*renderer, [&] { return window->DrawableSize(); });
  render.SetUiDrawList(&ui.list);
  rt.AddSystem(&render);

  window->PumpEvents(rt.GetInput());
  rt.Frame(1.0f / 60);
  window->Present();
  double firstFrame = app::SecondsSinceProcessStart();

  long drawCalls = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames && !window->QuitRequested(); ++i) {
    window->PumpEvents(rt.GetInput());
    // The camera sways a little so culling and shadow fitting do real work.
    scene.camera->GetTransform().SetEulerAngles({9, 4.0f * std::sin(i * 0.05f), 0});
    rt.Frame(1.0f / 60);
    if (shot && i + 1 == frames) {
      std::string err = renderer->SaveScreenshot(shot);
      if (!err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
    }
    window->Present();
    drawCalls += renderer->Stats().drawCalls;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const RenderStats& s = renderer->Stats();
  std::printf("%s\n", renderer->Description().c_str());
  std::printf("frames %d at %.0fx%.0f: %.1f fps (%.2f ms per frame)\n", frames,
              window->DrawableSize().x, window->DrawableSize().y, frames / seconds,
              seconds * 1000 / frames);
  std::printf("draw calls per frame %.1f (shadow %d), instances %d, triangles %d, particles %d\n",
              static_cast<double>(drawCalls) / frames, s.shadowDrawCalls, s.instances, s.triangles,
              s.particles);
  std::printf("process start to first presented frame: %.3f s\n", firstFrame);
  return 0;
}
