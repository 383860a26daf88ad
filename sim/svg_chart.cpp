/*
 * Builds an SVG document as one string, with a gold plot above an income plot on the same time
 * span. The Chart constructor settles that span and writes the opening tag, background and title;
 * Render adds the legend and the plots, then the closing tag. Later elements are painted over
 * earlier ones, so the order of the appends matters: grid first, curves last. Render appends to
 * the same string, so it is meant to be called once for each Chart.
 */
#include "sim/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

constexpr double kWidth = 960, kHeight = 760;
constexpr double kLeft = 84, kRight = 930;
// Legend and curves both index this by run, so their colours agree; a seventh run gets the first
// colour again.
constexpr const char* kPalette[] = {"#d9822b", "#2b7bd9", "#3ca55c", "#b8479e", "#8a6d3b", "#d94040"};

struct Plot {
  const char* caption;
  double top, bottom;  // pixel rows of the plot area
  double (*value)(const Row&);
};

double GoldLog(const Row& r) { return Log10(r.gold); }
// An income below 1 sits on the bottom line, since its logarithm would be negative or undefined.
double IncomeLog(const Row& r) { return r.income >= 1 ? std::log10(r.income) : 0.0; }

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// Labels are free text, and a bare & or < would make the SVG malformed. Going character by
// character keeps an added entity from being escaped again.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// Picks the smallest step that gives at most 12 intervals: 30 hours make 15 steps of 2, too many,
// so 3 is used. Past 1152 hours the step is a multiple of 96: 2000 hours give 192.
double HourStep(double hours) {
  for (double step : {0.25, 0.5, 1.0, 2.0, 3.0, 6.0, 12.0, 24.0, 48.0, 96.0})
    if (hours / step <= 12) return step;
  return std::ceil(hours / 12 / 96) * 96;
}

class Chart {
 public:
  Chart(const std::vector<Run>& runs, double hours) : runs_(runs), hours_(hours) {
    if (hours_ <= 0)
      for (const Run& r : runs)
        for (const Row& row : r.rows) hours_ = std::max(hours_, row.minute / 60);
    // Without rows after minute 0 the span is still 0, and X would divide by it.
    if (hours_ <= 0) hours_ = 1;
    char title[64];
    std::snprintf(title, sizeof title, "Idle Mine economy: the first %g game hours", hours_);
    svg_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
           "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) +
           "\" font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fffdf7\"/>\n" +
           "<text x=\"" + Num(kLeft) + "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">" + std::string(title) + "</text>\n";
  }

  std::string Render() {
    Legend();
    for (const Plot& p : {Plot{"Gold (log scale)", 90, 390, GoldLog}, Plot{"Income a second (log scale)", 440, 710, IncomeLog}})
      Draw(p);
    return svg_ + "</svg>\n";
  }

 private:
  // On a 24-hour chart minute 720 is halfway: 84 + 846 * 0.5 = 507.
  double X(double minute) const { return kLeft + (kRight - kLeft) * (minute / 60) / hours_; }

  void Legend() {
    double x = kLeft;
    for (size_t i = 0; i < runs_.size(); ++i) {
      const char* colour = kPalette[i % std::size(kPalette)];
      svg_ += "<rect x=\"" + Num(x) + "\" y=\"44\" width=\"22\" height=\"6\" fill=\"" + colour + "\"/>";
      svg_ += "<text x=\"" + Num(x + 28) + "\" y=\"52\">" + Escape(runs_[i].label) + "</text>\n";
      // The text width is estimated at 7.5 pixels a byte: "cheapest" moves x on by 40 + 60 = 100.
      x += 40 + 7.5 * static_cast<double>(runs_[i].label.size());
    }
    svg_ += "<text x=\"" + Num(x) + "\" y=\"52\" fill=\"#555\">dashed line: a rebirth</text>\n";
  }

  void Draw(const Plot& p) {
    // Starting at 1 keeps `top` from being 0, which y divides by. Rows beyond the span are left
    // out, so they do not flatten the visible curve.
    double hi = 1;
    for (const Run& r : runs_)
      for (const Row& row : r.rows)
        if (row.minute <= hours_ * 60) hi = std::max(hi, p.value(row));
    const double top = std::ceil(hi);
    // Keeps the grid to about ten lines: a top of 23 gives a step of 3.
    const double decadeStep = std::max(1.0, std::ceil(top / 10));
    // Pixel rows grow downwards, so values are subtracted from the bottom: 5 of 10 decades on the
    // gold plot is 390 - 300 * 0.5 = 240.
    auto y = [&](double v) { return p.bottom - (p.bottom - p.top) * v / top; };
    svg_ += "<text x=\"" + Num(kLeft) + "\" y=\"" + Num(p.top - 10) + "\" font-weight=\"bold\">" + p.caption + "</text>\n";
    for (double d = 0; d <= top + 1e-9; d += decadeStep) {
      svg_ += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kRight) + "\" y1=\"" + Num(y(d)) + "\" y2=\"" + Num(y(d)) +
              "\" stroke=\"#e4dccb\"/>";
      svg_ += "<text x=\"" + Num(kLeft - 8) + "\" y=\"" + Num(y(d) + 4) + "\" text-anchor=\"end\">10<tspan dy=\"-6\" font-size=\"10\">" +
              std::to_string(static_cast<int>(d)) + "</tspan></text>\n";
    }
    const double step = HourStep(hours_);
    // The small margin keeps the line at the right edge when rounding puts h just above hours_.
    for (double h = 0; h <= hours_ + 1e-9; h += step) {
      const double x = X(h * 60);
      svg_ += "<line x1=\"" + Num(x) + "\" x2=\"" + Num(x) + "\" y1=\"" + Num(p.top) + "\" y2=\"" + Num(p.bottom) +
              "\" stroke=\"#efe8da\"/>";
      char label[32];
      std::snprintf(label, sizeof label, step < 1 ? "%.2f h" : "%.0f h", h);
      svg_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(p.bottom + 16) + "\" text-anchor=\"middle\">" + label + "</text>\n";
    }
    svg_ += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(p.top) + "\" width=\"" + Num(kRight - kLeft) + "\" height=\"" +
            Num(p.bottom - p.top) + "\" fill=\"none\" stroke=\"#8c7b5a\"/>\n";
    for (size_t i = 0; i < runs_.size(); ++i) Series(runs_[i], kPalette[i % std::size(kPalette)], p, y);
  }

  template <class Y>
  void Series(const Run& run, const char* colour, const Plot& p, Y y) {
    std::string points;
    // Long runs are thinned to about a thousand points a line: a chart needs no more.
    size_t minutes = 0;
    for (const Row& row : run.rows) minutes += row.event ? 0 : 1;
    const size_t stride = std::max<size_t>(1, minutes / 1000);
    size_t seen = 0;
    for (const Row& row : run.rows) {
      // Relies on the rows being in time order.
      if (row.minute > hours_ * 60) break;
      // With 6000 minute rows the stride is 6, and rows 0, 6, 12 and so on are kept. `seen` has
      // already been raised when it is compared with `minutes`, so the last minute row is kept too
      // and the curve reaches its end. Event rows do not count.
      if (!row.event && seen++ % stride != 0 && seen != minutes) continue;
      if (row.event) {
        if (row.what == "rebirth")
          svg_ += "<line x1=\"" + Num(X(row.minute)) + "\" x2=\"" + Num(X(row.minute)) + "\" y1=\"" + Num(p.top) +
                  "\" y2=\"" + Num(p.bottom) + "\" stroke=\"" + colour + "\" stroke-opacity=\"0.55\" stroke-dasharray=\"5,4\"/>\n";
        // Events never become points of the curve, and unlocks draw nothing.
        continue;
      }
      points += Num(X(row.minute)) + "," + Num(y(p.value(row))) + " ";
    }
    svg_ += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(colour) + "\" points=\"" + points + "\"/>\n";
  }

  // A reference, not a copy: the runs must outlive the Chart.
  const std::vector<Run>& runs_;
  double hours_;
  std::string svg_;
};

}  // namespace

std::string RenderChart(const std::vector<Run>& runs, double hours) { return Chart(runs, hours).Render(); }

}  // namespace sim
