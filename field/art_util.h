#pragma once
// Small helpers shared by the field's art files.
#include <cmath>

#include "platform/brush.h"

namespace art {

constexpr float kPi = 3.14159265358979f;

inline float Frac(float v) { return v - std::floor(v); }
inline float Smooth(float e0, float e1, float v) {
  float t = (v - e0) / (e1 - e0);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}
inline float Lerpf(float a, float b, float t) { return a + (b - a) * t; }
inline float Deg(float d) { return d * kPi / 180; }

// A repeatable pseudo-random value in [0, 1) for decoration, from an index and a salt.
inline float Hash01(unsigned i, unsigned salt) {
  unsigned h = i * 747796405u + salt * 2891336453u + 12345u;
  h ^= h >> 16;
  h *= 2246822519u;
  h ^= h >> 13;
  h *= 3266489917u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// Animations are drawn as loops of still frames that the canvas can keep: the frame a time
// falls on, and the time that frame shows.
struct LoopFrame {
  int index;
  float t;
};
inline LoopFrame FrameOf(float t, float loopSeconds, int frames) {
  int i = static_cast<int>(Frac(t / loopSeconds) * static_cast<float>(frames));
  i = i < 0 ? 0 : (i >= frames ? frames - 1 : i);
  return {i, loopSeconds * static_cast<float>(i) / static_cast<float>(frames)};
}

// The soft dark spot under anything standing on the ground.
inline void GroundShadow(const eng::Brush& b, float x, float rx, float ry, float strength = 1) {
  b.Flat().Ellipse(x, 0, rx, ry, eng::Color{20, 12, 6, static_cast<unsigned char>(70 * strength)});
}

}  // namespace art
