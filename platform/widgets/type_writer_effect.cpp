#include "platform/widgets/type_writer_effect.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"

namespace eng {
namespace {

// Byte offsets of the ends of the first 0, 1, ..., n code points.
std::vector<size_t> CodePointEnds(const std::string& s) {
  std::vector<size_t> ends{0};
  for (size_t i = 0; i < s.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    if (!continuation && i > 0) ends.push_back(i);
  }
  if (!s.empty()) ends.push_back(s.size());
  return ends;
}

}  // namespace

Routine TypeWriterEffect::ShowText(std::string fullText) {
  const unsigned mine = ++shown_;
  const std::vector<size_t> ends = CodePointEnds(fullText);
  // Paced by the clock from the start, not by the frames between waits: at 60 frames a second
  // a 0.02 s wait lasts two frames, and a line would take twice its time.
  const double start = GameTime();
  for (size_t i = 0; i < ends.size();) {
    if (mine != shown_) co_return;
    currentText = fullText.substr(0, ends[i]);
    if (Label* label = uiText.get()) label->text = currentText;
    const double due = start + static_cast<double>(delay) * static_cast<double>(i + 1);
    co_await WaitSeconds{static_cast<float>(due - GameTime())};
    const double elapsed = delay > 0 ? (GameTime() - start) / static_cast<double>(delay) : 0;
    i = std::max(i + 1, static_cast<size_t>(elapsed + 1e-6));
  }
}

}  // namespace eng
