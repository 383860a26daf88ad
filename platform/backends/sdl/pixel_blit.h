#pragma once
// A picture's pixels copied straight into a 32-bit surface, pixel for pixel as SDL's
// SDL_BlitSurface copies an ARGB8888 surface there. SDL's software renderer mixes a blended
// copy one pixel at a time (some 1.8 ns a pixel, a field of heroes and monsters costing about
// a millisecond a frame); this mixes four at once by the same arithmetic. The PixelBlit test
// holds the two to the same pixels.
#include <SDL.h>

namespace eng {

// One ARGB8888 pixel s laid over d as SDL_BLENDMODE_BLEND lays it: each channel's two
// products cut to whole levels on their own (the alpha channel's source standing as 255),
// the opaque and the clear pixel kept as they are.
inline Uint32 BlendPixel(Uint32 s, Uint32 d) {
  const Uint32 a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  s |= 0xff000000u;
  Uint32 out = 0;
  for (int sh = 0; sh < 32; sh += 8) out |= (((s >> sh & 255) * a >> 8) + ((d >> sh & 255) * (255 - a) >> 8)) << sh;
  return out;
}

// Copies the rectangle from of an ARGB8888 picture (its pixels and pitch) onto to, its corner
// at at: mixed as SDL_BLENDMODE_BLEND mixes it when blended (faded by an alpha modulation
// below 255), else written as it is (to an RGB888 surface without its alpha; fade is then
// not looked at). Only pixels inside clip and the picture change. False when to is neither
// ARGB8888 nor RGB888 (nothing copied).
bool BlitPixels(const void* pixels, int pitch, SDL_Rect from, SDL_Surface* to, SDL_Point at, SDL_Rect clip,
                bool blended, Uint8 fade = 255);

}  // namespace eng
