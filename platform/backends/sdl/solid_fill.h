#pragma once
// Shapes of one colour painted straight into a 32-bit ARGB surface, pixel for pixel as SDL's
// software renderer paints them from SDL_RenderGeometry at scale 1: two triangles that
// make an upright rectangle are filled as that rectangle, the others by SDL's rule for a
// triangle (corners cut to whole pixels, pixel centres inside, shared edges to one side). SDL
// pays for each triangle on its own (some microseconds for a sliver of a circle); this fills
// a triangle row by row. The SdlCanvas test holds the two to the same pixels.
#include <SDL.h>

namespace eng {

// count indices, three a triangle; each triangle takes its first corner's colour (the canvas
// gives every corner of a shape one colour). Blended: mixed over the pixels as SDL's
// SDL_BLENDMODE_BLEND mixes them, else written as they are. Only pixels inside clip change.
void FillTriangles(SDL_Surface* to, SDL_Rect clip, const SDL_Vertex* verts, const int* indices, int count, bool blended);
// The same shapes painted into two surfaces at once (a picture being baked over black and
// over white): the pixels of two calls, for the cost of finding them once. Only pixels inside
// clip and both surfaces change.
void FillTriangles(SDL_Surface* to, SDL_Surface* twin, SDL_Rect clip, const SDL_Vertex* verts, const int* indices,
                   int count, bool blended);

}  // namespace eng
