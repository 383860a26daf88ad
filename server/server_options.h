#pragma once
// The command line of idlemine-backup-server.
#include <optional>
#include <string>
#include <vector>

namespace backup {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8080;
  std::string db = "idlemine-backup.sqlite3";
  std::string secretFile;
  std::string postFile;
  int threads = 8;
  int hashThreads = 0;       // 0: the server's default
  int guessDelayMs = 0;      // the wait after the free failed password checks; 0: default
  int guessDelayCapMs = 0;   // its cap; 0: default
  int pbkdf2Iterations = 0;  // 0: the hasher's default
  std::string consoleTokenFile;  // the operator console's token; empty: no console
  bool consoleNetwork = false;   // the console also answers peers that are not this machine
  bool help = false;
};

// Null with *error set on an unknown option, a missing value or a bad number.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string* error);
const char* ServerUsage();

// The shared secret: the file's text without a trailing line end. Null with *error set
// when the file cannot be read or holds nothing.
std::optional<std::string> ReadSecretFile(const std::string& path, std::string* error);

}  // namespace backup
