/*
 * Checks a canvas that records drawing calls by what can be asked of the record: a hash, the
 * bounds and a replay onto another canvas. Badge supplies a small picture of three kinds of call,
 * and HashOf records it with its own position as the origin, so pictures can be compared wherever
 * they stand. Begin comes before the drawing in each test, since it sets the origin that positions
 * are taken from.
 */
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

void Badge(Canvas& c, float x, float y, Color fill, float w = 40) {
  c.FillRoundRect(x, y, w, 20, 6, fill);
  c.FillPolygon({{x, y}, {x + 10, y - 8}, {x + 20, y}}, Color{0, 0, 0, 255});
  c.Text("12", x + w / 2, y + 10, 14, Color{255, 255, 255, 255});
}

uint64_t HashOf(Point origin, Color fill, float w = 40) {
  RecordingCanvas rec;
  rec.Begin(origin);
  Badge(rec, origin.x, origin.y, fill, w);
  return rec.Hash();
}

TEST(RecordingCanvasTest, SamePictureMovedHashesAlikeAnyChangeDoesNot) {
  const Color red{200, 0, 0, 255};
  // Quarters and halves are exact in binary floats, so the move brings in no rounding that could
  // alter the hash.
  EXPECT_EQ(HashOf({10, 20}, red), HashOf({310.25f, -480.5f}, red));
  EXPECT_NE(HashOf({10, 20}, red), HashOf({10, 20}, Color{200, 0, 0, 254}));
  EXPECT_NE(HashOf({10, 20}, red), HashOf({10, 20}, red, 41));
  RecordingCanvas a, b;
  a.Begin({0, 0});
  b.Begin({0, 0});
  a.Text("12", 0, 0, 14, red);
  b.Text("13", 0, 0, 14, red);
  EXPECT_NE(a.Hash(), b.Hash());
}

TEST(RecordingCanvasTest, BoundsCoverTheShapesWithinTheClipsSet) {
  RecordingCanvas rec;
  rec.Begin({0, 0});
  EXPECT_TRUE(rec.Bounds().Empty());
  rec.FillRect(10, 10, 20, 20, Color{});
  rec.SetClip(0, 0, 100, 50);
  // Radii of 40 about (80, 40) span 40..120 by 0..80, which the clip cuts to 100 and 50.
  rec.FillEllipse(80, 40, 40, 40, Color{});  // cut at the clip's right and bottom
  // A clip of no size lifts the clip, so only its clear colour keeps the next rectangle out;
  // counted, it would pull the left bound below 5.
  rec.SetClip(0, 0, 0, 0);
  rec.FillRect(5, 5, 1, 1, Color{0, 0, 0, 0});  // clear: draws nothing, not counted
  const Box b = rec.Bounds();
  // One unit of margin is kept around a shape: the rectangle starts at 10, the bound at 9.
  EXPECT_NEAR(b.x0, 9, 0.01f);
  EXPECT_NEAR(b.y0, 0, 0.01f);
  EXPECT_NEAR(b.x1, 100, 0.01f);
  EXPECT_NEAR(b.y1, 50, 0.01f);
}

TEST(RecordingCanvasTest, ReplayMakesTheSameCalls) {
  RecordingCanvas rec, copy;
  rec.Begin({5, 5});
  Badge(rec, 5, 5, Color{1, 2, 3, 255});
  rec.SetClip(0, 0, 10, 10);
  rec.Line(0, 0, 9, 9, 2, Color{9, 9, 9, 255});
  rec.StrokeRect(1, 1, 5, 5, 1, Color{7, 7, 7, 255});
  rec.DrawCached(42, {3, 3}, [](Canvas& to) { Badge(to, 3, 3, Color{4, 5, 6, 255}); }, 0.5f);
  rec.FillRect(0, 0, 2, 2, Color{1, 1, 1, 255});
  // The same origin as the first recording, or the hashes could not be compared.
  copy.Begin({5, 5});
  rec.Replay(copy);
  EXPECT_EQ(copy.CallCount(), rec.CallCount());
  EXPECT_EQ(copy.Hash(), rec.Hash());
}

}  // namespace
}  // namespace eng
