/*
 * Turns GLSL source text into linked GL programs, for desktop GL and for GLES alike. Each stage is
 * compiled with the flavour's prefix in front, then the two are linked; uniform locations are
 * cached as they are asked for. The interface's program is built on its own, while the scene's are
 * built in a fixed order, one per call or all at once, with progress kept between calls. The first
 * scene failure is remembered and ends that work for good.
 */
#include "engine/render/gl/gl_programs.h"

#include <vector>

#include "engine/render/gl/gl_shaders.h"

namespace engine::gl {

// The only difference between the two flavours: the version line, and the
// precision that GLSL ES asks for.
static std::string Prefix(bool gles) {
  // GLSL wants the version line ahead of everything but comments and blanks, so this text goes
  // before any defines or shared code.
  if (!gles) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
}

Program::~Program() {
  // A program that was never built holds 0, and the entry point itself is null until the API is
  // loaded.
  if (id_ && api.DeleteProgram) api.DeleteProgram(id_);
}

GLint Program::Loc(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = api.GetUniformLocation(id_, uniform);
  // A location of -1, for a uniform the linker dropped, is cached too; GL ignores writes to it.
  locations_.emplace(uniform, loc);
  return loc;
}

static GLuint Compile(GLenum kind, const std::string& source, const char* name,
                      std::string* error) {
  GLuint s = api.CreateShader(kind);
  const char* text = source.c_str();
  api.ShaderSource(s, 1, &text, nullptr);
  api.CompileShader(s);
  GLint ok = 0;
  api.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  GLint len = 0;
  api.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed byte, so the log reads as an empty string when the driver reports no
  // length.
  std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
  api.GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
  *error = std::string("shader '") + name + "' (" +
           (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log.data();
  // Freed here, so a caller that gets 0 has nothing to clean up.
  api.DeleteShader(s);
  return 0;
}

bool Program::Build(bool gles, const char* name, const char* vertex, const char* fragment,
                    std::string* error) {
  std::string prefix = Prefix(gles);
  GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertex, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + fragment, name, error);
  if (!fs) {
    api.DeleteShader(vs);
    return false;
  }
  id_ = api.CreateProgram();
  api.AttachShader(id_, vs);
  api.AttachShader(id_, fs);
  api.LinkProgram(id_);
  // Deleting an attached shader only marks it; GL frees it when the program goes.
  api.DeleteShader(vs);
  api.DeleteShader(fs);
  GLint ok = 0;
  api.GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char log[2048] = {0};
  api.GetProgramInfoLog(id_, sizeof log, nullptr, log);
  *error = std::string("shader '") + name + "' does not link: " + log;
  // The unlinked program stays in id_, and the destructor frees it.
  return false;
}

bool Programs::BuildInterface(bool gles, std::string* error) {
  return ui.Build(gles, "ui", shaders::kUiVertex, shaders::kUiFragment, error);
}

bool Programs::BuildScene(bool gles, bool withComposite, int shadowTaps, bool all,
                          std::string* error) {
  namespace s = shaders;
  // Without this a broken shader would be compiled again on every frame.
  if (!sceneError_.empty()) {
    *error = sceneError_;
    return false;
  }
  // Each program a driver keeps costs memory (on Mesa, half a megabyte even
  // for a trivial one): the composite is built only where it is drawn.
  sceneWanted_ = withComposite ? 7 : 6;
  auto vignetted = [](const char* fragment) { return std::string(s::kVignette) + fragment; };
  // The defines must come before the body that tests them. With 9 taps the shadowed mesh gets
  // MESH_BLENDED 0, MESH_SHADOWED 1 and SHADOW_TAPS 9.
  auto meshFragment = [&](bool blended, bool shadowed) {
    return std::string("#define MESH_BLENDED ") + (blended ? "1" : "0") +
           "\n#define MESH_SHADOWED " + (shadowed ? "1" : "0") + "\n#define SHADOW_TAPS " +
           std::to_string(shadowTaps) + "\n" + vignetted(s::kMeshFragment);
  };
  while (sceneBuilt_ < sceneWanted_) {
    bool ok = false;
    // sceneBuilt_ is both the number built and the index of the next. The composite has to stay
    // last: with 6 wanted, the loop ends after index 5 and never reaches it.
    switch (sceneBuilt_) {
      case 0:
        ok = mesh.Build(gles, "mesh", s::kMeshVertex, meshFragment(false, false).c_str(), error);
        break;
      case 1:
        ok = meshShadowed.Build(gles, "mesh (shadowed)", s::kMeshVertex,
                                meshFragment(false, true).c_str(), error);
        break;
      case 2:
        ok = meshBlended.Build(gles, "mesh (blended)", s::kMeshVertex,
                               meshFragment(true, false).c_str(), error);
        break;
      case 3:
        ok = shadow.Build(gles, "shadow", s::kShadowVertex, s::kShadowFragment, error);
        break;
      case 4:
        ok = sky.Build(gles, "sky", s::kSkyVertex, vignetted(s::kSkyFragment).c_str(), error);
        break;
      case 5:
        ok = particle.Build(gles, "particle", s::kParticleVertex,
                            vignetted(s::kParticleFragment).c_str(), error);
        break;
      default:
        ok = composite.Build(gles, "composite", s::kSkyVertex, s::kCompositeFragment, error);
        break;
    }
    if (!ok) {
      sceneError_ = *error;
      return false;
    }
    // Counted only after success, so the next call resumes at the following program.
    ++sceneBuilt_;
    if (!all) break;
  }
  // Every program the renderer draws with is built now: the driver's GLSL
  // compiler and its built-in function library (megabytes on Mesa) can go.
  // Should anything compile later, GL brings the compiler back.
  if (SceneReady()) api.ReleaseShaderCompiler();
  return true;
}

}  // namespace engine::gl
