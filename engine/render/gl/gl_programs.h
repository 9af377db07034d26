// Shader programs built from one source for both GL flavours, with their
// uniform locations looked up once.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl/gl_api.h"

namespace engine::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; on failure returns false with the driver's log in *error.
  bool Build(bool gles, const char* name, const char* vertex, const char* fragment,
             std::string* error);
  void Use() const { api.UseProgram(id_); }
  GLint Loc(const char* uniform);

  void Set(const char* u, int v) { api.Uniform1i(Loc(u), v); }
  void Set(const char* u, float v) { api.Uniform1f(Loc(u), v); }
  void Set(const char* u, Vec2 v) { api.Uniform2f(Loc(u), v.x, v.y); }
  void Set(const char* u, Vec3 v) { api.Uniform3f(Loc(u), v.x, v.y, v.z); }
  void Set(const char* u, Color c) { api.Uniform4f(Loc(u), c.r, c.g, c.b, c.a); }
  void SetRgb(const char* u, Color c, float scale = 1) {
    api.Uniform3f(Loc(u), c.r * scale, c.g * scale, c.b * scale);
  }
  void Set(const char* u, const Mat4& m) { api.UniformMatrix4fv(Loc(u), 1, GL_FALSE, m.m); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

// The interface's program is built with the renderer: every frame needs
// it. The scene's programs (and the shadow map) are built by the first frame
// that draws a scene, or ahead of it, one per frame, while the screen shows
// interface only (a start-up screen): on a CPU rasteriser each costs a few
// milliseconds that the first frame on screen need not wait for.
//
// Meshes are drawn by one of three programs, chosen per batch: opaque,
// opaque with the shadow looked up, and blended (glass and additive). On a
// CPU rasteriser, which runs every branch of a shader for every pixel, the
// opaque pixels (nearly all of them) skip the glass code and the pixels of
// materials that take no shadow skip its lookups.
struct Programs {
  Program mesh, meshShadowed, meshBlended, shadow, sky, particle, composite, ui;
  bool BuildInterface(bool gles, std::string* error);
  // Builds the next scene program not built yet (all of them when `all`);
  // false with the driver's log in *error when one fails to build. The
  // composite is among them only `withComposite`: when the scene is drawn
  // off-screen and copied onto the window. `shadowTaps` is 9 or 4, the
  // lookups of a soft shadow edge.
  bool BuildScene(bool gles, bool withComposite, int shadowTaps, bool all, std::string* error);
  bool SceneReady() const { return sceneBuilt_ > 0 && sceneBuilt_ == sceneWanted_; }

 private:
  int sceneWanted_ = 0, sceneBuilt_ = 0;
  std::string sceneError_;  // once one fails, the scene is never drawn
};

}  // namespace engine::gl
