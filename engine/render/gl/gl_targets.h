// Off-screen targets: the multisampled scene, its resolved copy (what the
// composite reads) and the shadow map. Without multisampling there is no
// scene target at all: the scene is drawn straight into the window's
// framebuffer, which saves a full-window colour and depth buffer and a copy
// per frame (on a CPU rasteriser, megabytes and milliseconds).
#pragma once

#include <string>

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

class Targets {
 public:
  ~Targets();
  // (Re)creates the scene targets for a drawable of w x h pixels with up to
  // `samples` samples (fewer if the driver has fewer; none if it has none).
  bool EnsureScene(int w, int h, int samples, std::string* error);
  bool EnsureShadow(int size, std::string* error);
  // Copies the multisampled scene into the resolve texture (nothing to do
  // without multisampling).
  void Resolve();

  // The framebuffer the scene is drawn into: 0, the window's, when direct.
  GLuint SceneFbo() const { return sceneFbo_; }
  bool Direct() const { return samples_ == 0; }
  GLuint ResolveTexture() const { return resolveTex_; }
  GLuint ShadowFbo() const { return shadowFbo_; }
  GLuint ShadowTexture() const { return shadowTex_; }
  int Samples() const { return samples_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void DestroyScene();
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint resolveFbo_ = 0, resolveTex_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1, wantedSamples_ = -1, shadowSize_ = 0;
};

}  // namespace engine::gl
