/*
 * Keeps one process-wide clipboard, backed by a file until another is installed. Callers reach it
 * through TheClipboard, which creates the file version on first use.
 */
#include "platform/clipboard.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace eng {
namespace {

class FileClipboard : public Clipboard {
 public:
  explicit FileClipboard(std::string path) : path_(std::move(path)) {}
  bool SetText(const std::string& text) override {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
    // Output is buffered, so a failed write may show only at the flush; a failed open is caught
    // here too.
    if (!out.flush()) {
      Log("The clipboard file " + path_ + " cannot be written");
      return false;
    }
    return true;
  }
  std::optional<std::string> GetText() override {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

std::unique_ptr<Clipboard>& Installed() {
  static std::unique_ptr<Clipboard> clipboard = MakeFileClipboard("clipboard.txt");
  return clipboard;
}

}  // namespace

std::unique_ptr<Clipboard> MakeFileClipboard(std::string path) { return std::make_unique<FileClipboard>(std::move(path)); }

Clipboard& TheClipboard() { return *Installed(); }

void InstallClipboard(std::unique_ptr<Clipboard> clipboard) {
  // Null is ignored, so TheClipboard has an object to return. Replacing destroys the old
  // clipboard, and references to it dangle.
  if (clipboard) Installed() = std::move(clipboard);
}

}  // namespace eng
