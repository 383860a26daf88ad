/*
 * Finds one font size for a group of captions and writes it to their labels. On a draw, CaptionRow
 * gathers the labels, stops if `_fitted` shows that nothing changed, and otherwise hands the
 * unbroken texts and the narrowest box to FitCaptions, then remembers what it wrote. FitCaptions
 * counts down in whole steps, first with every text on one line, then, if that came out too small,
 * with breaks allowed.
 */
#include "ui/caption_row.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/scratch_vector.h"
#include "platform/widgets/label.h"

namespace {

constexpr float kSmallest = 8;

struct Split {
  std::string text;
  float width = 0;
};

// The text on two lines at its best space (the narrowest widest line); the text itself when
// it has no space.
Split TwoLines(const std::string& text, float size, const MeasureFn& measure) {
  Split best{text, measure(text, size).x};
  for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    const std::string left = text.substr(0, at), right = text.substr(at + 1);
    const float w = std::max(measure(left, size).x, measure(right, size).x);
    if (w < best.width) best = {left + "\n" + right, w};
  }
  return best;
}

}  // namespace

CaptionFit FitCaptions(const std::vector<std::string>& texts, float width, float height, float baseSize,
                       float twoLinesBelow, const MeasureFn& measure) {
  // Whole and at least kSmallest, so the countdown ends exactly on 8, even when a caption is still
  // too wide there.
  const float base = std::max(kSmallest, std::floor(baseSize));
  auto oneLine = [&](float s) {
    return std::all_of(texts.begin(), texts.end(), [&](const std::string& t) { return measure(t, s).x <= width; });
  };
  float single = base;
  while (single > kSmallest && !oneLine(single)) --single;
  if (single >= twoLinesBelow) return {single, texts};
  // Only sizes above the one-line result are worth a break: with base 17 and single 11 this tries
  // 17 down to 12.
  for (float s = base; s > single; --s) {
    CaptionFit fit{s, {}};
    bool fits = true;
    for (const std::string& t : texts) {
      if (measure(t, s).x <= width) {
        fit.texts.push_back(t);
        continue;
      }
      // A text without a space comes back at its full width, already found too wide, so this size
      // fails for the whole row.
      Split two = TwoLines(t, s, measure);
      fits = two.width <= width && (height <= 0 || measure(two.text, s).y <= height);
      if (!fits) break;
      fit.texts.push_back(std::move(two.text));
    }
    if (fits) return fit;
  }
  return {single, texts};
}

namespace {
// The object's own label first, then those below it, depth-first.
void CollectLabels(eng::GameObject* o, std::vector<eng::Label*>& out) {
  if (auto* l = o->GetComponent<eng::Label>()) out.push_back(l);
  for (auto& ch : o->children()) CollectLabels(ch.get(), out);
}
}  // namespace

// Compares with the text as written by Draw, so the row's own line breaks do not cause another
// fit.
bool CaptionRow::UpToDate(const std::vector<eng::Label*>& labels) const {
  if (labels.size() != _fitted.size()) return false;
  for (size_t i = 0; i < labels.size(); ++i)
    if (_fitted[i].label.get() != labels[i] || labels[i]->text != _fitted[i].shown) return false;
  return true;
}

void CaptionRow::Draw(eng::DrawContext& ctx) {
  eng::ScratchVector<eng::Label*> labelList;
  std::vector<eng::Label*>& labels = *labelList;
  CollectLabels(gameObject(), labels);
  if (labels.empty() || UpToDate(labels)) return;

  std::vector<Fitted> next;
  std::vector<std::string> sources;
  float width = 0;
  for (eng::Label* l : labels) {
    Fitted f{l, l->text, l->text, l->gameObject()->localPosition.y};
    // A caption this row broke keeps its own text and place as the source.
    for (const Fitted& old : _fitted)
      if (old.label.get() == l && old.shown == l->text) f.source = old.source, f.baseY = old.baseY;
    sources.push_back(f.source);
    const float w = l->gameObject()->size.x;
    // The narrowest box sets the limit for all; 0 means none was seen yet.
    width = width == 0 ? w : std::min(width, w);
    next.push_back(std::move(f));
  }
  eng::Canvas& canvas = ctx.canvas;
  const MeasureFn measure = [&canvas](std::string_view t, float s) { return canvas.MeasureText(t, s); };
  const CaptionFit fit = FitCaptions(sources, width, _twoLinesHeight, _baseSize, _twoLinesBelow, measure);
  for (size_t i = 0; i < next.size(); ++i) {
    eng::Label* l = next[i].label.get();
    l->fontSize = fit.size;
    l->text = fit.texts[i];
    next[i].shown = l->text;
    // A label draws its first line at its place: two lines move up by half a line step.
    const bool two = l->text.find('\n') != std::string::npos;
    // The height one more line adds: blocks of 32 and 16 give 16, and the label moves by 8.
    const float step = two ? measure(l->text, fit.size).y - measure("X", fit.size).y : 0;
    l->gameObject()->localPosition.y = next[i].baseY + step / 2;
  }
  _fitted = std::move(next);
}
