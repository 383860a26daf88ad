#pragma once
// The SDL answers to the engine's system questions, and SDL's shutdown at exit.
namespace eng {
// Installs SDL's preference folder, base folder and preferred locales as the engine's.
void InstallSdlSystemInfo();
// Shuts SDL down once the front end has finished.
void QuitSdl();
}  // namespace eng
