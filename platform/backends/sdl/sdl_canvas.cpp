#include "platform/backends/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/log.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMinTextPx = 6;

// Enough segments that a circle looks round at its size, few enough for a crowd of them.
int Segments(float r) { return std::clamp(static_cast<int>(10.0f + r * 0.9f), 12, 96); }

SDL_Vertex Vertex(float x, float y, Color c) {
  SDL_Vertex v;
  v.position = {x, y};
  v.color = {c.r, c.g, c.b, c.a};
  v.tex_coord = {0, 0};
  return v;
}

std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t nl = s.find('\n', start);
    if (nl == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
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

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const std::string& fontPath, bool batched)
    : renderer_(renderer), batched_(batched) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log(std::string("Text: ") + TTF_GetError());
      return;
    }
    ownsTtf_ = true;
  }
  if (!ReadFile(fontPath, fontData_)) {
    Log("Text: cannot read the font " + fontPath);
    fontData_.clear();
    return;
  }
  if (!Font(16)) {
    Log("Text: cannot open the font " + fontPath + ": " + TTF_GetError());
    fontData_.clear();
  }
}

SdlCanvas::~SdlCanvas() {
  Flush();
  for (auto& l : lines_) SDL_DestroyTexture(l.texture);
  if (TTF_WasInit())
    for (auto& [px, f] : fonts_)
      if (f) TTF_CloseFont(f);
  if (ownsTtf_) TTF_Quit();
}

void SdlCanvas::Fan(const std::vector<SDL_FPoint>& pts, Color c) {
  if (pts.size() < 3 || c.a == 0) return;
  if (verts_.size() + pts.size() > kBatchVertices) Flush();
  const int base = static_cast<int>(verts_.size());
  for (const auto& p : pts) verts_.push_back(Vertex(p.x, p.y, c));
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  if (!batched_) Flush();
}

void SdlCanvas::Flush() {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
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
  const int n = Segments(std::max(rx, ry));
  std::vector<SDL_FPoint>& pts = pts_;
  pts.clear();
  pts.push_back({cx, cy});
  for (int i = 0; i <= n; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(n);
    pts.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
  }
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

TTF_Font* SdlCanvas::Font(int px) {
  if (fontData_.empty()) return nullptr;
  auto it = fonts_.find(px);
  if (it != fonts_.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  fonts_[px] = f;
  return f;
}

// Lines are rendered once in white and tinted when drawn, so one texture serves every colour.
const SdlCanvas::CachedLine* SdlCanvas::LineTexture(std::string_view line, int px) {
  std::string key = std::to_string(px);
  key += '\x1f';
  key += line;
  if (auto it = lineIndex_.find(key); it != lineIndex_.end()) {
    lines_.splice(lines_.begin(), lines_, it->second);
    return &*it->second;
  }
  TTF_Font* font = Font(px);
  if (!font) return nullptr;
  const std::string text(line);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
  CachedLine entry{key, tex, s->w, s->h};
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (lines_.size() >= kLineCacheCap) {
    SDL_DestroyTexture(lines_.back().texture);
    lineIndex_.erase(lines_.back().key);
    lines_.pop_back();
  }
  lines_.push_front(std::move(entry));
  lineIndex_[key] = lines_.begin();
  return &lines_.front();
}

int SdlCanvas::FitSize(const std::vector<std::string_view>& lines, float size, float maxWidth) {
  int px = std::max(1, static_cast<int>(std::lround(size)));
  if (maxWidth <= 0) return px;
  auto widest = [&](int p) {
    int w = 0;
    TTF_Font* f = Font(p);
    if (!f) return 0;
    for (auto l : lines) {
      int lw = 0, lh = 0;
      if (!l.empty() && TTF_SizeUTF8(f, std::string(l).c_str(), &lw, &lh) == 0) w = std::max(w, lw);
    }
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
  if (utf8.empty() || c.a == 0 || fontData_.empty()) return;
  const auto lines = SplitLines(utf8);
  const int px = FitSize(lines, size, maxWidth);
  TTF_Font* font = Font(px);
  if (!font) return;
  const float skip = static_cast<float>(TTF_FontLineSkip(font));
  const float top = y - static_cast<float>(TTF_FontHeight(font)) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const CachedLine* l = LineTexture(lines[i], px);
    if (!l) continue;
    const float w = static_cast<float>(l->w);
    float left = x - w / 2;
    if (align == TextAlign::Left) left = x;
    if (align == TextAlign::Right) left = x - w;
    // Whole pixels and the texture's own size: the text is copied, never resampled, which is
    // sharper and, in a software renderer, many times faster.
    const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top + skip * static_cast<float>(i))),
                       l->w, l->h};
    Flush();  // shapes queued so far go under the text
    SDL_SetTextureColorMod(l->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(l->texture, c.a);
    SDL_RenderCopy(renderer_, l->texture, nullptr, &dst);
  }
}

Point SdlCanvas::MeasureText(std::string_view utf8, float size) {
  const auto lines = SplitLines(utf8);
  const int px = std::max(1, static_cast<int>(std::lround(size)));
  TTF_Font* font = Font(px);
  if (!font) {
    // No font: a rough guess keeps layouts sensible even though nothing is drawn.
    size_t longest = 0;
    for (auto l : lines) longest = std::max(longest, CodePoints(l));
    return {0.55f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines.size())};
  }
  int widest = 0;
  for (auto l : lines) {
    int w = 0, h = 0;
    if (!l.empty() && TTF_SizeUTF8(font, std::string(l).c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  const float h = static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(lines.size() - 1) +
                  static_cast<float>(TTF_FontHeight(font));
  return {static_cast<float>(widest), h};
}

void SdlCanvas::SetClip(float x, float y, float w, float h) {
  Flush();
  if (w <= 0 || h <= 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace eng
