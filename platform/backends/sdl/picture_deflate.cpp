/*
 * Packs bytes into one deflate block by greedy matching at two fixed distances, one pixel back and
 * one row up. At each position DeflatePicture measures both matches, takes the longer, and writes
 * either a length and distance pair or a literal through BitWriter. The code tables are built once
 * and shared; the two distance codes are worked out once per call, since they never change within
 * it.
 */
#include "platform/backends/sdl/picture_deflate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

constexpr size_t kMinMatch = 3, kMaxMatch = 258, kWindow = 32768;

uint32_t Reversed(uint32_t code, int n) {
  uint32_t r = 0;
  for (int i = 0; i < n; ++i) r = r << 1 | (code >> i & 1);
  return r;
}

// Bits go out least significant first; a code's bits most significant first, so codes are
// kept reversed.
class BitWriter {
 public:
  explicit BitWriter(unsigned char* to) : at_(to) {}
  // Fewer than 32 bits wait between calls, so adding up to 32 more fits the 64-bit store. Bits
  // above n must be zero, or they would spill into the next code.
  void Put(uint32_t bits, int n) {  // n <= 32
    acc_ |= uint64_t{bits} << count_;
    count_ += n;
    if (count_ >= 32) {
      for (int i = 0; i < 4; ++i) *at_++ = static_cast<unsigned char>(acc_ >> (8 * i));
      acc_ >>= 32;
      count_ -= 32;
    }
  }
  // Pads to a whole byte; the end of what was written.
  unsigned char* Finish() {
    for (; count_ > 0; count_ -= 8, acc_ >>= 8) *at_++ = static_cast<unsigned char>(acc_);
    count_ = 0;
    return at_;
  }

 private:
  unsigned char* at_;
  uint64_t acc_ = 0;
  int count_ = 0;
};

// The fixed codes: each literal's, and each match length's code with its extra bits.
struct FixedCodes {
  uint32_t literal[288];
  int literalCount[288];
  uint32_t length[kMaxMatch + 1];
  int lengthCount[kMaxMatch + 1];
  FixedCodes() {
    for (int s = 0; s < 288; ++s) {
      const int n = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      const int code = s < 144 ? 0x30 + s : s < 256 ? 0x190 + s - 144 : s < 280 ? s - 256 : 0xC0 + s - 280;
      literal[s] = Reversed(static_cast<uint32_t>(code), n);
      literalCount[s] = n;
    }
    static constexpr int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    for (int i = 0; i < 29; ++i) {
      // Extra bits follow the length code directly. Length 14 has base 13 (i = 9), so it is symbol
      // 266 with one extra bit of value 1: the reversed code 40 in 7 bits, then 1 << 7, gives 168
      // in 8 bits. Entries 0 to 2 are not filled, as no match is that short.
      const int extra = i < 8 || i == 28 ? 0 : (i - 4) / 4;
      for (int len = kBase[i]; len < (i + 1 < 29 ? kBase[i + 1] : 259); ++len) {
        length[len] = literal[257 + i] | static_cast<uint32_t>(len - kBase[i]) << literalCount[257 + i];
        lengthCount[len] = literalCount[257 + i] + extra;
      }
    }
  }
};

const FixedCodes& Codes() {
  static const FixedCodes codes;
  return codes;
}

// A distance's code with its extra bits.
void DistanceCode(size_t d, uint32_t& bits, int& count) {
  static constexpr size_t kBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                       193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  // d must be from 1 to 32768; the search down the table relies on finding a base no larger. For d
  // = 100 it stops at i = 13 (base 97), with 5 extra bits holding 3: 10 bits in all.
  int i = 29;
  while (kBase[i] > d) --i;
  const int extra = i < 4 ? 0 : i / 2 - 1;
  bits = Reversed(static_cast<uint32_t>(i), 5) | static_cast<uint32_t>(d - kBase[i]) << 5;
  count = 5 + extra;
}

// Compares eight bytes at a time, then single bytes to find the exact end of the match or finish
// the tail. The ranges may overlap, which lets a run match further than its distance.
size_t Matching(const unsigned char* a, const unsigned char* b, size_t most) {
  size_t n = 0;
  for (uint64_t x, y; n + 8 <= most; n += 8) {
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) break;
  }
  while (n < most && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

void DeflatePicture(const unsigned char* data, size_t size, size_t pixel, size_t row, bool last,
                    std::vector<unsigned char>& out) {
  const FixedCodes& codes = Codes();
  const size_t start = out.size();
  // Matches keep to this bound too: the shortest, three bytes, takes at most 7 + 18 = 25 bits,
  // against 27 for three nine-bit literals.
  out.resize(start + size + size / 8 + 16);  // at most nine bits a byte, and the blocks' marks
  BitWriter bits(out.data() + start);
  bits.Put(last ? 1 : 0, 1);
  bits.Put(1, 2);  // one block with the fixed codes
  // A distance of zero or beyond the window is switched off; with both off, everything goes out as
  // literals.
  const bool back = pixel >= 1 && pixel <= kWindow, up = row >= 1 && row <= kWindow;
  uint32_t backBits = 0, upBits = 0;
  int backCount = 0, upCount = 0;
  if (back) DistanceCode(pixel, backBits, backCount);
  if (up) DistanceCode(row, upBits, upCount);
  for (size_t p = 0; p < size;) {
    const size_t most = std::min(kMaxMatch, size - p);
    // Looking back only within data, never into an earlier piece, is what lets pieces be packed
    // independently.
    size_t len = back && p >= pixel ? Matching(data + p, data + p - pixel, most) : 0;
    bool fromUp = false;
    // The row above is tried only if the first match can still be beaten, and a tie keeps the
    // pixel distance.
    if (up && p >= row && len < most) {
      if (const size_t l = Matching(data + p, data + p - row, most); l > len) len = l, fromUp = true;
    }
    if (len >= kMinMatch) {
      bits.Put(codes.length[len], codes.lengthCount[len]);
      bits.Put(fromUp ? upBits : backBits, fromUp ? upCount : backCount);
      p += len;
    } else {
      bits.Put(codes.literal[data[p]], codes.literalCount[data[p]]);
      ++p;
    }
  }
  bits.Put(codes.literal[256], codes.literalCount[256]);  // the block's end
  if (!last) bits.Put(0, 3);                                // an empty stored block follows
  unsigned char* end = bits.Finish();
  if (!last) {
    // The stored block's length, 0, and its complement, both on the byte boundary Finish() has
    // just reached.
    const unsigned char empty[4] = {0, 0, 0xff, 0xff};
    end = std::copy_n(empty, 4, end);
  }
  // Cuts off the unused reserve; the length counts from the start of out, so what was there before
  // stays.
  out.resize(static_cast<size_t>(end - out.data()));
}

}  // namespace eng
