#pragma once
// Plain diagnostic lines, no levels: stderr, an optional log file, and memory for tests.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void Log(std::string_view line);
// Lines logged since the last ClearLogLines(); tests read them.
const std::vector<std::string>& LogLines();
void ClearLogLines();
bool LogContains(std::string_view part);
// Also append every line to this file, each after the device's date and time (empty
// path: no file). The lines logged before the first file was named go in first.
void SetLogFile(const std::string& path);
// Silence stderr (tests and benchmarks keep the lines in memory only).
void SetLogToStderr(bool on);

}  // namespace eng
