// What draws: the GL_RENDERER string, or in a page the browser's own name
// for it. WebGL names every renderer "WebKit WebGL"; its
// WEBGL_debug_renderer_info extension tells a GPU from SwiftShader, a CPU
// rasteriser that wants the same lighter settings as Mesa's llvmpipe.
// gl_renderer_name.cpp and gl_renderer_name_web.cpp are its two forms.
#pragma once

#include <string>

namespace engine::gl {

// Call with the context current.
std::string RendererName();

}  // namespace engine::gl
