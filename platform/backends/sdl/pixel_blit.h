#pragma once
// A picture's pixels copied straight into a 32-bit surface, pixel for pixel as SDL's
// SDL_BlitSurface copies an ARGB8888 surface there. SDL's software renderer mixes a blended
// copy one pixel at a time (some 1.8 ns a pixel, a field of heroes and monsters costing about
// a millisecond a frame); this mixes four at once by the same arithmetic. The PixelBlit test
// holds the two to the same pixels.
#include <SDL.h>

namespace eng {

// Copies the rectangle from of an ARGB8888 picture (its pixels and pitch) onto to, its corner
// at at: mixed as SDL_BLENDMODE_BLEND mixes it when blended (faded by an alpha modulation
// below 255), else written as it is (to an RGB888 surface without its alpha; fade is then
// not looked at). Only pixels inside clip and the picture change. False when to is neither
// ARGB8888 nor RGB888 (nothing copied).
bool BlitPixels(const void* pixels, int pitch, SDL_Rect from, SDL_Surface* to, SDL_Point at, SDL_Rect clip,
                bool blended, Uint8 fade = 255);

}  // namespace eng
