#pragma once
// The run's one seeded generator; ranges include both ends.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();  // 64 random bits
  int Range(int minInclusive, int maxInclusive);
  float Range(float minInclusive, float maxInclusive);

 private:
  uint64_t s_[4];
};

// The current world's generator (seeded with --seed).
Random& Rng();

}  // namespace eng
