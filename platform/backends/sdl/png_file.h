#pragma once
// Screenshots as PNG files, written by our code: 8-bit RGBA, no interlace, one deflate
// stream. (A library for reading a dozen image formats is not needed to write one.)
#include <cstdint>
#include <string>

namespace eng {

// rgba: height rows of width pixels, each row starting pitch bytes after the last.
// On failure returns false and sets *error.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch,
              std::string* error);

}  // namespace eng
