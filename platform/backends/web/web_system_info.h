#pragma once
// The page's answers to the engine's questions: the save lives in /save/ (kept in the
// browser's IndexedDB by the page), the program's files in /game/.
namespace eng {
void InstallWebSystemInfo();
}  // namespace eng
