#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_renderer_name.h"

namespace engine {

namespace {

// CPU rasterisers, as their renderer strings name them: Mesa's, and the
// SwiftShader that browsers fall back to.
bool SoftwareRasterizer(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const Window& window, std::string* error,
                                               GlRendererOptions options) {
  auto fail = [error](std::string msg) {
    if (error) *error = std::move(msg);
    return std::unique_ptr<GlRenderer>();
  };
  std::string missing = gl::LoadApi(window.GlProcLoader());
  if (!missing.empty()) return fail("the GL context lacks entry points: " + missing);
  auto impl = std::make_unique<Impl>();
  impl->window = &window;
  impl->gles = window.Api() == GraphicsApi::GLES30;
  const std::string renderer = gl::RendererName();
  if (SoftwareRasterizer(renderer)) {
    options.msaaSamples = options.softwareMsaaSamples;
    options.splitTriangles = options.softwareSplitTriangles;
    options.shadowTaps = options.softwareShadowTaps;
  }
  // WebGL has no blocking wait on a fence, which the drawing in parts needs
  // (and the call traps when reached through a function pointer).
  const char* version = reinterpret_cast<const char*>(gl::api.GetString(GL_VERSION));
  if (version && std::strstr(version, "WebGL")) options.splitTriangles = 0;
  impl->options = options;
  std::string err;
  if (!impl->programs.BuildInterface(impl->gles, &err)) return fail(err);
  gl::api.GenBuffers(1, &impl->instanceBuffer);
  impl->identityBuffer = gl::MakeIdentityBuffer();
  gl::api.GenVertexArrays(1, &impl->emptyVao);
  impl->lines.Create(true);
  impl->particles.Create(false);
  impl->ui.Create(true);
  Vec2 size = window.DrawableSize();
  if (!impl->targets.EnsureScene(static_cast<int>(size.x), static_cast<int>(size.y),
                                 options.msaaSamples, &err))
    return fail(err);
  impl->description = std::string(impl->gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " (" +
                      (version ? version : "?") + ") on " + (renderer.empty() ? "?" : renderer) +
                      ", " + std::to_string(impl->targets.Samples()) + "x MSAA";
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The GL context must still be current. These names are deleted by hand while impl_ is alive; its
// members are destroyed after this body.
GlRenderer::~GlRenderer() {
  gl::api.DeleteBuffers(1, &impl_->instanceBuffer);
  gl::api.DeleteBuffers(1, &impl_->identityBuffer);
  gl::api.DeleteVertexArrays(1, &impl_->emptyVao);
  impl_->lines.Destroy();
  impl_->particles.Destroy();
  impl_->ui.Destroy();
}

const RenderStats& GlRenderer::Stats() const { return impl_->stats; }
std::string GlRenderer::Description() const { return impl_->description; }
int GlRenderer::Samples() const { return impl_->targets.Samples(); }

void GlRenderer::Render(const SceneDrawList& scene, const UiDrawList* ui) {
  Impl& r = *impl_;
  ++r.frame;
  // Cleared before anything can fail, so a skipped frame does not report the last one's figures.
  r.stats = {};
  Vec2 drawable = r.window->DrawableSize();
  int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
  std::string err;
  // A frame we cannot draw is skipped, a scene we cannot draw is left out;
  // the log says why, once.
  auto report = [&r](const std::string& e) {
    // Only a change of message is logged, so a fault that repeats every frame gives one line.
    if (e != r.lastError) Log::Write("renderer: " + e);
    r.lastError = e;
  };
  if (!r.targets.EnsureScene(w, h, r.options.msaaSamples, &err)) return report(err);
  bool drawScene = !scene.passes.empty();
  // The warm-up of scene programs skips the very first frame: the first
  // picture on screen waits for nothing it does not draw.
  if ((drawScene || r.frame > 1) && !r.PrepareScene(drawScene, &err)) {
    report(err);
    drawScene = false;
  }
  // The matrices of all passes go up once, and draws reach theirs by byte offset: PointInstances
  // puts matrix 3 at 3 * 64 = 192.
  gl::api.BindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
  gl::api.BufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(scene.instances.size() * sizeof(Mat4)),
                     scene.instances.data(), GL_STREAM_DRAW);

  gl::api.BindFramebuffer(GL_FRAMEBUFFER, r.targets.SceneFbo());
  gl::api.Viewport(0, 0, w, h);
  // glClear obeys the depth mask; if an earlier draw had left it off, the old depths would
  // survive.
  gl::api.DepthMask(GL_TRUE);
  gl::api.ClearColor(0.08f, 0.09f, 0.11f, 1);
  gl::api.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (drawScene) {
    for (const CameraPass& pass : scene.passes) {
      ++r.stats.cameras;
      if (pass.castShadows) {
        r.ShadowPass(scene, pass);
        // The shadow map has its own framebuffer and size, so the scene's are set again before its
        // pass.
        gl::api.BindFramebuffer(GL_FRAMEBUFFER, r.targets.SceneFbo());
        gl::api.Viewport(0, 0, w, h);
      }
      r.ScenePass(scene, pass);
    }
    // Drawn off-screen (multisampled): resolved and copied onto the window.
    if (!r.targets.Direct()) {
      r.targets.Resolve();
      gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
      gl::api.Viewport(0, 0, w, h);
      r.Composite();
    }
  } else if (!r.targets.Direct()) {
    // No camera (a screen of interface only): nothing to composite.
    gl::api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::api.Viewport(0, 0, w, h);
    // The clear above went to the off-screen target; the window needs its own, with the same
    // colour still set.
    gl::api.Clear(GL_COLOR_BUFFER_BIT);
  }
  // Comes after the composite, which would otherwise cover it.
  if (ui && !ui->quads.empty()) r.InterfacePass(*ui, r.window->Size(), drawable);
  // A texture last used in frame 50 is 70 frames old at frame 120 and stays; at frame 240 it is
  // 190 old, past the 180 kept, and goes.
  if (r.frame % 120 == 0) {
    r.meshes.Collect();
    r.textures.Collect(r.frame);
  }
}

// True means nothing failed, not that the scene can be drawn. Without `now` a call builds one
// program: with six wanted, frames 2 to 7 of a start-up screen build them and frame 8 makes the
// shadow map. With `now` the rest is done in one call.
bool GlRenderer::Impl::PrepareScene(bool now, std::string* error) {
  if (programs.SceneReady()) return targets.EnsureShadow(SceneDrawList::kShadowMapSize, error);
  if (!programs.BuildScene(gles, !targets.Direct(), options.shadowTaps, now, error)) return false;
  // A warm-up call leaves the shadow map for later, as nothing is drawn with it yet.
  return !now || targets.EnsureShadow(SceneDrawList::kShadowMapSize, error);
}

}  // namespace engine
