#pragma once
// The reference backup server: the game's upload, id check, data folder and download
// check under "/usergamedata/", and optionally the post file. Answers are the exact
// texts the game's client compares against.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/password_hasher.h"
#include "server/play_service.h"
#include "server/rate_limiter.h"
#include "server/request_hash.h"
#include "server/save_store.h"
#include "server/server_clock.h"
#include "server/ticket_book.h"

namespace backup {

struct BackupServerConfig {
  std::string secret;    // the shared secret of the `hash` parameter; never logged
  std::string postFile;  // file served at /post.xml; empty: none
  int pbkdf2Iterations = PasswordHasher::kDefaultIterations;
  int idChecksPerMinute = 10;  // per client address
  size_t threads = 8;
  size_t maxDocumentBytes = 64 * 1024;
  std::chrono::seconds downloadWindow{60};         // id check -> document fetch
  std::chrono::seconds restoreReportWindow{3600};  // document fetch -> download check
};

// Receives one finished line per request and a few lines about the server itself.
using LogSink = std::function<void(const std::string&)>;

class BackupServer {
 public:
  BackupServer(BackupServerConfig config, std::unique_ptr<SaveStore> store, LogSink log,
               ServerClock clock = SteadyNow);
  ~BackupServer();
  BackupServer(const BackupServer&) = delete;
  BackupServer& operator=(const BackupServer&) = delete;

  // Serves the play services under "/games/" beside the backup; call before Bind.
  void AttachPlay(std::unique_ptr<PlayService> play);

  // Binds the listening socket; port 0 takes a free one. The bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); blocks.
  void Run();
  // Serves on a thread of its own (tests, benchmarks); returns once it accepts.
  void Start();
  void Stop();

 private:
  void Routes();
  void Upload(const httplib::Request& req, httplib::Response& res);
  void IdCheck(const httplib::Request& req, httplib::Response& res);
  void Document(const httplib::Request& req, httplib::Response& res);
  void DownloadCheck(const httplib::Request& req, httplib::Response& res);
  void PostFile(const httplib::Request& req, httplib::Response& res);
  void Play(const httplib::Request& req, httplib::Response& res);
  void ServerError(const httplib::Request& req, httplib::Response& res, std::exception_ptr ep);
  void LogRequest(const httplib::Request& req, const httplib::Response& res);

  BackupServerConfig config_;
  std::unique_ptr<SaveStore> store_;
  std::unique_ptr<PlayService> play_;
  LogSink log_;
  ServerClock clock_;
  RequestHash hash_;
  PasswordHasher hasher_;
  RateLimiter idChecks_;
  TicketBook downloads_;
  TicketBook restores_;
  httplib::Server http_;
  std::thread thread_;
  std::atomic<bool> ended_{false};
};

}  // namespace backup
