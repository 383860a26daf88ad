#pragma once
// Canvas over an SDL renderer whose logical size is 720 x 1280 (or a 720 x 1280 target).
// Shapes go through SDL_RenderGeometry; text through SDL2_ttf with cached fonts and lines.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace eng {

class SdlCanvas : public Canvas {
 public:
  // The font file is read once; without it text draws nothing (one log line says why).
  // Batched: shapes are queued and sent to the renderer in large batches (far fewer draw
  // calls), so Flush() must come before presenting or reading pixels; text and clip changes
  // flush by themselves to keep the drawing order.
  SdlCanvas(SDL_Renderer* renderer, const std::string& fontPath, bool batched = false);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void FillRect(float x, float y, float w, float h, Color c) override;
  void FillRoundRect(float x, float y, float w, float h, float radius, Color c) override;
  void FillCircle(float cx, float cy, float r, Color c) override;
  void FillEllipse(float cx, float cy, float rx, float ry, Color c) override;
  void FillPolygon(const std::vector<Point>& pts, Color c) override;
  void Line(float x1, float y1, float x2, float y2, float width, Color c) override;
  void StrokeRect(float x, float y, float w, float h, float width, Color c) override;
  void Text(std::string_view utf8, float x, float y, float size, Color c,
            TextAlign align = TextAlign::Center, float maxWidth = 0) override;
  Point MeasureText(std::string_view utf8, float size) override;
  void SetClip(float x, float y, float w, float h) override;

  void Flush();

  bool HasFont() const { return !fontData_.empty(); }
  size_t CachedLineCount() const { return lines_.size(); }
  static constexpr size_t kLineCacheCap = 512;
  static constexpr size_t kBatchVertices = 65536;

 private:
  struct CachedLine {
    std::string key;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  using LineList = std::list<CachedLine>;

  void Fan(const std::vector<SDL_FPoint>& pts, Color c);
  TTF_Font* Font(int px);
  const CachedLine* LineTexture(std::string_view line, int px);
  int FitSize(const std::vector<std::string_view>& lines, float size, float maxWidth);

  SDL_Renderer* renderer_;
  bool batched_;
  bool ownsTtf_ = false;
  std::vector<unsigned char> fontData_;
  std::map<int, TTF_Font*> fonts_;
  LineList lines_;  // most recently used first
  std::unordered_map<std::string, LineList::iterator> lineIndex_;
  std::vector<SDL_FPoint> pts_;  // scratch outline of the shape being filled
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace eng
