#pragma once
// The system clipboard through SDL, for the window.
namespace eng {
void InstallSdlClipboard();
}  // namespace eng
