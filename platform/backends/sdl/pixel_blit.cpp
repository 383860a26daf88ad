/*
 * Draws a rectangle of ARGB8888 pixels onto a 32-bit surface in software. BlitPixels cuts the
 * rectangle to what is visible, then gives each row to one of three routines: faded mix, plain mix
 * or straight copy. Each routine works on groups of pixels with vector instructions where the
 * build has them and finishes the row one pixel at a time. Group and single-pixel arithmetic must
 * agree to the last bit, or a pixel's colour would depend on its place in the row.
 */
#include "platform/backends/sdl/pixel_blit.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Tied to GCC-style compilers because the AVX2 routine needs a per-function target attribute and a
// run-time processor check; the rest of the file is then built without requiring AVX2.
#define IDLEMINE_AVX2 1
#endif

namespace eng {
namespace {

// Faded (an alpha modulation below 255), SDL mixes otherwise: the alpha scaled and each
// channel weighted, each product divided by 255 and cut to whole levels; RGB888 gets no
// alpha, ARGB8888 the mixed one.
inline Uint32 FadeMix(Uint32 s, Uint32 d, Uint32 fade, bool keepAlpha) {
  // With source alpha 200 and fade 128, a is 25600 / 255 = 100. A channel of 255 over 50 then
  // gives 100 + 155 * 50 / 255 = 100 + 30 = 130.
  const Uint32 a = (s >> 24) * fade / 255;
  Uint32 out = keepAlpha ? (a + (255 - a) * (d >> 24) / 255) << 24 : 0;
  for (int sh = 0; sh < 24; sh += 8) out |= ((s >> sh & 255) * a / 255 + (255 - a) * (d >> sh & 255) / 255) << sh;
  return out;
}

#if defined(__SSE2__)
// x / 255, cut down, for x up to 255 x 255, in each 16-bit lane.
inline __m128i Div255(__m128i x) {
  // Exact without a division: 254 gives 255 >> 8 = 0 and 255 gives 256 >> 8 = 1. The largest x,
  // 65025, sums to 65280, which still fits the unsigned 16-bit lane.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

void FadeRow(const Uint32* s, Uint32* d, int n, Uint32 fade, bool keepAlpha) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(255), by = _mm_set1_epi16(static_cast<short>(fade));
  // The alpha channel's source stands as 255, so that it mixes to the faded alpha.
  const __m128i top = _mm_set1_epi32(static_cast<int>(0xff000000u));
  // Clears the top byte of each result for RGB888, as FadeMix does by starting from 0.
  const __m128i keep = _mm_set1_epi32(keepAlpha ? -1 : 0x00ffffff);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i alpha = _mm_srli_epi32(src, 24);
    // Alpha goes into both 16-bit halves of each pixel, so that unpacking a2 with itself below
    // spreads it over all four channel lanes.
    const __m128i a2 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i s1 = _mm_or_si128(src, top);
    auto half = [&](__m128i sv, __m128i dv, __m128i av) {
      // The fade is applied to alpha first and cut to a whole level, the same order as in FadeMix;
      // combining the factors in one product would round differently.
      const __m128i a = Div255(_mm_mullo_epi16(av, by));
      return _mm_add_epi16(Div255(_mm_mullo_epi16(sv, a)), Div255(_mm_mullo_epi16(dv, _mm_sub_epi16(ones, a))));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(a2, a2));
    const __m128i hi = half(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(a2, a2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
  }
#endif
  // Takes the last pixels, at most three after the vector loop, or the whole row without SSE2.
  for (; i < n; ++i) d[i] = FadeMix(s[i], d[i], fade, keepAlpha);
}

#if defined(IDLEMINE_AVX2)
// Eight pixels at a time where the processor has AVX2 (the same arithmetic as below, on
// twice the lanes); returns how many pixels it mixed.
__attribute__((target("avx2"))) int MixRowAvx2(const Uint32* s, Uint32* d, int n) {
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi16(255);
  const __m256i top = _mm256_set1_epi32(static_cast<int>(0xff000000u)), full = _mm256_set1_epi32(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i alpha = _mm256_srli_epi32(src, 24);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i solid = _mm256_cmpeq_epi32(alpha, full);
    // All eight pixels clear: the destination is already right, so it is neither read nor written.
    if (_mm256_movemask_epi8(clear) == -1) continue;
    if (_mm256_movemask_epi8(solid) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), src);
      continue;
    }
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i a2 = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i s1 = _mm256_or_si256(src, top);
    const __m256i alo = _mm256_unpacklo_epi32(a2, a2), ahi = _mm256_unpackhi_epi32(a2, a2);
    const __m256i lo =
        _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s1, zero), alo), 8),
                         _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), _mm256_sub_epi16(ones, alo)), 8));
    const __m256i hi =
        _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s1, zero), ahi), 8),
                         _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), _mm256_sub_epi16(ones, ahi)), 8));
    // Unpacking and packing both work within each 128-bit half, so the pack undoes the
    // interleaving and the pixels come out in order with no permutation.
    __m256i out = _mm256_packus_epi16(lo, hi);
    // Clear and solid pixels are taken whole from dst and src, because the shift by 8 would darken
    // them: a solid 200 would come out as 200 * 255 >> 8 = 199.
    out = _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, solid), out),
                          _mm256_or_si256(_mm256_and_si256(clear, dst), _mm256_and_si256(solid, src)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
  }
  return i;
}
#endif

void MixRow(const Uint32* s, Uint32* d, int n) {
  int i = 0;
#if defined(IDLEMINE_AVX2)
  // The processor is asked once, and the answer is kept for all later rows.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  // The loops below go on from i. With AVX2, a row of 23 pixels is split into 16 here, 4 by SSE2
  // and 3 singly.
  if (avx2) i = MixRowAvx2(s, d, n);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(255), top = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alpha = _mm_srli_epi32(src, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(clear) == 0xffff) continue;
    if (_mm_movemask_epi8(solid) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
      continue;
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i a2 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));  // a in both halves of each pixel
    const __m128i alo = _mm_unpacklo_epi32(a2, a2), ahi = _mm_unpackhi_epi32(a2, a2);
    const __m128i s1 = _mm_or_si128(src, top);
    auto half = [&](__m128i sv, __m128i dv, __m128i av) {
      // Each product is cut before the sum, as in BlendPixel: 200 over 200 at alpha 128 gives 100
      // + 99 = 199, not 200.
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sv, av), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_sub_epi16(ones, av)), 8));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(dst, zero), alo);
    const __m128i hi = half(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(dst, zero), ahi);
    __m128i out = _mm_packus_epi16(lo, hi);
    // Picks per pixel: the source where solid, the destination where clear, the mix elsewhere.
    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), out),
                       _mm_or_si128(_mm_and_si128(clear, dst), _mm_and_si128(solid, src)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < n; ++i) d[i] = BlendPixel(s[i], d[i]);
}

// Without the blend, RGB888 keeps no alpha: SDL writes the top byte as 0.
void CopyRow(const Uint32* s, Uint32* d, int n, bool keepAlpha) {
  if (keepAlpha) {
    // Source and destination rows must not overlap, as memcpy requires.
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), rgb));
#endif
  for (; i < n; ++i) d[i] = s[i] & 0x00ffffffu;
}

}  // namespace

bool BlitPixels(const void* pixels, int pitch, SDL_Rect from, SDL_Surface* to, SDL_Point at, SDL_Rect clip,
                bool blended, Uint8 fade) {
  const Uint32 format = to->format->format;
  // Both formats hold red, green and blue in the same bits, so the row routines need to differ
  // only over the top byte.
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  // Where the picture lands, cut to the clip and the surface; the source moves with it.
  const SDL_Rect whole{0, 0, to->w, to->h};
  SDL_Rect area{at.x, at.y, from.w, from.h};
  // Nothing visible still counts as done: false is kept for a format this cannot draw. clip is the
  // function's own copy, so narrowing it does not reach the caller.
  if (!SDL_IntersectRect(&clip, &whole, &clip) || !SDL_IntersectRect(&area, &clip, &area)) return true;
  // What was cut off at the left or top is skipped in the source as well: with from.x = 10 and
  // at.x = -5, area.x becomes 0 and sx is 15. Only the destination is cut, so from must lie inside
  // the picture.
  const int sx = from.x + area.x - at.x, sy = from.y + area.y - at.y;
  for (int y = 0; y < area.h; ++y) {
    // Pitches are in bytes, so the row is found through a byte pointer before sx is added in
    // pixels.
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + (sy + y) * pitch) + sx;
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + (area.y + y) * to->pitch) + area.x;
    const bool keepAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    // Full fade goes to MixRow and not to FadeRow, since the two round differently. MixRow takes
    // no keepAlpha: it treats the top byte as a fourth channel on either format.
    if (blended && fade < 255)
      FadeRow(s, d, area.w, fade, keepAlpha);
    else if (blended)
      MixRow(s, d, area.w);
    else
      CopyRow(s, d, area.w, keepAlpha);
  }
  return true;
}

}  // namespace eng
