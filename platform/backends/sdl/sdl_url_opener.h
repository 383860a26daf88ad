#pragma once
// The system's link opener through SDL, for the window: mail links go to the mail
// application, web pages to the browser.
namespace eng {
void InstallSdlUrlOpener();
}  // namespace eng
