#include "platform/log.h"

#include <cstdio>
#include <fstream>

namespace eng {
namespace {
std::vector<std::string> g_lines;
std::ofstream g_file;
bool g_stderr = true;
constexpr size_t kMaxLines = 200000;  // keep memory bounded in long headless runs
}  // namespace

void Log(std::string_view line) {
  if (g_stderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (g_file.is_open()) {
    g_file << line << '\n';
    g_file.flush();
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
  if (!path.empty()) g_file.open(path, std::ios::app);
}

void SetLogToStderr(bool on) { g_stderr = on; }

}  // namespace eng
