// The GL renderer's state, shared by its passes. Internal to engine/render/gl.
#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_targets.h"

namespace engine {

struct GlRenderer::Impl {
  const Window* window = nullptr;
  bool gles = false;
  GlRendererOptions options;
  gl::Programs programs;
  gl::Targets targets;
  gl::MeshCache meshes;
  gl::TextureCache textures;
  GLuint instanceBuffer = 0;
  GLuint identityBuffer = 0;  // one identity matrix, for the ribbons
  GLuint emptyVao = 0;        // full-screen triangles take no attributes
  gl::StreamBuffer lines, particles, ui;
  RenderStats stats;
  uint64_t frame = 0;
  std::string description;
  std::string lastError;  // logged once, not every frame

  // Makes what drawing a scene takes: all of it when `now`, else the next
  // piece (a warm-up step in a frame of interface only).
  bool PrepareScene(bool now, std::string* error);

  // Passes, in the order Render runs them.
  void ShadowPass(const SceneDrawList& scene, const CameraPass& pass);
  void ScenePass(const SceneDrawList& scene, const CameraPass& pass);
  // 1 / the scene's size in pixels, for the shaders' vignette.
  Vec2 InvViewport() const {
    return {1.0f / static_cast<float>(targets.Width()),
            1.0f / static_cast<float>(targets.Height())};
  }
  // Copies the resolved scene target onto the window.
  void Composite();
  void InterfacePass(const UiDrawList& ui, Vec2 windowSize, Vec2 drawableSize);

 private:
  void DrawSky(const SceneDrawList& scene, const CameraPass& pass);
  // Sets what every mesh program reads for this pass, on each of them.
  void SetFrameUniforms(const SceneDrawList& scene, const CameraPass& pass);
  // The mesh program that draws a material in this pass.
  gl::Program& MeshProgram(const Material& m);
  bool shadowsLit = false;  // this pass looks the shadow map up
  void DrawBatches(const std::vector<DrawBatch>& batches, bool transparent);
  // Adds a batch's triangles to `total`. Each time `total` crosses a
  // multiple of splitTriangles the part so far is handed over, once the part
  // before it is drawn (see GlRendererOptions::splitTriangles).
  void EndBatch(int& total, int triangles);
  // At the end of a pass: the last part's fence is not waited for.
  void EndParts();
  GLsync partDrawn = nullptr;  // signalled when the last part handed over is drawn
  void DrawLines(const CameraPass& pass);
  void DrawParticles(const CameraPass& pass);
};

}  // namespace engine
