#pragma once
// A one-line progress bar on a terminal for long runs; silent when the stream is no terminal.
#include <cstdio>

namespace sim {

class ProgressBar {
 public:
  ProgressBar(std::FILE* out, double total);
  // Redraws when the shown percentage changes.
  void Show(double done);
  void Finish();

 private:
  std::FILE* out_;
  double total_;
  int shown_ = -1;
  bool tty_;
};

}  // namespace sim
