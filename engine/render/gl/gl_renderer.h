// The OpenGL renderer: draws a SceneDrawList and the interface's quads into
// the window. One code path serves OpenGL 3.3 core and OpenGL ES 3.0.
//
// Per frame: a shadow map per camera pass, then into a 4x multisampled target
// (none on a software rasteriser) the opaque batches (instanced, nearest
// first), line ribbons, the sky gradient behind them (only where they leave
// the picture uncovered), glass back to front, particles; the target is
// resolved and composited onto the window, and the interface is drawn on top
// in window pixels.
//
// Only the app includes this header (it includes no GL or SDL headers).
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/window/window.h"

namespace engine {

struct GlRendererOptions {
  int msaaSamples = 4;  // fewer when the driver has fewer
  // On a CPU rasteriser (Mesa's llvmpipe or softpipe) instead: multisampling
  // multiplies its per-pixel work (at 1280 x 720 llvmpipe drew the game at
  // about 30 fps with 4x and 46 without), its targets take 26 MB more, and
  // compiling its resolve cost the first frame about 0.1 s.
  int softwareMsaaSamples = 0;
  // The scene's batches and the shadow casters are handed over in parts of
  // about this many triangles: 0, in one go, on a GPU. A CPU rasteriser
  // keeps every triangle it has binned, with its varyings, until it is
  // drawn. In parts, the renderer waits (on a fence) for one part to be
  // drawn once the next is binned, so at most two are held at a time and
  // the rasteriser's threads still draw one part while the next is binned.
  // Each part wakes every rasteriser thread: on the heaviest level parts of
  // 8,000 take 0.86 of the frame time that parts of 2,000 did (and about
  // what one go takes), for a peak about 1.5 MB higher over a minute of
  // play. (Waiting for every part with glFinish cost up to a fifth.)
  int splitTriangles = 0;
  int softwareSplitTriangles = 8000;
  // Lookups of the shadow map per pixel for a soft shadow edge: 9, or 4 on
  // a CPU rasteriser, where four take 0.71 of the heaviest level's frame
  // time that nine did; four give an edge as wide, in coarser steps.
  int shadowTaps = 9;
  int softwareShadowTaps = 4;
};

class GlRenderer : public Renderer {
 public:
  // Needs the window's context current. Returns null with *error on failure
  // (missing entry points, shaders that do not build).
  static std::unique_ptr<GlRenderer> Create(const Window& window, std::string* error,
                                            GlRendererOptions options = {});
  ~GlRenderer() override;

  void Render(const SceneDrawList& scene, const UiDrawList* ui) override;
  const RenderStats& Stats() const override;

  // The window's framebuffer as the last Render left it, rows top to bottom.
  // Call after Render and before Window::Present.
  Bitmap CaptureFrame() const override;
  // The frame on screen written as a PNG, read back and written a strip at a
  // time; returns an empty string or what went wrong.
  std::string SaveScreenshot(const std::string& path) const override;

  // "OpenGL 3.3 core: <renderer string>, 4x MSAA" and the like, for logs.
  std::string Description() const;
  int Samples() const;

  struct Impl;

 private:
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Writes an RGBA image as a PNG file; returns an empty string or the error.
std::string WritePng(const std::string& path, const Bitmap& image);

}  // namespace engine
