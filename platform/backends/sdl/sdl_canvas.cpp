#include "platform/backends/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/backends/sdl/pixel_blit.h"
#include "platform/backends/sdl/solid_fill.h"
#include "platform/log.h"
#include "platform/recording_canvas.h"
#include "platform/scratch_vector.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMinTextPx = 6;

// Enough segments that a circle looks round at its size, few enough for a crowd of them.
constexpr int kMinSegments = 12, kMaxSegments = 96;
int Segments(float r) { return std::clamp(static_cast<int>(10.0f + r * 0.9f), kMinSegments, kMaxSegments); }

// The corners of a circle of radius 1 in n segments, the first again at the end: worked out
// once for every n instead of for every circle drawn.
const std::vector<SDL_FPoint>& UnitCircle(int n) {
  static const auto circles = [] {
    std::vector<std::vector<SDL_FPoint>> all(kMaxSegments + 1);
    for (int k = kMinSegments; k <= kMaxSegments; ++k)
      for (int i = 0; i <= k; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(k);
        all[k].push_back({std::cos(a), std::sin(a)});
      }
    return all;
  }();
  return circles[n];
}

SDL_Vertex Vertex(float x, float y, Color c) {
  SDL_Vertex v;
  v.position = {x, y};
  v.color = {c.r, c.g, c.b, c.a};
  v.tex_coord = {0, 0};
  return v;
}

void SplitLines(std::string_view s, std::vector<std::string_view>& out) {
  out.clear();
  size_t start = 0;
  while (true) {
    const size_t nl = s.find('\n', start);
    if (nl == std::string_view::npos) {
      out.push_back(s.substr(start));
      return;
    }
    out.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
}

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return !out.empty();
}

// A picture painted once over black (onBlack) and once over white (onWhite) gives its colour
// and coverage exactly as SDL's blending mixes them over any background: over black a pixel
// holds colour times alpha, over white that plus 255 times (1 - alpha). The texture keeps
// straight colour and alpha, as plain blending wants.
void Unmix(const SDL_Surface* onBlack, const SDL_Surface* onWhite, SDL_Surface* to, bool& opaque) {
  opaque = true;
  for (int y = 0; y < to->h; ++y) {
    const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(onBlack->pixels) + y * onBlack->pitch);
    const auto* w = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(onWhite->pixels) + y * onWhite->pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < to->w; ++x) {
      const Uint32 pb = b[x], pw = w[x];  // ARGB8888
      // Most pixels are the picture's own (the same on both) or none of it: what the sums
      // below come to for them, without dividing.
      if (pb == pw) {
        dst[x] = pb | 0xff000000u;
        continue;
      }
      if ((pb & 0xffffffu) == 0 && (pw & 0xffffffu) == 0xffffffu) {
        dst[x] = 0;
        opaque = false;
        continue;
      }
      int spread = 0;
      for (int sh = 0; sh <= 16; sh += 8)
        spread = std::max(spread, static_cast<int>(pw >> sh & 255) - static_cast<int>(pb >> sh & 255));
      const Uint32 a = static_cast<Uint32>(255 - std::clamp(spread, 0, 255));
      if (a < 255) opaque = false;
      if (a == 0) {
        dst[x] = 0;
        continue;
      }
      auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
      dst[x] = a << 24 | un(pb >> 16 & 255) << 16 | un(pb >> 8 & 255) << 8 | un(pb & 255);
    }
  }
}

// A large opaque rectangle about the middle of a picture (a panel inside its rounded, shaded
// rim), grown row by row from the middle one while it stays wide; w = 0 if there is none.
SDL_Rect OpaqueMiddle(const SDL_Surface* s) {
  const int mx = s->w / 2;
  auto pixel = [s](int x, int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x]; };
  auto solid = [&](int x, int y) { return (pixel(x, y) >> 24) == 255; };
  auto span = [&](int y, int& l, int& r) {
    if (!solid(mx, y)) return false;
    l = r = mx;
    while (l > 0 && solid(l - 1, y)) --l;
    while (r + 1 < s->w && solid(r + 1, y)) ++r;
    return true;
  };
  const int my = s->h / 2;
  int l, r;
  if (!span(my, l, r)) return {0, 0, 0, 0};
  const int minWidth = (r - l + 1) * 3 / 4;
  int y0 = my, y1 = my;
  for (int dir : {-1, 1}) {
    for (int y = my + dir; y >= 0 && y < s->h; y += dir) {
      int rl, rr;
      if (!span(y, rl, rr) || std::min(r, rr) - std::max(l, rl) + 1 < minWidth) break;
      l = std::max(l, rl), r = std::min(r, rr);
      (dir < 0 ? y0 : y1) = y;
    }
  }
  const SDL_Rect inner{l, y0, r - l + 1, y1 - y0 + 1};
  if (static_cast<long>(inner.w) * inner.h * 3 < static_cast<long>(s->w) * s->h) return {0, 0, 0, 0};
  return inner;
}

// The surface shrunk by scale the way the renderer shrinks a copy (nearest pixels), or none
// at scale 1 or when it cannot be made.
SDL_Surface* Shrunk(SDL_Surface* s, float scale) {
  if (scale == 1) return nullptr;
  const int w = std::max(1, static_cast<int>(static_cast<float>(s->w) * scale));
  const int h = std::max(1, static_cast<int>(static_cast<float>(s->h) * scale));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_Rect to{0, 0, w, h};
  if (SDL_BlitScaled(s, nullptr, out, &to) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

}  // namespace

// A software renderer on a scratch surface that pictures are painted into before they become
// textures of the canvas's own renderer: the same painting whatever that renderer is.
struct SdlCanvas::Baker {
  RecordingCanvas recorder;  // the picture being baked; its lists keep their room
  RecordingCanvas part;      // the part of the screen being kept (it may bake pictures meanwhile)
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  ~Baker() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  bool Fit(int w, int h, const std::shared_ptr<const TrueTypeFont>& font) {
    if (surface && surface->w >= w && surface->h >= h) return true;
    const int nw = std::max(w, surface ? surface->w : 256), nh = std::max(h, surface ? surface->h : 256);
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // copied out as it is
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return false;
    canvas.reset(new SdlCanvas(renderer, font));
    canvas->PaintInto(surface);
    return true;
  }
};

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::shared_ptr<const TrueTypeFont> font)
    : renderer_(renderer), batched_(true), software_(true), caches_(false), font_(std::move(font)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const std::string& fontPath, bool batched)
    : renderer_(renderer), batched_(batched) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  std::vector<unsigned char> bytes;
  if (!ReadFile(fontPath, bytes)) {
    Log("Text: cannot read the font " + fontPath);
    return;
  }
  font_ = std::make_shared<const TrueTypeFont>(std::move(bytes));
  if (!font_->Loaded()) Log("Text: " + fontPath + " is not a TrueType font");
}

SdlCanvas::~SdlCanvas() {
  Flush();
  DropTextures();
  baker_.reset();
}

void SdlCanvas::Fan(const std::vector<SDL_FPoint>& pts, Color c) {
  if (pts.size() < 3 || c.a == 0) return;
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (const auto& p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  if (Offscreen(x0, y0, x1, y1) || Covered(x0, y0, x1, y1)) return;
  const bool opaque = c.a == 255;
  if (software_ && !verts_.empty() && opaque != batchOpaque_) Flush();
  batchOpaque_ = opaque;
  if (verts_.size() + pts.size() > kBatchVertices) Flush();
  // Written in place: the lists only grow to the largest batch.
  const int base = static_cast<int>(verts_.size()), n = static_cast<int>(pts.size());
  verts_.resize(verts_.size() + pts.size());
  SDL_Vertex* v = verts_.data() + base;
  if (transformed_) {
    for (const auto& p : pts) *v++ = Vertex((p.x - origin_.x) * scale_, (p.y - origin_.y) * scale_, c);
  } else {
    for (const auto& p : pts) *v++ = Vertex(p.x, p.y, c);
  }
  const size_t first = indices_.size();
  indices_.resize(first + 3 * static_cast<size_t>(n - 2));
  int* t = indices_.data() + first;
  for (int i = 1; i + 1 < n; ++i, t += 3) {
    t[0] = base;
    t[1] = base + i;
    t[2] = base + i + 1;
  }
  if (!batched_) Flush();
}


// Whether opaque shapes may go straight into the surface, and the pixels they may change.
bool SdlCanvas::FillsDirectly(SDL_Rect& clip) const {
  if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetRenderTarget(renderer_)) return false;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != surface_->w || view.h != surface_->h) return false;
  clip = {0, 0, surface_->w, surface_->h};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
  return true;
}

void SdlCanvas::Flush() {
  SDL_Rect clip;
  if (!indices_.empty() && software_ && FillsDirectly(clip)) {
    SDL_RenderFlush(renderer_);  // what the renderer holds goes under these shapes
    FillTriangles(surface_, twin_, clip, verts_.data(), indices_.data(), static_cast<int>(indices_.size()), !batchOpaque_);
  } else if (!indices_.empty()) {
    const bool plain = software_ && batchOpaque_;
    if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    if (plain) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  verts_.clear();
  indices_.clear();
}

void SdlCanvas::FillRect(float x, float y, float w, float h, Color c) {
  if (w <= 0 || h <= 0) return;
  pts_.assign({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  Fan(pts_, c);
}

void SdlCanvas::FillRoundRect(float x, float y, float w, float h, float radius, Color c) {
  if (w <= 0 || h <= 0) return;
  const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  if (r < 0.5f) return FillRect(x, y, w, h, c);
  const int n = std::clamp(static_cast<int>(3 + r * 0.5f), 3, 24);
  std::vector<SDL_FPoint>& pts = pts_;
  pts.clear();
  pts.push_back({x + w / 2, y + h / 2});
  const float cx[4] = {x + w - r, x + r, x + r, x + w - r};
  const float cy[4] = {y + h - r, y + h - r, y + r, y + r};
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= n; ++i) {
      const float a = (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(n)) * kPi / 2;
      pts.push_back({cx[corner] + std::cos(a) * r, cy[corner] + std::sin(a) * r});
    }
  pts.push_back(pts[1]);
  Fan(pts, c);
}

void SdlCanvas::FillCircle(float cx, float cy, float r, Color c) { FillEllipse(cx, cy, r, r, c); }

void SdlCanvas::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
  if (rx <= 0 || ry <= 0) return;
  std::vector<SDL_FPoint>& pts = pts_;
  pts.clear();
  pts.push_back({cx, cy});
  for (const SDL_FPoint& u : UnitCircle(Segments(std::max(rx, ry)))) pts.push_back({cx + u.x * rx, cy + u.y * ry});
  Fan(pts, c);
}

void SdlCanvas::FillPolygon(const std::vector<Point>& pts, Color c) {
  pts_.clear();
  for (const auto& q : pts) pts_.push_back({q.x, q.y});
  Fan(pts_, c);
}

void SdlCanvas::Line(float x1, float y1, float x2, float y2, float width, Color c) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-4f) return;
  const float hw = std::max(width, 1.0f) / 2;
  const float nx = -dy / len * hw, ny = dx / len * hw;
  pts_.assign({{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}});
  Fan(pts_, c);
}

void SdlCanvas::StrokeRect(float x, float y, float w, float h, float width, Color c) {
  const float t = std::min({width, w / 2, h / 2});
  if (t <= 0) return;
  FillRect(x, y, w, t, c);
  FillRect(x, y + h - t, w, t, c);
  FillRect(x, y + t, t, h - 2 * t, c);
  FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

// Lines are rendered once in white and tinted when drawn, so one texture serves every colour;
// a software renderer tints slowly, so there each colour has its own.
namespace {
// The room a cached text's key is made with: a full cache hands an entry, keys and all, to
// a new text, whose keys then seldom need to grow.
constexpr size_t kKeyRoom = 64;
constexpr size_t kLookupKeyRoom = 1024;
std::string RoomyKey(size_t i) {
  std::string k;
  k.reserve(kKeyRoom);
  k.assign(std::to_string(i));
  return k;
}
}  // namespace

const SdlCanvas::CachedLine* SdlCanvas::LineTexture(std::string_view line, int px, Color c) {
  MakeLineRoom();
  std::string& key = lineKey_;
  key.assign(reinterpret_cast<const char*>(&px), sizeof px);
  if (software_) key.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
  key += line;
  if (auto it = lineIndex_.find(key); it != lineIndex_.end()) {
    lines_.splice(lines_.begin(), lines_, it->second);
    return &*it->second;
  }
  if (!HasFont()) return nullptr;
  const SDL_Color ink = software_ ? SDL_Color{c.r, c.g, c.b, c.a} : SDL_Color{255, 255, 255, 255};
  SDL_Surface* s = font_->Render(line, px, ink);
  if (!s) return nullptr;
  // The line's sizes first; its key is copied into the entry it takes, in that entry's room.
  CachedLine made{{}, nullptr, s->w, s->h};
  // A software renderer under a logical size would shrink the line at each copy, many times
  // the cost of a plain one: it is shrunk once, to the size that copy gives it.
  if (SDL_Surface* small = software_ && !transformed_ ? Shrunk(s, lineScale_) : nullptr) {
    made.pw = small->w, made.ph = small->h;
    SDL_FreeSurface(s);
    s = small;
  }
  SDL_Texture* tex = TextureOf(s);
  made.texture = tex;
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // A spare entry while there are some, else the oldest line hands over its place: its list
  // node, its index entry and the room of its keys, so that a text changing every frame (a
  // counter) asks nothing of the heap.
  if (spareLines_.empty()) {
    SDL_DestroyTexture(lines_.back().texture);
    spareLineIndex_.push_back(lineIndex_.extract(lines_.back().key));
    spareLines_.splice(spareLines_.begin(), lines_, std::prev(lines_.end()));
  }
  lines_.splice(lines_.begin(), spareLines_, spareLines_.begin());
  CachedLine& entry = lines_.front();
  entry.key.assign(key);
  entry.texture = made.texture;
  entry.w = made.w, entry.h = made.h;
  entry.pw = made.pw, entry.ph = made.ph;
  auto slot = std::move(spareLineIndex_.back());
  spareLineIndex_.pop_back();
  slot.key().assign(key);
  slot.mapped() = lines_.begin();
  lineIndex_.insert(std::move(slot));
  return &entry;
}

// The line and fit caches' entries, made all at once when the first is needed, each key
// with room for a longer text than most: spare until texts take them.
void SdlCanvas::MakeLineRoom() {
  if (lineRoomMade_) return;
  lineRoomMade_ = true;
  // The keys being looked up: room for a longer text than the game's screens show.
  lineKey_.reserve(kLookupKeyRoom);
  scratchKey_.reserve(kLookupKeyRoom);
  lineIndex_.reserve(kLineCacheCap);
  spareLineIndex_.reserve(kLineCacheCap);
  for (size_t i = 0; i < kLineCacheCap; ++i) {
    spareLines_.emplace_back().key.reserve(kKeyRoom);
    spareLineIndex_.push_back(lineIndex_.extract(lineIndex_.emplace(RoomyKey(i), lines_.end()).first));
  }
  fits_.reserve(kFitCacheCap);
  spareFits_.reserve(kFitCacheCap);
  for (size_t i = 0; i < kFitCacheCap; ++i) spareFits_.push_back(fits_.extract(fits_.emplace(RoomyKey(i), 0).first));
}

int SdlCanvas::FitSize(const std::vector<std::string_view>& lines, float size, float maxWidth) {
  int px = std::max(1, static_cast<int>(std::lround(size)));
  if (maxWidth <= 0) return px;
  // Measuring shapes the text, which costs more than drawing it: the answer is kept.
  MakeLineRoom();
  std::string& key = scratchKey_;
  key.assign(reinterpret_cast<const char*>(&px), sizeof px);
  key.append(reinterpret_cast<const char*>(&maxWidth), sizeof maxWidth);
  for (auto l : lines) key.append(l).push_back('\n');
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  const int fit = FitMeasured(lines, px, maxWidth);
  // A spare entry, or, full, an answer gives up its entry (and the room of its key).
  if (spareFits_.empty()) spareFits_.push_back(fits_.extract(fits_.begin()));
  auto slot = std::move(spareFits_.back());
  spareFits_.pop_back();
  slot.key().assign(key);
  slot.mapped() = fit;
  fits_.insert(std::move(slot));
  return fit;
}

int SdlCanvas::FitMeasured(const std::vector<std::string_view>& lines, int px, float maxWidth) {
  auto widest = [&](int p) {
    int w = 0;
    if (!HasFont()) return 0;
    for (auto l : lines) w = std::max(w, font_->Measure(l, p).w);
    return w;
  };
  const int w = widest(px);
  if (w <= maxWidth) return px;
  px = std::max(kMinTextPx, static_cast<int>(static_cast<float>(px) * maxWidth / static_cast<float>(w)));
  while (px > kMinTextPx && widest(px) > maxWidth) --px;
  return px;
}

void SdlCanvas::Text(std::string_view utf8, float x, float y, float size, Color c, TextAlign align,
                     float maxWidth) {
  if (utf8.empty() || c.a == 0 || !HasFont()) return;
  if (const float s = transformed_ ? 1 : OutputScale(); s != lineScale_) {
    DropLines();  // made for another output size
    lineScale_ = s;
  }
  // Far above or below the screen (a closed panel): not even measured.
  const float reach = size * 2 * static_cast<float>(1 + std::count(utf8.begin(), utf8.end(), '\n'));
  if (Offscreen(-1e9f, y - reach, 1e9f, y + reach)) return;
  std::vector<std::string_view>& lines = textLines_;
  SplitLines(utf8, lines);
  const int px = FitSize(lines, size, maxWidth);
  const TrueTypeFont::Metrics m = font_->SizeMetrics(px);
  const float skip = static_cast<float>(m.lineSkip);
  const float top = y - static_cast<float>(m.height) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // In software, a small line is faded as it is copied (fading text would otherwise make
    // a texture per frame); a large one keeps a texture per strength, as fading a large copy
    // costs more than keeping it.
    const Color solid{c.r, c.g, c.b, 255};
    const CachedLine* l = LineTexture(lines[i], px, solid);
    Uint8 fade = c.a;
    if (l && software_ && c.a < 255 && l->w * l->h > kSmallLinePixels) {
      l = LineTexture(lines[i], px, c);
      fade = 255;
    }
    if (!l) continue;
    const float w = static_cast<float>(l->w);
    float left = x - w / 2;
    if (align == TextAlign::Left) left = x;
    if (align == TextAlign::Right) left = x - w;
    // Whole pixels and the texture's own size: the text is copied, never resampled, which is
    // sharper and, in a software renderer, many times faster.
    const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top + skip * static_cast<float>(i))),
                       l->w, l->h};
    const float x0 = static_cast<float>(dst.x), y0 = static_cast<float>(dst.y);
    const float x1 = static_cast<float>(dst.x + dst.w), y1 = static_cast<float>(dst.y + dst.h);
    if (Offscreen(x0, y0, x1, y1) || Covered(x0, y0, x1, y1)) continue;
    Flush();  // shapes queued so far go under the text
    if (!software_) SDL_SetTextureColorMod(l->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(l->texture, software_ ? fade : c.a);
    if (l->pw > 0) {
      // Where the renderer would have put the shrinking copy: its corner cut to whole pixels.
      const auto at = [this](int v) { return static_cast<int>(static_cast<float>(v) * lineScale_); };
      CopyPixels(l->texture, nullptr, {at(dst.x), at(dst.y), l->pw, l->ph}, lineScale_);
    } else if (!transformed_) {
      CopyPixels(l->texture, nullptr, dst, 1);
    } else if (scale_ == 1) {
      const int ox = static_cast<int>(origin_.x), oy = static_cast<int>(origin_.y);
      const SDL_Rect moved{dst.x - ox, dst.y - oy, dst.w, dst.h};
      SDL_RenderCopy(renderer_, l->texture, nullptr, &moved);
    } else {
      const SDL_FRect moved{(static_cast<float>(dst.x) - origin_.x) * scale_, (static_cast<float>(dst.y) - origin_.y) * scale_,
                            static_cast<float>(dst.w) * scale_, static_cast<float>(dst.h) * scale_};
      SDL_RenderCopyF(renderer_, l->texture, nullptr, &moved);
    }
  }
}

Point SdlCanvas::MeasureText(std::string_view utf8, float size) {
  ScratchVector<std::string_view> lineList;
  std::vector<std::string_view>& lines = *lineList;
  SplitLines(utf8, lines);
  const int px = std::max(1, static_cast<int>(std::lround(size)));
  if (!HasFont()) {
    // No font: a rough guess keeps layouts sensible even though nothing is drawn.
    size_t longest = 0;
    for (auto l : lines) longest = std::max(longest, CodePoints(l));
    return {0.55f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines.size())};
  }
  int widest = 0;
  for (auto l : lines) widest = std::max(widest, font_->Measure(l, px).w);
  const TrueTypeFont::Metrics m = font_->SizeMetrics(px);
  const float h = static_cast<float>(m.lineSkip) * static_cast<float>(lines.size() - 1) + static_cast<float>(m.height);
  return {static_cast<float>(widest), h};
}

void SdlCanvas::SetClip(float x, float y, float w, float h) {
  Flush();
  if (w <= 0 || h <= 0) {
    SDL_RenderSetClipRect(renderer_, transformed_ ? &area_ : nullptr);
    return;
  }
  if (transformed_) x = (x - origin_.x) * scale_, y = (y - origin_.y) * scale_, w *= scale_, h *= scale_;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  if (transformed_ && !SDL_IntersectRect(&r, &area_, &r)) r = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = r;
}

// ---- cached pictures ----

bool SdlCanvas::Offscreen(float x0, float y0, float x1, float y1) const {
  if (transformed_) return false;
  SDL_Rect v;
  SDL_RenderGetViewport(renderer_, &v);
  if (v.w <= 0 || v.h <= 0) return false;
  return x1 < 0 || y1 < 0 || x0 > static_cast<float>(v.w) || y0 > static_cast<float>(v.h);
}

float SdlCanvas::OutputScale() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  return sx > 0 ? sx : 1;
}

void SdlCanvas::SetTransform(Point origin, float scale, SDL_Rect area) {
  transformed_ = true;
  origin_ = origin;
  scale_ = scale;
  area_ = area;
  SDL_RenderSetClipRect(renderer_, &area_);
}

void SdlCanvas::DrawCached(uint64_t key, Point anchor, const Paint& paint, float alpha) {
  if (!caches_) return Canvas::DrawCached(key, anchor, paint, alpha);
  if (alpha <= 0) return;
  const float s = OutputScale();
  if (s != artScale_) {
    DropArt();
    artScale_ = s;
  }
  if (auto it = artIndex_.find(key); it != artIndex_.end()) {
    arts_.splice(arts_.begin(), arts_, it->second);
    CopyArt(arts_.front(), anchor, alpha);
    return;
  }
  // A part is kept once it stayed the same a few frames, by when a picture on it would have
  // been kept too: it is kept at once, so that the part looks as it did in place.
  if (!bakingPart_ && !WorthBaking(key)) {
    ++directs_;
    return Canvas::DrawCached(key, anchor, paint, alpha);
  }
  Art art;
  art.key = key;
  ++bakes_;
  if (!Bake(paint, anchor, key, art)) return;
  if (!art.texture) return Canvas::DrawCached(key, anchor, paint, alpha);
  Admit(art);
  CopyArt(arts_.front(), anchor, alpha);
}

// Kept at the front of the cache, the least recently used giving way while it is too full.
void SdlCanvas::Admit(const Art& art) {
  MakeArtRoom();
  while (!arts_.empty() && (artBytes_ + size_t(art.pw) * size_t(art.ph) * 4 > artCap_ || arts_.size() >= kArtCacheCount)) {
    artBytes_ -= size_t(arts_.back().pw) * size_t(arts_.back().ph) * 4;
    SDL_DestroyTexture(arts_.back().texture);
    SpareArt(std::prev(arts_.end()));
  }
  artBytes_ += size_t(art.pw) * size_t(art.ph) * 4;
  Keep(art);
}

// The cache's list and index nodes, made all at once: spare until pictures take them.
void SdlCanvas::MakeArtRoom() {
  if (artRoomMade_) return;
  artRoomMade_ = true;
  artIndex_.reserve(kArtCacheCount);
  spareIndex_.reserve(kArtCacheCount);
  for (size_t i = spareArts_.size() + arts_.size(); i < kArtCacheCount; ++i) {
    spareArts_.emplace_back();
    auto made = artIndex_.emplace(~uint64_t{0} - i, spareArts_.end());
    spareIndex_.push_back(artIndex_.extract(made.first));
  }
}

// A picture dropped from the cache leaves its list and index nodes for the next one kept.
void SdlCanvas::SpareArt(ArtList::iterator it) {
  if (auto i = artIndex_.find(it->key); i != artIndex_.end()) spareIndex_.push_back(artIndex_.extract(i));
  spareArts_.splice(spareArts_.end(), arts_, it);
}

void SdlCanvas::Keep(const Art& art) {
  if (spareArts_.empty()) {
    arts_.push_front(art);
  } else {
    arts_.splice(arts_.begin(), spareArts_, spareArts_.begin());
    arts_.front() = art;
  }
  if (spareIndex_.empty()) {
    artIndex_[art.key] = arts_.begin();
    return;
  }
  auto node = std::move(spareIndex_.back());
  spareIndex_.pop_back();
  node.key() = art.key;
  node.mapped() = arts_.begin();
  artIndex_.insert(std::move(node));
}

void SdlCanvas::DrawLayer(uint64_t key, Point anchor, const Paint& paint) {
  if (!software_ || !caches_ || transformed_ || bakingPart_) return paint(*this);
  const float s = OutputScale();
  if (s != artScale_) {
    DropArt();
    artScale_ = s;
  }
  // Kept for where it is, too: copied elsewhere it might fall otherwise between output
  // pixels than it is drawn, and what the screen's edge cut off would be missing.
  key = ArtKey("part").Add(key).Add(anchor.x * s).Add(anchor.y * s);
  if (auto it = artIndex_.find(key); it != artIndex_.end()) {
    arts_.splice(arts_.begin(), arts_, it->second);
    CopyArt(arts_.front(), anchor, 1);
    return;
  }
  if (!WorthBaking(key, kPartBakeAfter)) {
    ++directs_;
    return paint(*this);
  }
  Art art;
  art.key = key;
  ++bakes_;
  if (!BakePart(paint, anchor, art) || !art.texture) return paint(*this);
  Admit(art);
  CopyArt(arts_.front(), anchor, 1);
}

// The part is painted by this canvas, as it would be in place, over black and over white on
// a picture of the output's size, with the output's scale and viewport; the pixels it covers
// are read back and unmixed. False: not kept (nothing drawn on the screen, or no picture to
// paint on), so it is drawn in place.
bool SdlCanvas::BakePart(const Paint& paint, Point anchor, Art& out) {
  if (!baker_) baker_ = std::make_unique<Baker>();
  RecordingCanvas& rec = baker_->part;
  rec.Begin(anchor, this);
  paint(rec);
  const Box b = rec.Bounds();
  int ow = 0, oh = 0;
  if (b.Empty() || SDL_GetRenderTarget(renderer_) || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) return false;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  const float s = artScale_;
  const int vx = static_cast<int>(std::lround(static_cast<float>(view.x) * s));
  const int vy = static_cast<int>(std::lround(static_cast<float>(view.y) * s));
  // The output pixels it covers (a kept picture on it reaches up to two pixels past its
  // shapes: it covers the whole pixels about them), those on the screen.
  const int x0 = std::max(static_cast<int>(std::floor(b.x0 * s)) - 2, -vx);
  const int y0 = std::max(static_cast<int>(std::floor(b.y0 * s)) - 2, -vy);
  const int x1 = std::min(static_cast<int>(std::ceil(b.x1 * s)) + 2, ow - vx);
  const int y1 = std::min(static_cast<int>(std::ceil(b.y1 * s)) + 2, oh - vy);
  const int pw = x1 - x0, ph = y1 - y0;
  if (pw <= 0 || ph <= 0 || pw > kMaxArtSide || ph > kMaxArtSide) return false;
  if (partGround_) {
    int tw = 0, th = 0;
    SDL_QueryTexture(partGround_, nullptr, nullptr, &tw, &th);
    if (tw != ow || th != oh) SDL_DestroyTexture(partGround_), partGround_ = nullptr;
  }
  if (!partGround_) partGround_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
  SDL_Surface* onBlack = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* onWhite = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  const bool painted = partGround_ && onBlack && onWhite && pic && PaintPart(rec, {vx + x0, vy + y0, pw, ph}, onBlack, onWhite);
  if (painted) {
    Unmix(onBlack, onWhite, pic, out.opaque);
    if (!out.opaque && pw * ph >= 128 * 128) out.inner = OpaqueMiddle(pic);
    out.texture = TextureOf(pic);
    out.dx = static_cast<float>(x0) / s - anchor.x;
    out.dy = static_cast<float>(y0) / s - anchor.y;
    out.pw = pw;
    out.ph = ph;
  }
  SDL_FreeSurface(onBlack);
  SDL_FreeSurface(onWhite);
  SDL_FreeSurface(pic);
  return painted;
}

bool SdlCanvas::PaintPart(const RecordingCanvas& rec, SDL_Rect area, SDL_Surface* onBlack, SDL_Surface* onWhite) {
  Flush();
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  if (SDL_SetRenderTarget(renderer_, partGround_) != 0) return false;
  SDL_RenderSetScale(renderer_, sx, sy);
  SDL_RenderSetViewport(renderer_, &view);
  bool ok = true;
  bakingPart_ = true;
  for (SDL_Surface* to : {onBlack, onWhite}) {
    const Uint8 ground = to == onBlack ? 0 : 255;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ground, ground, ground, 255);
    SDL_RenderClear(renderer_);
    rec.Replay(*this);
    Flush();
    ok = ok && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, to->pixels, to->pitch) == 0;
  }
  bakingPart_ = false;
  SDL_SetRenderTarget(renderer_, nullptr);  // the output's own scale, viewport and clip again
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  return ok;
}

bool SdlCanvas::WorthBaking(uint64_t key, int times) {
  if (bakeAfter_ <= 1) return true;
  Sighting* pair = &sightings_[(key ^ key >> 29) % (kSightings / 2) * 2];
  Sighting* s = pair[0].key == key ? &pair[0] : &pair[1];
  if (s->key != key) {
    s = pair[0].seen <= pair[1].seen ? &pair[0] : &pair[1];
    *s = {key, 0, 0};
  }
  s->seen = ++sightingClock_;
  if (++s->times < std::max(times, bakeAfter_)) return false;
  *s = {};
  return true;
}

// False when there is nothing to draw (an empty or wholly off-screen picture, which is not
// kept: it may come into view changed). A picture that cannot be kept returns no texture.
bool SdlCanvas::Bake(const Paint& paint, Point anchor, uint64_t, Art& out) {
  if (!baker_) baker_ = std::make_unique<Baker>();
  RecordingCanvas& rec = baker_->recorder;
  rec.Begin(anchor, this);
  paint(rec);
  const Box b = rec.Bounds();
  if (b.Empty() || Offscreen(b.x0, b.y0, b.x1, b.y1)) return false;
  const float x0 = std::floor(b.x0), y0 = std::floor(b.y0);
  const int pw = static_cast<int>(std::ceil((std::ceil(b.x1) - x0) * artScale_));
  const int ph = static_cast<int>(std::ceil((std::ceil(b.y1) - y0) * artScale_));
  if (pw > kMaxArtSide || ph > kMaxArtSide) return true;
  if (!baker_->Fit(pw, ph, font_)) return true;
  SDL_Surface* onBlack = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!onBlack || !pic) {
    SDL_FreeSurface(onBlack);
    SDL_FreeSurface(pic);
    return true;
  }
  SDL_Rect area{0, 0, pw, ph};
  SdlCanvas& bc = *baker_->canvas;
  const auto paintOn = [&](Uint32 ground) {
    SDL_SetClipRect(baker_->surface, nullptr);  // the renderer leaves its clip on the surface
    SDL_FillRect(baker_->surface, &area, ground);
    bc.SetTransform({x0, y0}, artScale_, area);
    rec.Replay(bc);
    bc.Flush();
  };
  SDL_Rect whole;
  if (!rec.HasText() && bc.FillsDirectly(whole)) {
    // Shapes alone are all painted by our own fill, which paints the picture over black and
    // over white in one pass.
    SDL_FillRect(onBlack, nullptr, 0xff000000u);
    bc.twin_ = onBlack;
    paintOn(0xffffffffu);
    bc.twin_ = nullptr;
  } else {
    for (Uint32 ground : {0xff000000u, 0xffffffffu}) {
      paintOn(ground);
      SDL_RenderFlush(baker_->renderer);
      if (ground == 0xff000000u) SDL_BlitSurface(baker_->surface, &area, onBlack, nullptr);
    }
  }
  Unmix(onBlack, baker_->surface, pic, out.opaque);
  if (software_ && !out.opaque && pw * ph >= 128 * 128) out.inner = OpaqueMiddle(pic);
  SDL_FreeSurface(onBlack);
  out.texture = TextureOf(pic);
  SDL_FreeSurface(pic);
  out.dx = x0 - anchor.x;
  out.dy = y0 - anchor.y;
  out.pw = pw;
  out.ph = ph;
  return true;
}

void SdlCanvas::CopyArt(const Art& a, Point anchor, float alpha) {
  const float x = anchor.x + a.dx, y = anchor.y + a.dy;
  const float w = static_cast<float>(a.pw) / artScale_, h = static_cast<float>(a.ph) / artScale_;
  if (Offscreen(x, y, x + w, y + h) || Covered(x, y, x + w, y + h)) return;
  Flush();  // what was drawn before goes under the picture
  const auto mod = static_cast<Uint8>(std::lround(std::min(alpha, 1.0f) * 255));
  SDL_SetTextureAlphaMod(a.texture, mod);
  SDL_SetTextureBlendMode(a.texture, a.opaque && mod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (artScale_ != 1 && !software_) {
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyF(renderer_, a.texture, nullptr, &dst);
    return;
  }
  // The texture is already at the output's size: in a software renderer it is copied pixel
  // for pixel onto whole output pixels (a stretched copy costs many times a plain one). A
  // large picture's opaque middle is copied plainly and the band around it blended; and
  // what a cover hides is not copied at all.
  const int left = static_cast<int>(std::lround(x * artScale_)), top = static_cast<int>(std::lround(y * artScale_));
  const SDL_Rect hole = CoverPixels(left, top);
  auto copy = [&](const SDL_Rect& src) {
    CopyPixels(a.texture, &src, {left + src.x, top + src.y, src.w, src.h}, artScale_);
  };
  const SDL_Rect whole{0, 0, a.pw, a.ph};
  if (a.inner.w <= 0 || mod != 255) return ForEachOutside(whole, hole, copy);
  SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_NONE);
  ForEachOutside(a.inner, hole, copy);
  SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
  ForEachOutside(whole, a.inner, [&](const SDL_Rect& band) { ForEachOutside(band, hole, copy); });
}

// ---- the cover ----

void SdlCanvas::SetCover(float x, float y, float w, float h) {
  cover_ = w > 0 && h > 0 ? Cover{x, y, x + w, y + h} : Cover{};
}

// Only the window's own drawing is covered: a picture or a part being baked is drawn whole.
bool SdlCanvas::Covered(float x0, float y0, float x1, float y1) const {
  return !transformed_ && !bakingPart_ && !cover_.Empty() && x0 >= cover_.x0 && y0 >= cover_.y0 && x1 <= cover_.x1 &&
         y1 <= cover_.y1;
}

// The output pixels wholly inside the cover, relative to a picture's corner at (left, top).
SDL_Rect SdlCanvas::CoverPixels(int left, int top) const {
  if (transformed_ || bakingPart_ || cover_.Empty()) return {0, 0, 0, 0};
  const int x0 = static_cast<int>(std::ceil(cover_.x0 * artScale_)), y0 = static_cast<int>(std::ceil(cover_.y0 * artScale_));
  const int x1 = static_cast<int>(std::floor(cover_.x1 * artScale_)), y1 = static_cast<int>(std::floor(cover_.y1 * artScale_));
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0 - left, y0 - top, x1 - x0, y1 - y0};
}

// Calls f with the pieces of r outside hole: r itself, nothing, or up to four bands.
template <class F>
void SdlCanvas::ForEachOutside(const SDL_Rect& r, const SDL_Rect& hole, F f) {
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Rect in;
  if (hole.w <= 0 || !SDL_IntersectRect(&r, &hole, &in)) return f(r);
  const SDL_Rect bands[4] = {{r.x, r.y, r.w, in.y - r.y},
                             {r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h},
                             {r.x, in.y, in.x - r.x, in.h},
                             {in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h}};
  for (const SDL_Rect& b : bands)
    if (b.w > 0 && b.h > 0) f(b);
}

// A copy onto exactly these output pixels. Under a logical size the renderer scales the
// rectangle and cuts it to whole pixels; half a pixel more each way lands it on dst.
void SdlCanvas::CopyPixels(SDL_Texture* texture, const SDL_Rect* src, SDL_Rect dst, float scale) {
  if (CopiesDirectly(texture, src, dst, scale)) return;
  if (scale == 1) {
    SDL_RenderCopy(renderer_, texture, src, &dst);
    return;
  }
  auto logical = [scale](int v) { return (static_cast<float>(v) + (v < 0 ? -0.5f : 0.5f)) / scale; };
  const SDL_FRect f{logical(dst.x), logical(dst.y), logical(dst.w), logical(dst.h)};
  SDL_RenderCopyF(renderer_, texture, src, &f);
}

// A software renderer copies a picture by mixing one pixel at a time: onto whole output
// pixels, untinted, it goes straight into the surface the renderer draws on, where the
// renderer would have put it, the same pixels (platform/backends/sdl/pixel_blit.h).
bool SdlCanvas::CopiesDirectly(SDL_Texture* texture, const SDL_Rect* src, SDL_Rect dst, float scale) {
  if (!software_ || transformed_ || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* out = surface_;
  if (!out)
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) out = SDL_GetWindowSurface(window);
  int ow = 0, oh = 0;
  if (!out || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow != out->w || oh != out->h) return false;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  if (sx != scale || sy != scale || view.x != 0 || view.y != 0) return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  Uint8 alpha = 0, r = 0, g = 0, b = 0;
  if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
      SDL_GetTextureAlphaMod(texture, &alpha) != 0 || SDL_GetTextureColorMod(texture, &r, &g, &b) != 0)
    return false;
  const bool blended = mode == SDL_BLENDMODE_BLEND;
  if ((!blended && (mode != SDL_BLENDMODE_NONE || alpha != 255)) || (r & g & b) != 255) return false;
  const SDL_Rect from = src ? *src : SDL_Rect{0, 0, tw, th};
  if (from.w != dst.w || from.h != dst.h) return false;
  // The clip as the renderer takes it to output pixels: its corner and its size cut down.
  SDL_Rect clip{0, 0, ow, oh};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    const auto down = [sx](int v) { return static_cast<int>(std::floor(static_cast<double>(v) * sx)); };
    const SDL_Rect c{down(clip_.x), down(clip_.y), down(clip_.w), down(clip_.h)};
    if (!SDL_IntersectRect(&c, &clip, &clip)) return true;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_RenderFlush(renderer_);  // what the renderer holds goes under the picture
  const bool done = BlitPixels(pixels, pitch, from, out, {dst.x, dst.y}, clip, blended, alpha);
  SDL_UnlockTexture(texture);
  return done;
}

// In a software renderer a picture's texture can be read (CopiesDirectly), at no cost: its
// pixels are a surface of the renderer's either way.
SDL_Texture* SdlCanvas::TextureOf(SDL_Surface* s) {
  if (!software_ || s->format->format != SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(renderer_, s);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
  if (!t) return SDL_CreateTextureFromSurface(renderer_, s);
  SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void SdlCanvas::DropArt() {
  for (auto& a : arts_) SDL_DestroyTexture(a.texture);
  while (!arts_.empty()) SpareArt(arts_.begin());
  artIndex_.clear();
  artBytes_ = 0;
  std::fill(sightings_.begin(), sightings_.end(), Sighting{});
}

void SdlCanvas::DropLines() {
  for (auto& l : lines_) SDL_DestroyTexture(l.texture);
  while (!lineIndex_.empty()) spareLineIndex_.push_back(lineIndex_.extract(lineIndex_.begin()));
  spareLines_.splice(spareLines_.end(), lines_);
}

void SdlCanvas::DropTextures() {
  Flush();
  DropArt();
  if (partGround_) SDL_DestroyTexture(partGround_);
  partGround_ = nullptr;
  DropLines();
  while (!fits_.empty()) spareFits_.push_back(fits_.extract(fits_.begin()));
}

}  // namespace eng
