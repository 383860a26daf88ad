#pragma once
// Reading a file the player names on the command line (a script, the settings): only a
// regular file is read. A folder, a device such as /dev/zero or a FIFO is refused at once,
// never read without end nor waited on.
#include <string>

namespace eng {

// The whole file into *text; false with *why ("it is a folder", "it is not a regular
// file", "it cannot be read (No such file or directory)").
bool ReadRegularFile(const std::string& path, std::string* text, std::string* why);

}  // namespace eng
