#include "platform/widgets/type_writer_effect.h"

#include <vector>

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
  for (size_t end : CodePointEnds(fullText)) {
    if (mine != shown_) co_return;
    currentText = fullText.substr(0, end);
    if (Label* label = uiText.get()) label->text = currentText;
    co_await WaitSeconds{delay};
  }
}

}  // namespace eng
