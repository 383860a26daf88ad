// Our fill against SDL's software renderer drawing the same triangles, plain and blended over
// a picture of noise (any alpha): every pixel the same, for the shapes the canvas sends
// (rectangles, circles large and small and rounded rectangles as fans, thin lines, polygons),
// in batches of several, corners anywhere (off the surface, on whole pixels, between them),
// under a clip; also into two pictures in one pass.
#include "platform/backends/sdl/solid_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kW = 160, kH = 120;

struct Batch {
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  // A shape as the canvas sends it: a fan from its first point.
  void Fan(const std::vector<SDL_FPoint>& pts, SDL_Color c) {
    const int base = static_cast<int>(verts.size());
    for (const auto& p : pts) verts.push_back({p, c, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
};

float Coordinate(std::mt19937& rng, float lo, float hi) {
  std::uniform_real_distribution<float> any(lo, hi);
  const float v = any(rng);
  switch (rng() % 4) {
    case 0: return std::round(v);         // on a whole pixel
    case 1: return std::round(v) + 0.5f;  // half way
    default: return v;
  }
}

Batch RandomBatch(std::mt19937& rng, bool blended) {
  Batch b;
  const int shapes = 1 + static_cast<int>(rng() % 6);
  for (int s = 0; s < shapes; ++s) {
    const Uint8 a = !blended ? 255 : rng() % 8 == 0 ? 255 : static_cast<Uint8>(1 + rng() % 254);
    const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), a};
    const float x = Coordinate(rng, -30, kW + 10), y = Coordinate(rng, -30, kH + 10);
    const float w = Coordinate(rng, 0, 80), h = Coordinate(rng, 0, 60);
    switch (rng() % 5) {
      case 0: b.Fan({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c); break;
      case 4: {  // a small circle with the canvas's segments: its corners cut to whole pixels
        const float r = 0.3f + static_cast<float>(rng() % 60) * 0.1f;
        const int n = std::clamp(static_cast<int>(10.0f + r * 0.9f), 12, 96);
        std::vector<SDL_FPoint> pts = {{x, y}};
        for (int i = 0; i <= n; ++i) {
          const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
          pts.push_back({x + std::cos(a) * r, y + std::sin(a) * r});
        }
        b.Fan(pts, c);
        break;
      }
      case 1: {  // an ellipse or a round corner's worth of it
        std::vector<SDL_FPoint> pts = {{x, y}};
        const int n = 3 + static_cast<int>(rng() % 40);
        for (int i = 0; i <= n; ++i) {
          const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
          pts.push_back({x + std::cos(a) * w / 2, y + std::sin(a) * h / 2});
        }
        b.Fan(pts, c);
        break;
      }
      case 2: {  // a line a pixel or two wide
        const float x2 = Coordinate(rng, -30, kW + 10), y2 = Coordinate(rng, -30, kH + 10);
        const float len = std::hypot(x2 - x, y2 - y) + 1e-3f, hw = 0.5f + static_cast<float>(rng() % 3) * 0.5f;
        const float nx = -(y2 - y) / len * hw, ny = (x2 - x) / len * hw;
        b.Fan({{x + nx, y + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x - nx, y - ny}}, c);
        break;
      }
      default: {
        std::vector<SDL_FPoint> pts;
        for (int i = 3 + static_cast<int>(rng() % 4); i > 0; --i) pts.push_back({Coordinate(rng, x - 40, x + 40), Coordinate(rng, y - 40, y + 40)});
        b.Fan(pts, c);
      }
    }
  }
  return b;
}

SDL_Surface* Noise(std::mt19937& rng) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kW; ++x) row[x] = static_cast<Uint32>(rng());
  }
  return s;
}

// SDL's renderer drawing the batch on a copy of the picture.
SDL_Surface* SdlPainted(const SDL_Surface* picture, const Batch& b, bool blended, bool clipped, const SDL_Rect& clip) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  std::memcpy(s->pixels, picture->pixels, static_cast<size_t>(picture->pitch) * kH);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) return s;
  SDL_SetRenderDrawBlendMode(r, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (clipped) SDL_RenderSetClipRect(r, &clip);
  SDL_RenderGeometry(r, nullptr, b.verts.data(), static_cast<int>(b.verts.size()), b.indices.data(),
                     static_cast<int>(b.indices.size()));
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
  return s;
}

int Differences(SDL_Surface* theirs, SDL_Surface* ours, int& firstX, int& firstY) {
  int differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const auto at = [&](SDL_Surface* s) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]; };
      if (at(theirs) != at(ours) && differ++ == 0) firstX = x, firstY = y;
    }
  return differ;
}

// Every other round paints a second picture in the same pass (as a picture is baked over
// black and over white), which must come out as SDL paints it too.
TEST(SolidFillTest, PaintsWhatSdlPaints) {
  std::mt19937 rng(21);
  for (int round = 0; round < 4000; ++round) {
    const bool blended = round % 2, twinned = round % 4 >= 2;
    const Batch b = RandomBatch(rng, blended);
    SDL_Surface* ours = Noise(rng);
    SDL_Surface* ourTwin = twinned ? Noise(rng) : nullptr;
    const bool clipped = rng() % 2;
    const SDL_Rect clip = clipped ? SDL_Rect{static_cast<int>(rng() % 80), static_cast<int>(rng() % 60), static_cast<int>(rng() % 100),
                                             static_cast<int>(rng() % 80)}
                                  : SDL_Rect{0, 0, kW, kH};
    SDL_Surface* theirs = SdlPainted(ours, b, blended, clipped, clip);
    SDL_Surface* theirTwin = twinned ? SdlPainted(ourTwin, b, blended, clipped, clip) : nullptr;
    eng::FillTriangles(ours, ourTwin, clip, b.verts.data(), b.indices.data(), static_cast<int>(b.indices.size()), blended);

    int firstX = -1, firstY = -1, twinX = -1, twinY = -1;
    const int differ = Differences(theirs, ours, firstX, firstY);
    const int twinDiffer = twinned ? Differences(theirTwin, ourTwin, twinX, twinY) : 0;
    for (SDL_Surface* s : {theirs, ours, theirTwin, ourTwin}) SDL_FreeSurface(s);
    ASSERT_EQ(differ, 0) << (blended ? "blended" : "plain") << " round " << round << ": first at " << firstX << ", " << firstY << " of " << b.indices.size() / 3
                         << " triangles";
    ASSERT_EQ(twinDiffer, 0) << "the second picture, " << (blended ? "blended" : "plain") << " round " << round << ": first at " << twinX
                             << ", " << twinY;
  }
}

}  // namespace
