/*
 * Shape and text calls are appended to cmds_, with their numbers in args_, polygon corners in
 * points_ and strings in texts_; the same call also feeds the hash and widens the bounds. Calls
 * that would draw nothing return before any of that, so they leave hash and bounds alone. Begin
 * must open every new recording, since it empties the lists and restarts the hash. Replay walks
 * the commands in order and leaves them in place, so one recording can be played repeatedly.
 */
#include "platform/recording_canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kMargin = 1;  // a shape's pixels may reach a little past its outline
}

// measure is not owned and is used until the next Begin, so it must outlive the text calls in
// between. texts_ is deliberately not cleared: setting textCount_ back to 0 lets Text overwrite
// the old strings in place.
void RecordingCanvas::Begin(Point origin, Canvas* measure) {
  origin_ = origin;
  measure_ = measure;
  key_ = ArtKey("picture");
  bounds_ = Box{};
  clipped_ = false;
  cmds_.clear();
  args_.clear();
  points_.clear();
  textCount_ = 0;
}

// With origin (100, 50) a point at (110, 60) is hashed as (10, 10), just as (210, 60) is with
// origin (200, 50). Sizes are hashed without this shift.
void RecordingCanvas::HashPos(float x, float y) { key_.Add(x - origin_.x).Add(y - origin_.y); }

// A box from 10 to 20 becomes 9 to 21 with the margin; under a clip ending at 15 it becomes 9 to
// 15. The margin goes on before the cut, so bounds never pass the clip. A box wholly outside the
// clip adds nothing.
void RecordingCanvas::Grow(float x0, float y0, float x1, float y1) {
  x0 -= kMargin, y0 -= kMargin, x1 += kMargin, y1 += kMargin;
  if (clipped_) {
    x0 = std::max(x0, clip_.x0), y0 = std::max(y0, clip_.y0);
    x1 = std::min(x1, clip_.x1), y1 = std::min(y1, clip_.y1);
  }
  if (x1 <= x0 || y1 <= y0) return;
  if (bounds_.Empty()) {
    bounds_ = {x0, y0, x1, y1};
    return;
  }
  bounds_ = {std::min(bounds_.x0, x0), std::min(bounds_.y0, y0), std::max(bounds_.x1, x1), std::max(bounds_.y1, y1)};
}

void RecordingCanvas::Push(Op op, Color c, std::initializer_list<float> args, TextAlign align) {
  // first is taken before the arguments are appended, so it points at this command's own: after a
  // single rectangle (four numbers) the next command starts at 4. count stays 0 until Text or
  // DrawCached fills it in.
  cmds_.push_back({op, c, align, static_cast<uint32_t>(args_.size()), 0});
  args_.insert(args_.end(), args);
  key_.Add(static_cast<int>(op)).Add(static_cast<uint64_t>(c.r) | c.g << 8 | c.b << 16 | static_cast<uint64_t>(c.a) << 24);
}

void RecordingCanvas::FillRect(float x, float y, float w, float h, Color c) {
  if (w <= 0 || h <= 0 || c.a == 0) return;
  Push(Op::Rect, c, {x, y, w, h});
  HashPos(x, y);
  key_.Add(w).Add(h);
  Grow(x, y, x + w, y + h);
}

void RecordingCanvas::FillRoundRect(float x, float y, float w, float h, float radius, Color c) {
  if (w <= 0 || h <= 0 || c.a == 0) return;
  Push(Op::RoundRect, c, {x, y, w, h, radius});
  HashPos(x, y);
  key_.Add(w).Add(h).Add(radius);
  Grow(x, y, x + w, y + h);
}

void RecordingCanvas::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
  if (rx <= 0 || ry <= 0 || c.a == 0) return;
  Push(Op::Ellipse, c, {cx, cy, rx, ry});
  HashPos(cx, cy);
  key_.Add(rx).Add(ry);
  Grow(cx - rx, cy - ry, cx + rx, cy + ry);
}

void RecordingCanvas::FillPolygon(const std::vector<Point>& pts, Color c) {
  if (pts.size() < 3 || c.a == 0) return;
  // Push is bypassed because first must index points_ here, not args_; operation and colour are
  // therefore hashed by hand in the same way.
  cmds_.push_back({Op::Polygon, c, TextAlign::Center, static_cast<uint32_t>(points_.size()),
                   static_cast<uint32_t>(pts.size())});
  key_.Add(static_cast<int>(Op::Polygon)).Add(static_cast<uint64_t>(c.r) | c.g << 8 | c.b << 16 | static_cast<uint64_t>(c.a) << 24);
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (const Point& p : pts) {
    points_.push_back(p);
    HashPos(p.x, p.y);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  Grow(x0, y0, x1, y1);
}

void RecordingCanvas::Line(float x1, float y1, float x2, float y2, float width, Color c) {
  if (c.a == 0) return;
  Push(Op::Line, c, {x1, y1, x2, y2, width});
  HashPos(x1, y1);
  HashPos(x2, y2);
  key_.Add(width);
  // A line thinner than 1 is counted as 1 wide, so width 0 still reaches 0.5 to each side before
  // the margin.
  const float hw = std::max(width, 1.0f) / 2;
  Grow(std::min(x1, x2) - hw, std::min(y1, y2) - hw, std::max(x1, x2) + hw, std::max(y1, y2) + hw);
}

void RecordingCanvas::StrokeRect(float x, float y, float w, float h, float width, Color c) {
  if (w <= 0 || h <= 0 || c.a == 0) return;
  Push(Op::StrokeRect, c, {x, y, w, h, width});
  HashPos(x, y);
  key_.Add(w).Add(h).Add(width);
  Grow(x, y, x + w, y + h);
}

void RecordingCanvas::Text(std::string_view utf8, float x, float y, float size, Color c, TextAlign align,
                           float maxWidth) {
  if (utf8.empty() || c.a == 0) return;
  Push(Op::Text, c, {x, y, size, maxWidth}, align);
  // A string is added only when this recording holds more texts than there are slots; otherwise an
  // old slot is reused.
  if (texts_.size() <= textCount_) texts_.emplace_back();
  texts_[textCount_].assign(utf8);
  cmds_.back().count = static_cast<uint32_t>(textCount_++);
  HashPos(x, y);
  key_.Add(size).Add(maxWidth).Add(static_cast<int>(align));
  for (unsigned char ch : utf8) key_.Add(static_cast<uint64_t>(ch));
  Point m = MeasureText(utf8, size);
  if (maxWidth > 0) m.x = std::min(m.x, maxWidth);
  float left = x - m.x / 2;
  if (align == TextAlign::Left) left = x;
  if (align == TextAlign::Right) left = x - m.x;
  // The first line's middle is at y; lines are about equally tall.
  const float lines = static_cast<float>(1 + std::count(utf8.begin(), utf8.end(), '\n'));
  // Without a measuring canvas, two lines at size 20 measure 56 high, so top is y - 14. The box
  // then ends at y + 49: 56 for the lines, 2 spare and 5 for the extra line.
  const float top = y - m.y / lines / 2;
  Grow(left - 2, top - 2, left + m.x + 2, top + m.y + 2 + 0.25f * size * (lines - 1));
}

Point RecordingCanvas::MeasureText(std::string_view utf8, float size) {
  if (measure_) return measure_->MeasureText(utf8, size);
  // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter is one character.
  // The longest line sets the width: lines of 1 and 2 characters at size 10 give 12 by 28.
  size_t longest = 0, current = 0, lines = 1;
  for (unsigned char ch : utf8) {
    if (ch == '\n') ++lines, current = 0;
    else if ((ch & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  return {0.6f * size * static_cast<float>(longest), 1.4f * size * static_cast<float>(lines)};
}

void RecordingCanvas::SetClip(float x, float y, float w, float h) {
  Push(Op::Clip, Color{}, {x, y, w, h});
  HashPos(x, y);
  key_.Add(w).Add(h);
  // A clip without area switches cutting off for the bounds; the call is still recorded and
  // hashed.
  clipped_ = w > 0 && h > 0;
  clip_ = {x, y, x + w, y + h};
}

void RecordingCanvas::DrawCached(uint64_t key, Point anchor, const Paint& paint, float alpha) {
  if (alpha <= 0) return;
  // Kept as an index because paint appends to cmds_, which may move its elements. With the opening
  // command at 3 and two calls inside, the end marker lands at 6, and that is the count stored.
  const size_t at = cmds_.size();
  Push(Op::Cached, Color{}, {anchor.x, anchor.y, alpha});
  cmds_[at].key = key;
  key_.Add(key);
  HashPos(anchor.x, anchor.y);
  key_.Add(alpha);
  paint(*this);  // its own calls, at full strength; faded when played back
  cmds_[at].count = static_cast<uint32_t>(cmds_.size());
  Push(Op::CachedEnd, Color{}, {});
}

void RecordingCanvas::Replay(Canvas& to) const { ReplayRange(to, 0, cmds_.size()); }

void RecordingCanvas::ReplayRange(Canvas& to, size_t from, size_t end) const {
  std::vector<Point>& poly = poly_;  // its room kept from one replay to the next
  for (size_t i = from; i < end; ++i) {
    const Cmd& c = cmds_[i];
    const float* a = args_.data() + c.first;
    switch (c.op) {
      case Op::Rect: to.FillRect(a[0], a[1], a[2], a[3], c.c); break;
      case Op::RoundRect: to.FillRoundRect(a[0], a[1], a[2], a[3], a[4], c.c); break;
      case Op::Ellipse: to.FillEllipse(a[0], a[1], a[2], a[3], c.c); break;
      case Op::Polygon:
        poly.assign(points_.begin() + c.first, points_.begin() + c.first + c.count);
        to.FillPolygon(poly, c.c);
        break;
      case Op::Line: to.Line(a[0], a[1], a[2], a[3], a[4], c.c); break;
      case Op::StrokeRect: to.StrokeRect(a[0], a[1], a[2], a[3], a[4], c.c); break;
      case Op::Text: to.Text(texts_[c.count], a[0], a[1], a[2], c.c, c.align, a[3]); break;
      case Op::Clip: to.SetClip(a[0], a[1], a[2], a[3]); break;
      case Op::Cached: {
        // Copied by value, since i moves on. For an opening command at 3 with its end at 6, the
        // inner range is 4 to 5 and the loop goes on at 7, whether or not the target calls the
        // painter.
        const size_t inner = i + 1, stop = c.count;
        to.DrawCached(c.key, {a[0], a[1]}, [this, inner, stop](Canvas& on) { ReplayRange(on, inner, stop); }, a[2]);
        i = stop;  // its end marker
        break;
      }
      case Op::CachedEnd: break;
    }
  }
}

}  // namespace eng
