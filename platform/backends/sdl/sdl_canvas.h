#pragma once
// Canvas over an SDL renderer whose logical size is 720 x 1280 (or a 720 x 1280 target).
// Shapes go through SDL_RenderGeometry; text through our TrueType rasteriser, lines cached;
// cached pictures (DrawCached) are painted once into a texture of their size in physical
// pixels and then copied. Shapes wholly outside the screen are skipped. Parts of the screen
// (DrawLayer) are kept the same way in a software renderer, made by this canvas itself.
//
// Which pictures are kept: one already kept is copied, whatever drew it last frame; one not
// kept is painted directly from its shapes until it has been asked for bakeAfter times
// (counted in a small table that forgets), and kept from then on. A picture seen once (a
// screenshot's first frame, a gauge filling, a pose held for a frame or two) is never
// baked, while a pose a game shows again and again is baked once and reused.
#include <SDL.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/true_type_font.h"
#include "platform/canvas.h"

namespace eng {

class RecordingCanvas;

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
  // Shapes, lines of text and kept pictures wholly inside the cover are skipped, and a kept
  // picture is copied less what the cover hides.
  void SetCover(float x, float y, float w, float h) override;
  void DrawCached(uint64_t key, Point anchor, const Paint& paint, float alpha = 1) override;
  // In a software renderer a part is kept as the renderer itself draws it (painted on a
  // picture of the output's size, read back); elsewhere it is drawn in place.
  void DrawLayer(uint64_t key, Point anchor, const Paint& paint) override;

  void Flush();
  // The surface a software renderer draws into: at scale 1 opaque shapes are then painted
  // into it directly (platform/backends/sdl/solid_fill.h), the same pixels many times faster,
  // and at any scale pictures copied (in a window, its surface serves without this).
  void PaintInto(SDL_Surface* surface) { surface_ = surface; }
  // Forgets every texture made for text and pictures: after the renderer lost its device, or
  // to start over. They are made again when next drawn.
  void DropTextures();

  bool HasFont() const { return font_ && font_->Loaded(); }
  size_t CachedLineCount() const { return lines_.size(); }
  size_t CachedArtCount() const { return arts_.size(); }
  size_t CachedArtBytes() const { return artBytes_; }
  // Pictures baked, and painted directly for want of a kept one, since the canvas was made.
  long BakeCount() const { return bakes_; }
  long DirectCount() const { return directs_; }
  // How many times a picture is asked for before it is kept (1: at once).
  void SetBakeAfter(int times) { bakeAfter_ = std::max(1, times); }
  static constexpr int kBakeAfter = 3;
  // A part of the screen (DrawLayer) costs more to keep: it is kept once it showed the same
  // this many times (a purse counting up changes every few frames and is never kept).
  static constexpr int kPartBakeAfter = 10;
  // Places in the table that counts how often pictures not kept were asked for.
  static constexpr size_t kSightings = 4096;
  // Pictures bigger than this are painted directly every time.
  static constexpr int kMaxArtSide = 2048;
  void SetArtCacheCap(size_t bytes) { artCap_ = bytes; }
  // At most this many pictures are kept (also within the bytes): their nodes are made once,
  // when the first is kept, so that keeping one later asks nothing of the heap.
  static constexpr size_t kArtCacheCount = 8192;
  static constexpr size_t kLineCacheCap = 1024;
  static constexpr size_t kFitCacheCap = 1024;
  static constexpr int kSmallLinePixels = 4096;
  static constexpr size_t kArtCacheBytes = size_t{96} << 20;
  static constexpr size_t kBatchVertices = 65536;

 private:
  struct Art {
    uint64_t key;
    SDL_Texture* texture = nullptr;
    float dx = 0, dy = 0;  // top-left of the picture relative to its anchor, logical pixels
    int pw = 0, ph = 0;    // texture size, physical pixels
    bool opaque = false;
    // A large picture in a software renderer has its opaque middle copied plainly and only
    // the band around it blended (w = 0: no such middle).
    SDL_Rect inner{0, 0, 0, 0};
  };
  using ArtList = std::list<Art>;
  struct Baker;
  // A canvas painting into the baker's surface: logical point p lands on (p - origin) * scale.
  SdlCanvas(SDL_Renderer* renderer, std::shared_ptr<const TrueTypeFont> font);
  void SetTransform(Point origin, float scale, SDL_Rect area);
  bool Bake(const Paint& paint, Point anchor, uint64_t key, Art& out);
  bool BakePart(const Paint& paint, Point anchor, Art& out);
  bool PaintPart(const RecordingCanvas& rec, SDL_Rect area, SDL_Surface* onBlack, SDL_Surface* onWhite);
  void Admit(const Art& art);
  void CopyArt(const Art& a, Point anchor, float alpha);
  void CopyPixels(SDL_Texture* texture, const SDL_Rect* src, SDL_Rect dst, float scale);
  bool CopiesDirectly(SDL_Texture* texture, const SDL_Rect* src, SDL_Rect dst, float scale);
  SDL_Texture* TextureOf(SDL_Surface* s);
  void DropLines();
  void MakeLineRoom();
  bool Offscreen(float x0, float y0, float x1, float y1) const;
  bool Covered(float x0, float y0, float x1, float y1) const;
  SDL_Rect CoverPixels(int left, int top) const;
  template <class F>
  static void ForEachOutside(const SDL_Rect& r, const SDL_Rect& hole, F f);
  float OutputScale() const;
  void DropArt();
  void SpareArt(ArtList::iterator it);
  void Keep(const Art& art);  // at the front of the cache, in spare nodes when there are some
  void MakeArtRoom();
  bool WorthBaking(uint64_t key, int times = 0);

  struct CachedLine {
    std::string key;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;    // logical pixels
    int pw = 0, ph = 0;  // the texture's size when it was shrunk to the output (else 0)
  };
  using LineList = std::list<CachedLine>;

  void Fan(const std::vector<SDL_FPoint>& pts, Color c);
  bool FillsDirectly(SDL_Rect& clip) const;
  const CachedLine* LineTexture(std::string_view line, int px, Color c);
  int FitSize(const std::vector<std::string_view>& lines, float size, float maxWidth);
  int FitMeasured(const std::vector<std::string_view>& lines, int px, float maxWidth);

  SDL_Renderer* renderer_;
  bool batched_;
  // SDL's software renderer blends a triangle through a scratch surface of its own; opaque
  // shapes are sent apart, unblended, which is the same picture many times faster.
  bool software_ = false;
  SDL_Surface* surface_ = nullptr;
  // While a picture of shapes alone is baked: a second surface the shapes are painted into.
  SDL_Surface* twin_ = nullptr;
  bool batchOpaque_ = false;
  bool caches_ = true;
  std::shared_ptr<const TrueTypeFont> font_;
  LineList lines_;  // most recently used first
  std::unordered_map<std::string, LineList::iterator> lineIndex_;
  std::unordered_map<std::string, int> fits_;  // text, size and width -> the size it fits at
  LineList spareLines_;                        // entries no line holds, and of their index
  std::vector<std::unordered_map<std::string, LineList::iterator>::node_type> spareLineIndex_;
  std::vector<std::unordered_map<std::string, int>::node_type> spareFits_;
  bool lineRoomMade_ = false;
  std::string scratchKey_, lineKey_;
  std::vector<std::string_view> textLines_;
  ArtList arts_;  // most recently used first
  std::unordered_map<uint64_t, ArtList::iterator> artIndex_;
  ArtList spareArts_;  // nodes of dropped pictures, and of their index entries
  std::vector<std::unordered_map<uint64_t, ArtList::iterator>::node_type> spareIndex_;
  bool artRoomMade_ = false;
  size_t artBytes_ = 0;
  size_t artCap_ = kArtCacheBytes;
  float artScale_ = 0;  // output scale the pictures were made for
  float lineScale_ = 1;  // and the lines
  int bakeAfter_ = kBakeAfter;
  // Pictures asked for and not kept, by key: a fixed table of pairs, a newer key taking the
  // place of the one of its pair seen longer ago. (With one place a key, two pictures shown
  // every frame whose keys share it took it from each other for ever, and neither was kept.)
  struct Sighting {
    uint64_t key = 0;
    int times = 0;
    uint32_t seen = 0;  // sightings_'s clock when last asked for
  };
  std::vector<Sighting> sightings_ = std::vector<Sighting>(kSightings);
  uint32_t sightingClock_ = 0;
  long bakes_ = 0, directs_ = 0;
  std::unique_ptr<Baker> baker_;
  SDL_Texture* partGround_ = nullptr;  // the output's size: where parts are painted to be kept
  bool bakingPart_ = false;
  struct Cover {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // logical pixels
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
  };
  Cover cover_;
  SDL_Rect clip_{};  // the clip last set, in the renderer's logical pixels
  bool transformed_ = false;
  Point origin_;
  float scale_ = 1;
  SDL_Rect area_{};
  std::vector<SDL_FPoint> pts_;  // scratch outline of the shape being filled
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace eng
