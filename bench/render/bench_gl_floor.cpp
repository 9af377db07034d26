// The memory floor of drawing anything on this GL driver: SDL2, a GL 3.3
// context at 1280 x 720 with a depth buffer, N trivial shader programs (six
// by default, as many as the game builds), each drawing one triangle with
// depth test and blending a frame, for a few hundred frames. On llvmpipe the
// first program drawn brings in LLVM's code generator, tens of megabytes that
// bench_min_gl (clear and swap only) never pays; compare the game's peak
// resident memory with this one, not with bench_min_gl's.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/render/bench_gl_floor [PROGRAMS] [FRAMES]
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_window.h"

namespace {

double PeakMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

GLuint Program(int i) {
  const char* vs =
      "#version 330 core\nlayout(location = 0) in vec3 p; out vec3 v;\n"
      "void main() { v = p; gl_Position = vec4(p * 0.8, 1.0); }\n";
  std::string fs =
      "#version 330 core\nin vec3 v; out vec4 o; uniform float k;\n"
      "void main() { o = vec4(abs(v) * " +
      std::to_string(i + 1) + ".0 * k, 0.5); }\n";
  const char* fsText = fs.c_str();
  GLuint a = glCreateShader(GL_VERTEX_SHADER), b = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(a, 1, &vs, nullptr);
  glCompileShader(a);
  glShaderSource(b, 1, &fsText, nullptr);
  glCompileShader(b);
  GLuint p = glCreateProgram();
  glAttachShader(p, a);
  glAttachShader(p, b);
  glLinkProgram(p);
  glDeleteShader(a);
  glDeleteShader(b);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const int programs = argc > 1 ? std::atoi(argv[1]) : 6;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
  SDL_GLContext ctx = nullptr;
  SDL_Window* w = bench::OpenGlWindow("bench_gl_floor", 24, &ctx);
  if (!w) return 1;
  glClearColor(0.3f, 0.6f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  const double cleared = PeakMb();

  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  const float triangle[] = {-1, -1, 0.5f, 1, -1, 0.5f, 0, 1, 0.5f};
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  std::vector<GLuint> ids;
  ids.reserve(programs);
  for (int i = 0; i < programs; ++i) ids.push_back(Program(i));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  SDL_Event e;
  for (int f = 0; f < frames; ++f) {
    while (SDL_PollEvent(&e)) {
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (GLuint p : ids) {
      glUseProgram(p);
      glUniform1f(glGetUniformLocation(p, "k"), 0.5f + 0.5f * static_cast<float>(f % 60) / 60.0f);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(w);
  }
  std::printf("after the first clear and swap: peak resident memory %.1f MiB\n", cleared);
  std::printf("%d programs drawn for %d frames: peak resident memory %.1f MiB\n", programs, frames,
              PeakMb());
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
