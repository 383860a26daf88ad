#include "platform/backends/sdl/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

namespace eng {
namespace {

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int sh = 24; sh >= 0; sh -= 8) out.push_back(static_cast<unsigned char>(v >> sh));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
  Put32(out, static_cast<uint32_t>(crc));
}

// Raw deflate of one piece, ended on a byte boundary (a sync flush) unless it is the last, so
// that pieces packed apart and laid end to end make one stream.
std::vector<unsigned char> Deflate(const unsigned char* data, size_t size, bool last) {
  z_stream z{};
  std::vector<unsigned char> out;
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
  out.resize(deflateBound(&z, static_cast<uLong>(size)) + 16);
  z.next_in = const_cast<unsigned char*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The zlib stream of the filtered rows, its pieces packed side by side on a few threads.
std::vector<unsigned char> Compress(const std::vector<unsigned char>& raw) {
  constexpr size_t kPieces = 4;
  const size_t piece = (raw.size() + kPieces - 1) / kPieces;
  std::vector<std::future<std::vector<unsigned char>>> parts;
  for (size_t i = 0; i < kPieces; ++i) {
    const size_t at = std::min(raw.size(), i * piece), n = std::min(piece, raw.size() - at);
    parts.push_back(std::async(std::launch::async, Deflate, raw.data() + at, n, i + 1 == kPieces));
  }
  std::vector<unsigned char> out = {0x78, 0x01};  // zlib header: deflate, fastest
  for (auto& p : parts) {
    const auto bytes = p.get();
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  Put32(out, static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()))));
  return out;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0),
                                                            SDL_FreeSurface);
  if (!rgba) return fail(SDL_GetError());
  const int w = rgba->w, h = rgba->h;
  // Rows unfiltered: the fastest compression packs the game's flat colours as well that way.
  const size_t stride = 1 + 4 * static_cast<size_t>(w);
  std::vector<unsigned char> raw(static_cast<size_t>(h) * stride);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    unsigned char* o = raw.data() + static_cast<size_t>(y) * stride;
    *o = 0;
    std::copy(row, row + 4 * static_cast<size_t>(w), o + 1);
  }
  const std::vector<unsigned char> packed = Compress(raw);
  if (packed.size() <= 6) return fail("cannot compress the picture");

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  Chunk(file, "IHDR", header.data(), header.size());
  Chunk(file, "IDAT", packed.data(), packed.size());
  Chunk(file, "IEND", nullptr, 0);

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail("cannot open the file");
  const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) return fail("cannot write the file");
  return true;
}

}  // namespace eng
