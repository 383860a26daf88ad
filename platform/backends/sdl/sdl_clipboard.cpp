/*
 * Puts SDL's system clipboard behind the engine's Clipboard interface, copying text between
 * std::string and SDL's own memory.
 */
#include "platform/backends/sdl/sdl_clipboard.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "platform/log.h"

namespace eng {
namespace {

class SdlClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      Log("The clipboard cannot be written: " + std::string(SDL_GetError()));
      return false;
    }
    return true;
  }
  std::optional<std::string> GetText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out = text;
    // SDL hands over the buffer, so it is freed here, once its text has been copied into out.
    SDL_free(text);
    return out;
  }
};

}  // namespace

void InstallSdlClipboard() { InstallClipboard(std::make_unique<SdlClipboard>()); }

}  // namespace eng
