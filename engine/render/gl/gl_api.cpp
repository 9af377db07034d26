#include "engine/render/gl/gl_api.h"

namespace engine::gl {

Api api;

std::string LoadApi(ProcLoader loader) {
  std::string missing;
  // Names carry the usual gl prefix in the driver's table.
#define SK_GL_LOAD(type, name)                           \
  api.name = reinterpret_cast<type>(loader("gl" #name)); \
  if (!api.name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
  SK_GL_FUNCTIONS(SK_GL_LOAD)
#undef SK_GL_LOAD
  return missing;
}

}  // namespace engine::gl
