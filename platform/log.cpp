#include "platform/log.h"

#include <cstdio>
#include <fstream>

#include "platform/wall_clock.h"

namespace eng {
namespace {
std::vector<std::string> g_lines;
std::ofstream g_file;
bool g_stderr = true;
constexpr size_t kMaxLines = 200000;  // keep memory bounded in long headless runs
// Lines logged before the log file is named (the file opens only once the start-up
// checks passed, so that a refused run leaves no file behind); they go in first.
std::vector<std::string> g_early;
bool g_fileNamed = false;
constexpr size_t kMaxEarly = 1000;

// A file line: the device's time, then the line.
std::string Stamped(std::string_view line) {
  return FormatLocalTime(SystemWallClock()) + " " + std::string(line);
}
}  // namespace

void Log(std::string_view line) {
  if (g_stderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (g_file.is_open()) {
    g_file << Stamped(line) << '\n';
    g_file.flush();
  } else if (!g_fileNamed && g_early.size() < kMaxEarly) {
    g_early.push_back(Stamped(line));
  }
  if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
  g_lines.emplace_back(line);
}

const std::vector<std::string>& LogLines() { return g_lines; }
void ClearLogLines() { g_lines.clear(); }

bool LogContains(std::string_view part) {
  for (const auto& l : g_lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

void SetLogFile(const std::string& path) {
  if (g_file.is_open()) g_file.close();
  if (path.empty()) return;
  g_file.open(path, std::ios::app);
  if (!g_fileNamed)
    for (const auto& line : g_early) g_file << line << '\n';
  g_file.flush();
  g_fileNamed = true;
  g_early.clear();
}

void SetLogToStderr(bool on) { g_stderr = on; }

}  // namespace eng
