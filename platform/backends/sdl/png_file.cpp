#include "platform/backends/sdl/png_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/backends/sdl/picture_deflate.h"

namespace eng {
namespace {

// The picture is cut into bands of whole rows; each band is turned into PNG rows, packed
// (platform/backends/sdl/picture_deflate.h) and summed by one of eight threads, its buffers
// kept from one picture to the next (a screenshot a second would otherwise pay for fresh
// pages every time).
constexpr int kBands = 16;

void Put32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

struct Band {
  std::vector<unsigned char> rows, packed;
  uLong adler = 1, crc = 0;
  bool ok = false;

  // Rows unfiltered (filter byte 0): the packer itself matches a pixel against the one before
  // it and the one above. Source pixels are ARGB8888 words; PNG wants R, G, B, A bytes.
  void MakeRows(const SDL_Surface* s, int y0, int y1) {
    const size_t stride = 1 + 4 * static_cast<size_t>(s->w);
    rows.resize(static_cast<size_t>(y1 - y0) * stride);
    for (int y = y0; y < y1; ++y) {
      const auto* in = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) +
                                                       static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
      unsigned char* o = rows.data() + static_cast<size_t>(y - y0) * stride;
      *o++ = 0;
      for (int x = 0; x < s->w; ++x, o += 4) {
        const Uint32 p = in[x];
        o[0] = static_cast<unsigned char>(p >> 16);
        o[1] = static_cast<unsigned char>(p >> 8);
        o[2] = static_cast<unsigned char>(p);
        o[3] = static_cast<unsigned char>(p >> 24);
      }
    }
  }

  // The band deflated, ended on a byte boundary unless it is the last, so that bands packed
  // apart and laid end to end make one stream.
  void Pack(const SDL_Surface* s, int y0, int y1, bool last) {
    MakeRows(s, y0, y1);
    adler = adler32(adler32(0, nullptr, 0), rows.data(), static_cast<uInt>(rows.size()));
    packed.clear();
    DeflatePicture(rows.data(), rows.size(), 4, 1 + 4 * static_cast<size_t>(s->w), last, packed);
    crc = crc32(0, packed.data(), static_cast<uInt>(packed.size()));
    ok = true;
  }
};

// Threads kept for the process that pack bands with the caller: each takes the next band not
// yet taken, so a thread the machine is slow to run leaves its share to the others, and the
// caller waits only for bands already begun.
class Packers {
 public:
  void Run(int bands, const std::function<void(int)>& pack) {
    {
      std::lock_guard<std::mutex> hold(m_);
      try {
        for (; threads_ + 1 < kThreads; ++threads_) std::thread([this] { Serve(); }).detach();
      } catch (const std::system_error&) {
        // No more threads to be had: those there are (the caller at least) pack every band.
      }
      pack_ = &pack;
      bands_ = bands, next_ = 0, finished_ = 0;
      ++round_;
    }
    wake_.notify_all();
    Work();
    std::unique_lock<std::mutex> hold(m_);
    done_.wait(hold, [this] { return finished_ == bands_; });
    pack_ = nullptr;
  }

 private:
  static constexpr int kThreads = 8;
  void Serve() {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> hold(m_);
        wake_.wait(hold, [&] { return round_ != seen; });
        seen = round_;
      }
      Work();
    }
  }
  void Work() {
    std::unique_lock<std::mutex> hold(m_);
    while (pack_ && next_ < bands_) {
      const int band = next_++;
      const std::function<void(int)>& pack = *pack_;
      hold.unlock();
      pack(band);
      hold.lock();
      if (++finished_ == bands_) done_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable wake_, done_;
  int threads_ = 0;  // besides the caller's
  const std::function<void(int)>* pack_ = nullptr;
  int bands_ = 0, next_ = 0, finished_ = 0;
  uint64_t round_ = 0;
};

struct Bands {
  std::mutex busy;  // one picture at a time uses the kept bands
  Band band[kBands];
  Packers packers;
};

Bands& Kept() {
  static Bands* kept = new Bands;  // kept to the end of the process on purpose
  return *kept;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(nullptr, SDL_FreeSurface);
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return fail(SDL_GetError());
    argb = converted.get();
  }
  if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) return fail(SDL_GetError());
  const int w = argb->w, h = argb->h;

  Bands& kept = Kept();
  std::lock_guard<std::mutex> hold(kept.busy);
  const int n = std::clamp(h, 1, kBands);
  kept.packers.Run(n, [&](int i) { kept.band[i].Pack(argb, h * i / n, h * (i + 1) / n, i + 1 == n); });
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);

  // One IDAT chunk: the zlib header, the bands, the sum of the rows; its CRC joined from the
  // bands' own.
  const unsigned char zhead[2] = {0x78, 0x01};  // deflate, fastest
  uLong adler = kept.band[0].adler, crc = crc32(crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4), zhead, 2);
  size_t idat = 2 + 4;
  for (int i = 0; i < n; ++i) {
    const Band& b = kept.band[i];
    if (!b.ok) return fail("cannot compress the picture");
    if (i > 0) adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rows.size()));
    crc = crc32_combine(crc, b.crc, static_cast<z_off_t>(b.packed.size()));
    idat += b.packed.size();
  }
  unsigned char sum[4];
  Put32(sum, static_cast<uint32_t>(adler));
  crc = crc32(crc, sum, 4);

  unsigned char head[8 + 25 + 8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char* ihdr = head + 8;
  Put32(ihdr, 13);
  std::copy_n("IHDR", 4, ihdr + 4);
  Put32(ihdr + 8, static_cast<uint32_t>(w));
  Put32(ihdr + 12, static_cast<uint32_t>(h));
  const unsigned char form[5] = {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  std::copy_n(form, 5, ihdr + 16);
  Put32(ihdr + 21, static_cast<uint32_t>(crc32(0, ihdr + 4, 17)));
  Put32(head + 33, static_cast<uint32_t>(idat));
  std::copy_n("IDAT", 4, head + 37);
  unsigned char tail[4 + 12] = {};
  Put32(tail, static_cast<uint32_t>(crc));
  const unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  std::copy_n(iend, 12, tail + 4);

  // A picture that replaces a file is written beside it and then renamed over it: a viewer
  // never sees half a picture, a failed write leaves the old one, and the old file's blocks
  // are not given back one by one first (emptying it in place took milliseconds). Anything
  // but a plain file (a link, a pipe) is written as it is, and so is a picture whose folder
  // takes no new file.
  struct stat old {};
  bool beside = lstat(path.c_str(), &old) != 0 || S_ISREG(old.st_mode);
  std::string to = beside ? path + ".part-" + std::to_string(getpid()) : path;
  FILE* f = std::fopen(to.c_str(), "wb");
  if (!f && beside) {
    beside = false;
    to = path;
    f = std::fopen(to.c_str(), "wb");
  }
  if (!f) return fail("cannot open the file");
  bool written = std::fwrite(head, 1, sizeof head, f) == sizeof head && std::fwrite(zhead, 1, 2, f) == 2;
  for (int i = 0; i < n && written; ++i) {
    const auto& p = kept.band[i].packed;
    written = std::fwrite(p.data(), 1, p.size(), f) == p.size();
  }
  written = written && std::fwrite(sum, 1, 4, f) == 4 && std::fwrite(tail, 1, sizeof tail, f) == sizeof tail;
  const bool closed = std::fclose(f) == 0;
  if (written && closed && (!beside || std::rename(to.c_str(), path.c_str()) == 0)) return true;
  if (beside) std::remove(to.c_str());
  return fail("cannot write the file");
}

}  // namespace eng
