#pragma once
// Writes a surface as an RGBA PNG file, compressed quickly (screenshots are taken often and
// looked at, not shipped): a few milliseconds for a full screen where SDL_image takes tens.
#include <SDL.h>

#include <string>

namespace eng {

// False, with the reason in error, when the file cannot be written.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace eng
