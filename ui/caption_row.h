#pragma once
// One text size for a row of captions (the tab bar): the largest size at which every caption
// fits its box on one line. A caption with a space may take two lines instead when one line
// would leave the whole row smaller than `_twoLinesBelow`.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class Label;
}

struct CaptionFit {
  float size = 0;
  std::vector<std::string> texts;  // as shown: a caption on two lines holds a line break
};

// measure(text, size) is the size of the text's block at that size: its widest line and the
// height of its lines. Two lines are taken only where they fit `height` (0: any height).
using MeasureFn = std::function<eng::Point(std::string_view, float)>;
CaptionFit FitCaptions(const std::vector<std::string>& texts, float width, float height, float baseSize,
                       float twoLinesBelow, const MeasureFn& measure);

// On a bar (or on one caption): fits its own label and every label below it whenever their texts change (a language loaded,
// a button added). Fitting needs the font, so it happens when the bar is drawn, before the
// captions below it are.
class CaptionRow : public eng::Component {
  IM_COMPONENT(CaptionRow)
 public:
  float _baseSize = 17;
  float _twoLinesBelow = 13;
  float _twoLinesHeight = 0;  // the most two lines may take (0: any); they are centred on the place

  void Draw(eng::DrawContext& ctx) override;
  bool Switchable() const override { return false; }

 private:
  struct Fitted {
    eng::CompRef<eng::Label> label;
    std::string source, shown;
    float baseY = 0;
  };
  std::vector<Fitted> _fitted;
  bool UpToDate(const std::vector<eng::Label*>& labels) const;
};
