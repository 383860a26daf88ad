// Our PNG writer against an independent reader (SDL_image): the pixels come back as written,
// from surfaces whose rows are padded, whatever the packer matched in them; an older file is
// replaced whole; a file that cannot be written says so.
#include "platform/backends/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The pixels of a surface as R, G, B, A bytes, row after row.
std::vector<uint8_t> RgbaBytes(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  std::vector<uint8_t> out;
  if (!rgba) return out;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    out.insert(out.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

TEST(PngFileTest, ReadsBackAsWritten) {
  // Rows padded, as surfaces have them; the screen's own format and another one; a picture
  // of two rows and one of more rows than the writer has bands, cut unevenly among them; one
  // like a screen (flat colours, rows repeated, short runs, some noise: the packer's matches
  // of every length, a pixel back and a row up, with literals between) and a column a pixel wide.
  struct Case {
    Uint32 format;
    int w, h;
    bool screenLike;
  };
  const Case cases[] = {{SDL_PIXELFORMAT_RGBA32, 3, 2, false},
                        {SDL_PIXELFORMAT_ARGB8888, 37, 29, false},
                        {SDL_PIXELFORMAT_ARGB8888, 300, 211, true},
                        {SDL_PIXELFORMAT_ARGB8888, 1, 40, true}};
  auto screenByte = [](int x, int y, uint32_t& noise) -> uint8_t {
    if (y % 50 < 20) return static_cast<uint8_t>(0x30 + (x & 3));         // a flat colour, row after row
    if (x < 600) return static_cast<uint8_t>(x / 12 * 29 + (x & 3) + y / 50);  // runs of three pixels
    noise = noise * 1103515245u + 12345u;
    return static_cast<uint8_t>(noise >> 16);
  };
  const std::string path =
      (std::filesystem::temp_directory_path() / ("png_file_test_" + std::to_string(getpid()) + ".png")).string();
  SDL_Surface* source = nullptr;
  std::vector<uint8_t> bytes;  // the last case's pixels, under source to the end
  for (const Case& c : cases) {
    const int pitch = c.w * 4 + 4;
    if (source) SDL_FreeSurface(source);
    bytes.assign(static_cast<size_t>(pitch) * c.h, 0xEE);
    uint32_t noise = 1;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w * 4; ++x)
        bytes[y * pitch + x] = c.screenLike ? screenByte(x, y, noise) : static_cast<uint8_t>(y * 97 + x * 13 + (x * y) % 7);
    source = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), c.w, c.h, 32, pitch, c.format);
    ASSERT_NE(source, nullptr) << SDL_GetError();
    std::string error;
    ASSERT_TRUE(eng::WritePng(source, path, &error)) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    ASSERT_EQ(loaded->w, c.w);
    ASSERT_EQ(loaded->h, c.h);
    EXPECT_EQ(RgbaBytes(loaded), RgbaBytes(source)) << c.w << " x " << c.h;
    SDL_FreeSurface(loaded);
    std::remove(path.c_str());
  }

  // A picture written over an older one replaces it whole, and leaves nothing beside it.
  std::string error;
  const auto folder = std::filesystem::temp_directory_path() / ("png_file_test_" + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  const std::string again = (folder / "shot.png").string();
  {
    std::FILE* old = std::fopen(again.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs(std::string(100000, 'x').c_str(), old);
    std::fclose(old);
  }
  ASSERT_TRUE(eng::WritePng(source, again, &error)) << error;
  SDL_Surface* loaded = IMG_Load(again.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(RgbaBytes(loaded), RgbaBytes(source));
  SDL_FreeSurface(loaded);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(folder);

  EXPECT_FALSE(eng::WritePng(source, "/nonexistent-folder/x.png", &error));
  EXPECT_FALSE(error.empty());
  SDL_FreeSurface(source);
}

}  // namespace
