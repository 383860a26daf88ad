// idlemine, the command: answers --help and a bad option itself and hands every other run to
// the game beside it (idlemine-game, the same arguments, the same process), so that printing
// the help loads none of the window's, the sound's and the store's libraries.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/options.h"

namespace {

// The game sits beside this program, wherever the two were put.
std::string GamePath(const char* argv0) {
  std::string self(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
  self = n > 0 ? self.substr(0, static_cast<size_t>(n)) : std::string(argv0);
  const size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/idlemine-game";
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto parsed = ParseOptions(argc, argv, &error);
  if (!parsed) {
    std::fprintf(stderr, "idlemine: %s\n%s", error.c_str(), UsageText());
    return kRefused;
  }
  if (parsed->help) {
    std::printf("%s", UsageText());
    return 0;
  }
  std::string game = GamePath(argv[0]);
  argv[0] = game.data();
  execv(game.c_str(), argv);
  std::fprintf(stderr, "idlemine: cannot start the game %s: %s\n", game.c_str(), std::strerror(errno));
  return kRefused;
}
