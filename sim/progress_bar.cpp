/*
 * Redraws a single terminal line in place, with a carriage return before each drawing and the line
 * break left to Finish.
 */
#include "sim/progress_bar.h"

#include <unistd.h>

#include <string>

namespace sim {

// A total of 0 or less becomes 1, so Show never divides by zero.
ProgressBar::ProgressBar(std::FILE* out, double total)
    : out_(out), total_(total > 0 ? total : 1), tty_(isatty(fileno(out)) != 0) {}

void ProgressBar::Show(double done) {
  if (!tty_) return;
  const int percent = static_cast<int>(100 * done / total_);
  if (percent == shown_) return;
  shown_ = percent;
  const int filled = percent * 40 / 100;
  std::fprintf(out_, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(), std::string(40 - filled, '.').c_str(), percent);
  std::fflush(out_);
}

void ProgressBar::Finish() {
  if (tty_ && shown_ >= 0) std::fprintf(out_, "\n");
}

}  // namespace sim
