/*
 * Turns the argument list into a ServerOptions, starting from the defaults in the struct and
 * letting each option overwrite its field. Options that take a value go through a table from name
 * to setter, and the setter also checks the value; the two plain flags and help are handled before
 * the table. The first bad argument ends the parse with a message. The secret itself is not an
 * option: only its file is named here, and ReadSecretFile loads it.
 */
#include "server/server_options.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace backup {
namespace {

// Accepts the text only if all of it is one decimal number within low and high, both included.
// *out is left alone on failure.
bool ParseInt(const std::string& text, int low, int high, int* out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "80x" parses as 80 but leaves
  // end short of the text's end and is refused. Empty text and numbers too big for an int come
  // back as an error in ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  *out = value;
  return true;
}

using Setter = std::function<bool(ServerOptions&, const std::string&)>;

// Built once, on the first call. For the hash threads, the two delays and the iterations the
// lowest accepted value is above 0, which keeps 0 free to mean that the option was not given.
const std::map<std::string, Setter>& Setters() {
  static const std::map<std::string, Setter> setters = {
      {"--bind", [](ServerOptions& o, const std::string& v) { o.bind = v; return !v.empty(); }},
      {"--port", [](ServerOptions& o, const std::string& v) { return ParseInt(v, 0, 65535, &o.port); }},
      {"--db", [](ServerOptions& o, const std::string& v) { o.db = v; return !v.empty(); }},
      {"--secret-file", [](ServerOptions& o, const std::string& v) { o.secretFile = v; return !v.empty(); }},
      {"--post-file", [](ServerOptions& o, const std::string& v) { o.postFile = v; return !v.empty(); }},
      {"--console-token-file",
       [](ServerOptions& o, const std::string& v) { o.consoleTokenFile = v; return !v.empty(); }},
      {"--threads", [](ServerOptions& o, const std::string& v) { return ParseInt(v, 1, 256, &o.threads); }},
      {"--hash-threads", [](ServerOptions& o, const std::string& v) { return ParseInt(v, 1, 64, &o.hashThreads); }},
      {"--guess-delay-ms", [](ServerOptions& o, const std::string& v) { return ParseInt(v, 1, 600000, &o.guessDelayMs); }},
      {"--guess-delay-cap-ms", [](ServerOptions& o, const std::string& v) { return ParseInt(v, 1, 600000, &o.guessDelayCapMs); }},
      {"--pbkdf2-iterations",
       [](ServerOptions& o, const std::string& v) { return ParseInt(v, 1000, 100000000, &o.pbkdf2Iterations); }},
  };
  return setters;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string* error) {
  ServerOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    // Help does not end the parse: a later unknown option or bad value is still an error.
    if (args[i] == "--help" || args[i] == "-h") {
      options.help = true;
      continue;
    }
    // This flag takes no value, so it cannot go in the table, whose entries each consume the next
    // argument.
    if (args[i] == "--console-network") {
      options.consoleNetwork = true;
      continue;
    }
    auto setter = Setters().find(args[i]);
    if (setter == Setters().end()) {
      *error = "unknown option " + args[i];
      return std::nullopt;
    }
    // The bounds test must come first, as the setter reads the next argument. That argument is
    // taken as the value whatever it looks like: "--bind --port" binds to "--port".
    if (i + 1 >= args.size() || !setter->second(options, args[i + 1])) {
      *error = "bad or missing value for " + args[i];
      return std::nullopt;
    }
    // Steps over the value; the loop steps over the name. For "--port 0" at index 0, i becomes 1
    // here and 2 at the next round.
    ++i;
  }
  // Checked after the loop because options may come in any order. Asking for help lifts the
  // requirement.
  if (!options.help && options.secretFile.empty()) {
    *error = "--secret-file is required: the server has no built-in secret";
    return std::nullopt;
  }
  return options;
}

const char* ServerUsage() {
  return "idlemine-backup-server --secret-file FILE [options]\n"
         "  --secret-file FILE   the shared secret of the game's backup.secret setting\n"
         "  --bind ADDRESS       address to listen on (default 127.0.0.1)\n"
         "  --port N             port (default 8080; 0 takes a free one)\n"
         "  --db WHERE           SQLite file (default idlemine-backup.sqlite3) or\n"
         "                       postgresql://user@host:port/database\n"
         "  --post-file FILE     serve this file at /post.xml\n"
         "  --threads N          request worker threads (default 8)\n"
         "  --hash-threads N     password hashing threads (default: a quarter of the cores, 1 to 4)\n"
         "  --pbkdf2-iterations N  password hash cost for new saves (default 600000)\n"
         "  --guess-delay-ms N   after 3 failed password checks of a save, its next check\n"
         "                       waits this long, doubling after each further failure (1000)\n"
         "  --guess-delay-cap-ms N  the longest such wait (10000)\n"
         "  --console-token-file FILE  serve the operator console at /console; the file holds its\n"
         "                       token (16 characters or more). Off without it\n"
         "  --console-network    let the console answer other machines too (default: this one only)\n"
         "  --help\n";
}

std::optional<std::string> ReadSecretFile(const std::string& path, std::string* error) {
  // Binary mode keeps the bytes as they are in the file on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    *error = "cannot read the secret file " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only line ends are cut, and all of them at the end; spaces stay part of the secret, so "key
  // \r\n" gives "key ".
  std::string secret = text.str();
  while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
  // A file of nothing but line ends counts as empty too.
  if (secret.empty()) {
    *error = "the secret file " + path + " is empty";
    return std::nullopt;
  }
  return secret;
}

}  // namespace backup
