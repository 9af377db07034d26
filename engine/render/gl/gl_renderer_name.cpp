/*
 * Asks the driver for GL_RENDERER through api, so LoadApi must run first.
 */
#include "engine/render/gl/gl_renderer_name.h"

#include "engine/render/gl/gl_context.h"

namespace engine::gl {

std::string RendererName() {
  const char* renderer = reinterpret_cast<const char*>(api.GetString(GL_RENDERER));
  return renderer ? renderer : "";
}

}  // namespace engine::gl
