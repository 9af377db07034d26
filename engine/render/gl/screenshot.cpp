// PNG writing for screenshots; stb_image_write's implementation lives here.
#include <cerrno>
#include <cstring>

#include "engine/render/gl/gl_renderer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::string WritePng(const std::string& path, const Bitmap& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return "cannot write '" + path + "': the image is empty";
  errno = 0;
  int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
  if (!ok) {
    return "cannot write '" + path + "': " + (errno ? std::strerror(errno) : "PNG encoder failed");
  }
  return {};
}

}  // namespace engine
