/*
 * Asks the page's current WebGL context for the unmasked renderer name, or the plain one without
 * the extension.
 */
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/gl/gl_renderer_name.h"

namespace engine::gl {

std::string RendererName() {
  // A wasm32 pointer fits in the int the page hands back.
  char* name = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT({
    var gl = GL.currentContext && GL.currentContext.GLctx;
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var text = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  })));
  // With no current context the script returns 0, which becomes an empty name.
  std::string result = name ? name : "";
  // Allocated by the script's _malloc, so released here, after the copy; null is fine.
  std::free(name);
  return result;
}

}  // namespace engine::gl
