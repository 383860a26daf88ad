#pragma once
// How the figures of the economy (the purse, prices, incomes, rewards) are drawn. Only the
// drawing changes: the texts the game builds, stores and shows in its messages keep the full
// grouped digits, and a label marked as a figure is reshaped as it is drawn.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class PrefStore;
class World;
}  // namespace eng

enum class Notation : int32_t {
  Full = 0,        // "1,234,567": the digits, grouped by three
  Short = 1,       // "1.23M": K, M, B, T, then aa, ab, ... for each further three digits
  Scientific = 2,  // "1.23e6"
};
inline constexpr int32_t kNotationCount = 3;

// One number ("1,234,567", "-12000", any length) in a notation. Below 1,000 every notation
// writes the digits; above, three significant digits, cut rather than rounded so a figure
// never reads more than it is ("1,999" is "1.99K"), and trailing zeros dropped ("1K").
std::string NotationText(std::string_view digits, Notation n);

// The text with each whole number in it (a run of digits grouped by "," or not, and not part
// of a decimal such as "1.5") written in the notation, into out.
void ShapeFigures(std::string_view text, Notation n, std::string& out);

// The notation of a world's figures, read from the store (key Notation) and kept there.
class FigureNotation {
 public:
  explicit FigureNotation(eng::World&) {}
  static FigureNotation& Of(eng::World& w);
  Notation current() const { return current_; }
  // Reads the stored choice (a missing or damaged value is the full digits) and has the world
  // draw its figures with it.
  void Load(eng::World& w);
  // The next notation, stored.
  void Cycle(eng::PrefStore& p);

 private:
  Notation current_ = Notation::Full;
};
