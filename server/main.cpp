// idlemine-backup-server: the reference server for the game's web backup.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>

#include "server/backup_server.h"
#include "server/server_options.h"

namespace {

// Null except while Serve has a bound server, so a signal outside that span does nothing in the
// handler.
backup::BackupServer* g_server = nullptr;

void StopOnSignal(int) {
  if (g_server) g_server->RequestStop();
}

// One line on stderr, prefixed with the UTC time; lines from worker threads never mix.
void LogLine(const std::string& line) {
  // Shared by all callers; only the output needs it, as gmtime_r fills a local buffer.
  static std::mutex mutex;
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::lock_guard lock(mutex);
  std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
  std::fflush(stderr);
}

// Idle connections cost a descriptor each: take as many as the system allows, and keep a
// few for the database and the files.
size_t ConnectionRoom() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1000;
  if (files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    // Read again because setrlimit may have failed; the limit really in force counts.
    getrlimit(RLIMIT_NOFILE, &files);
  }
  // Sets 64 descriptors aside and keeps the result between 64 and 10000: a limit of 1024 gives
  // 960, an unlimited one 10000.
  return static_cast<size_t>(std::clamp<rlim_t>(files.rlim_cur, 128, 10064) - 64);
}

// Returns 2 when a store, the console token or the listening socket fails, and 0 after a normal
// stop.
int Serve(const backup::ServerOptions& options, const std::string& secret) {
  backup::BackupServerConfig config;
  config.secret = secret;
  config.postFile = options.postFile;
  config.threads = static_cast<size_t>(options.threads);
  // For the options tested here, zero or less keeps the configuration's default.
  if (options.hashThreads > 0) config.hashThreads = static_cast<size_t>(options.hashThreads);
  if (options.guessDelayMs > 0) config.passwordGate.firstDelay = std::chrono::milliseconds(options.guessDelayMs);
  if (options.guessDelayCapMs > 0) config.passwordGate.maxDelay = std::chrono::milliseconds(options.guessDelayCapMs);
  config.front.maxConnections = ConnectionRoom();
  if (options.pbkdf2Iterations > 0) config.pbkdf2Iterations = options.pbkdf2Iterations;
  std::unique_ptr<backup::SaveStore> store;
  std::unique_ptr<backup::PlayService> play;
  try {
    store = backup::OpenSaveStore(options.db);
    backup::PlayServiceConfig playConfig;
    // Copied from config, so the option must have been applied above for both services to use the
    // same count.
    playConfig.pbkdf2Iterations = config.pbkdf2Iterations;
    play = std::make_unique<backup::PlayService>(playConfig, backup::OpenPlayStore(options.db), LogLine);
  } catch (const backup::StoreError& e) {
    LogLine(e.what());
    return 2;
  }
  config.play = std::move(play);
  if (!options.consoleTokenFile.empty()) {
    std::string error;
    auto token = backup::ReadSecretFile(options.consoleTokenFile, &error);
    // A missing token logs the reader's error, a short one its own message; 16 characters are
    // enough.
    if (!token || token->size() < 16) {
      LogLine(token ? "the console token in " + options.consoleTokenFile + " is shorter than 16 characters" : error);
      return 2;
    }
    config.console = std::make_shared<backup::OperatorConsole>(
        backup::ConsoleConfig{*token, options.postFile, options.consoleNetwork}, LogLine);
    LogLine(std::string("operator console at /console") + (options.consoleNetwork ? ", open to the network" : ", this machine only"));
  }
  backup::BackupServer server(config, std::move(store), LogLine);
  int port = server.Bind(options.bind, options.port);
  if (port < 0) {
    LogLine("cannot listen on " + options.bind + ":" + std::to_string(options.port));
    return 2;
  }
  // Set before the handlers are installed, so that the first signal caught finds the server.
  g_server = &server;
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);
  LogLine("listening on " + options.bind + ":" + std::to_string(port));
  server.Run();
  // Cleared before server, a local, is destroyed on return; a late signal then finds null rather
  // than a dangling pointer.
  g_server = nullptr;
  LogLine("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = backup::ParseServerOptions({argv + 1, argv + argc}, &error);
  if (!options) {
    std::cerr << "idlemine-backup-server: " << error << "\n" << backup::ServerUsage();
    return 2;
  }
  // Checked before the secret is read, so the help text needs no secret file.
  if (options->help) {
    std::cout << backup::ServerUsage();
    return 0;
  }
  auto secret = backup::ReadSecretFile(options->secretFile, &error);
  if (!secret) {
    std::cerr << "idlemine-backup-server: " << error << "\n";
    return 2;
  }
  return Serve(*options, *secret);
}
