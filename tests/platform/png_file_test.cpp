// Our PNG writer against an independent reader (SDL_image): the pixels come back as written,
// from a surface whose rows are padded; a file that cannot be written says so.
#include "platform/backends/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(PngFileTest, ReadsBackAsWritten) {
  constexpr int kW = 3, kH = 2, kPitch = kW * 4 + 4;  // a padded row, as surfaces have
  std::vector<uint8_t> rgba(kPitch * kH, 0xEE);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW * 4; ++x) rgba[y * kPitch + x] = static_cast<uint8_t>(y * 97 + x * 13);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("png_file_test_" + std::to_string(getpid()) + ".png")).string();
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kW, kH, 32, kPitch, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(source, nullptr) << SDL_GetError();
  std::string error;
  ASSERT_TRUE(eng::WritePng(source, path, &error)) << error;

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->w, kW);
  ASSERT_EQ(pixels->h, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW * 4; ++x)
      EXPECT_EQ(static_cast<const uint8_t*>(pixels->pixels)[y * pixels->pitch + x], rgba[y * kPitch + x])
          << "row " << y << " byte " << x;
  SDL_FreeSurface(pixels);
  SDL_FreeSurface(loaded);
  std::remove(path.c_str());

  error.clear();
  EXPECT_FALSE(eng::WritePng(source, "/nonexistent-folder/x.png", &error));
  EXPECT_FALSE(error.empty());
  SDL_FreeSurface(source);
}

}  // namespace
