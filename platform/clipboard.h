#pragma once
// The clipboard the player copies progress text to and pastes it from. The window backend
// installs the system's; headless runs and tests use a file (by default "clipboard.txt" in
// the working folder; the program puts it beside the store or where --clipboard says).
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False (with a diagnostic line) when the text could not be put there.
  virtual bool SetText(const std::string& text) = 0;
  // None when the clipboard holds no text.
  virtual std::optional<std::string> GetText() = 0;
};

// A clipboard kept in a file: a copy writes the file, a paste reads it.
std::unique_ptr<Clipboard> MakeFileClipboard(std::string path);

Clipboard& TheClipboard();
void InstallClipboard(std::unique_ptr<Clipboard> clipboard);

}  // namespace eng
