// PNG files written a row at a time read back as the pixels that went in,
// and a stream that cannot finish says why and leaves no file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/png_stream.h"

using namespace engine;

namespace {

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("skarnel-png-") + std::to_string(getpid()) + "-" + name))
      .string();
}

TEST(PngStream, ReadsBackThePixelsThatWentIn) {
  // Odd sizes, every channel varying, and wider than one deflate buffer of
  // rows, so that chunks are cut mid-row.
  for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {1280, 40}}) {
    Bitmap img;
    img.width = w;
    img.height = h;
    img.rgba.resize(img.ByteSize());
    for (size_t i = 0; i < img.rgba.size(); ++i)
      img.rgba[i] = static_cast<uint8_t>((i * 7919u) >> 3);
    const std::string path = TempPath("roundtrip.png");
    ASSERT_EQ(WritePng(path, img), "") << w << "x" << h;
    int rw = 0, rh = 0, n = 0;
    stbi_uc* back = stbi_load(path.c_str(), &rw, &rh, &n, 4);
    ASSERT_NE(back, nullptr) << stbi_failure_reason();
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(back, img.rgba.data(), img.rgba.size()), 0) << w << "x" << h;
    stbi_image_free(back);
    std::filesystem::remove(path);
  }
}

TEST(PngStream, AnUnfinishedOrUnwritableImageIsAnErrorWithNoFileLeft) {
  const std::string path = TempPath("short.png");
  {
    PngStream png(path, 4, 3);
    const uint8_t row[16] = {};
    png.AddRow(row);
    std::string err = png.Finish();
    EXPECT_NE(err.find("ended after 1 rows"), std::string::npos) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    PngStream png(path, 2, 1);  // dropped without Finish
    const uint8_t row[8] = {};
    png.AddRow(row);
  }
  EXPECT_FALSE(std::filesystem::exists(path));

  Bitmap pixel;
  pixel.width = pixel.height = 1;
  pixel.rgba = {1, 2, 3, 4};
  std::string err = WritePng("/nonexistent-dir/x.png", pixel);
  EXPECT_NE(err.find("cannot write '/nonexistent-dir/x.png'"), std::string::npos) << err;
  EXPECT_NE(WritePng(path, Bitmap{}).find("the image is empty"), std::string::npos);
}

TEST(PngStream, AnImageThatFailsLeavesTheOldFileWhole) {
  // Screenshots are written over the last run's: until a new one is
  // complete, the old one stays as it was.
  const std::string path = TempPath("kept.png");
  Bitmap old;
  old.width = old.height = 1;
  old.rgba = {9, 8, 7, 255};
  ASSERT_EQ(WritePng(path, old), "");
  const auto size = std::filesystem::file_size(path);
  {
    PngStream png(path, 4, 3);
    const uint8_t row[16] = {};
    png.AddRow(row);
    EXPECT_NE(png.Finish(), "");
  }
  EXPECT_EQ(std::filesystem::file_size(path), size);
  int w = 0, h = 0, n = 0;
  stbi_uc* back = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::memcmp(back, old.rgba.data(), 4), 0);
  stbi_image_free(back);
  std::filesystem::remove(path);
}

}  // namespace
