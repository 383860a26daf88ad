// Our copy against SDL_BlitSurface of the same ARGB8888 picture: every pixel the same,
// blended (faded or not) and plain, onto ARGB8888 and RGB888 surfaces of noise (any alpha), the picture
// anywhere (partly off the surface), a part of it, under a clip.
#include "platform/backends/sdl/pixel_blit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Both sizes are odd, so a row of 97 pixels never splits evenly into groups of two, four or eight.
constexpr int kW = 97, kH = 61;

// The caller frees the surface. With `picture` set, about three pixels in four take their alpha
// from a pattern of 5 by 3 cells: x 7, y 1 gives 1 + 0, odd, so 255; x 7, y 4 gives 1 + 1, even,
// so 0. Clear pixels keep noisy colour bits.
SDL_Surface* Noise(std::mt19937& rng, int w, int h, Uint32 format, bool picture) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 a = rng() & 255;
      // A picture is mostly clear or solid, as a baked figure is, with runs of each.
      if (picture && rng() % 4 != 0) a = (x / 5 + y / 3) % 2 ? 255 : 0;
      row[x] = a << 24 | (rng() & 0xffffff);
    }
  }
  return s;
}

// Never empty and never outside w by h: with w 97 and x 96 the width can only be 1. Both sizes
// must be at least 1.
SDL_Rect Rect(std::mt19937& rng, int w, int h) {
  const int x = static_cast<int>(rng() % static_cast<unsigned>(w)), y = static_cast<int>(rng() % static_cast<unsigned>(h));
  return {x, y, 1 + static_cast<int>(rng() % static_cast<unsigned>(w - x)),
          1 + static_cast<int>(rng() % static_cast<unsigned>(h - y))};
}

TEST(PixelBlitTest, CopiesWhatSdlCopies) {
  std::mt19937 rng(11);
  for (int round = 0; round < 800; ++round) {
    // Four rounds cover the four pairs: 0 blended on ARGB8888, 1 blended on RGB888, 2 plain on
    // ARGB8888, 3 plain on RGB888.
    const Uint32 format = round % 2 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    const bool blended = round % 4 < 2;
    const Uint8 fade = blended && rng() % 2 ? static_cast<Uint8>(rng() % 255) : 255;
    SDL_Surface* pic = Noise(rng, 1 + static_cast<int>(rng() % 70), 1 + static_cast<int>(rng() % 50),
                             SDL_PIXELFORMAT_ARGB8888, true);
    SDL_Surface* ours = Noise(rng, kW, kH, format, false);
    SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    // Both targets start from the same noise, so a pixel written outside the clip shows up as a
    // difference too. Rows are copied one by one because each surface has its own pitch.
    for (int y = 0; y < kH; ++y)
      std::memcpy(static_cast<Uint8*>(sdls->pixels) + y * sdls->pitch, static_cast<Uint8*>(ours->pixels) + y * ours->pitch,
                  kW * 4);
    const SDL_Rect from = rng() % 2 ? SDL_Rect{0, 0, pic->w, pic->h} : Rect(rng, pic->w, pic->h);
    // x runs from -40 to 116 and y from -30 to 80, so some pictures miss the 97 by 61 surface
    // altogether.
    const SDL_Point at{static_cast<int>(rng() % (kW + 60)) - 40, static_cast<int>(rng() % (kH + 50)) - 30};
    const SDL_Rect clip = rng() % 3 ? SDL_Rect{0, 0, kW, kH} : Rect(rng, kW, kH);

    ASSERT_TRUE(eng::BlitPixels(pic->pixels, pic->pitch, from, ours, at, clip, blended, fade));
    SDL_SetSurfaceBlendMode(pic, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceAlphaMod(pic, fade);
    SDL_SetClipRect(sdls, &clip);
    // SDL_BlitSurface writes the clipped rectangle back into dst, hence a local one.
    SDL_Rect src = from, dst{at.x, at.y, from.w, from.h};
    SDL_BlitSurface(pic, &src, sdls, &dst);
    for (int y = 0; y < kH; ++y) {
      const auto* a = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(ours->pixels) + y * ours->pitch);
      const auto* b = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(sdls->pixels) + y * sdls->pitch);
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(a[x], b[x]) << "round " << round << " at " << x << "," << y << (blended ? " blended, fade " : " plain") << int(fade);
    }
    SDL_FreeSurface(pic);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
  }
}

TEST(PixelBlitTest, RefusesOtherSurfaces) {
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(eng::BlitPixels(pic->pixels, pic->pitch, {0, 0, 4, 4}, to, {0, 0}, {0, 0, 4, 4}, true));
  SDL_FreeSurface(pic);
  SDL_FreeSurface(to);
}

}  // namespace
