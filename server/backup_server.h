#pragma once
// The reference backup server: the game's upload, id check, data folder and download
// check under "/usergamedata/", and optionally the post file. Answers are the exact
// texts the game's client compares against.
//
// Password hashing, the one costly step, runs on a small pool of its own with a bounded
// queue: request workers hand it the work and move on, and when the queue is full the
// request is refused at once ("Server busy.", 503) instead of waiting. Uploads that make a
// new save are limited per address, id checks per address, and failed password checks
// per save (password_gate.h).
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/delay_timer.h"
#include "server/console.h"
#include "server/http_front.h"
#include "server/password_gate.h"
#include "server/password_hasher.h"
#include "server/play_service.h"
#include "server/rate_limiter.h"
#include "server/request_hash.h"
#include "server/save_reservations.h"
#include "server/save_store.h"
#include "server/server_clock.h"
#include "server/worker_pool.h"

namespace backup {

struct BackupServerConfig {
  std::string secret;    // the shared secret of the `hash` parameter; never logged
  std::string postFile;  // file served at /post.xml; empty: none
  int pbkdf2Iterations = PasswordHasher::kDefaultIterations;
  int idChecksPerMinute = 10;  // per client address
  int uploadsPerMinute = 10;   // new saves per client address
  size_t threads = 8;          // request workers
  size_t hashThreads = DefaultHashThreads();
  size_t hashQueue = 0;        // hashes waiting beyond the running ones; 0: 4 per thread
  PasswordGateLimits passwordGate;
  FrontLimits front;  // connection bounds; workers and body size are set from the above
  size_t maxDocumentBytes = 64 * 1024;
  std::chrono::seconds downloadWindow{60};         // id check -> document fetch
  std::chrono::seconds restoreReportWindow{3600};  // document fetch -> download check
  std::shared_ptr<PlayService> play;  // the play services under "/games/"; null: not served
  std::shared_ptr<OperatorConsole> console;  // the operator console under "/console"; null: off

  // A quarter of the cores, 1 to 4: hashing never takes the whole machine.
  static size_t DefaultHashThreads();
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

  // Binds the listening socket; port 0 takes a free one. The bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); blocks.
  void Run();
  // Serves on a thread of its own (tests, benchmarks); returns once it accepts.
  void Start();
  // Safe from a signal handler: ends Run() soon.
  void RequestStop() { front_->RequestStop(); }
  // Ends serving and waits for the thread of Start().
  void Stop();
  // Connections open now.
  size_t connections() const { return front_->connections(); }

 private:
  RouteTable Routes();
  void Upload(const Request& req, Response& res);
  void IdCheck(const Request& req, Response& res);
  // Verifies on the hashing pool; a check that was held by the gate may wait for room in
  // the pool until retryUntil, any other is refused at once when the pool is full.
  void CheckPassword(std::string id, std::string address, std::string password, StoredSave save,
                     Finish finish, std::optional<std::chrono::steady_clock::time_point> retryUntil);
  void Document(const Request& req, Response& res);
  void DownloadCheck(const Request& req, Response& res);
  void PostFile(const Request& req, Response& res);
  void Play(const Request& req, Response& res);
  // Runs work on the hashing pool and answers with what it returns; a full queue is
  // answered at once. False when refused.
  bool Hashed(Finish finish, std::function<Response()> work);
  // The same without the refusal: false when the queue is full.
  bool TryHash(Finish finish, std::function<Response()> work);
  void ServerError(const Request& req, Response& res, std::exception_ptr ep);
  void LogRequest(const Request& req, const Response& res);

  BackupServerConfig config_;
  std::unique_ptr<SaveStore> store_;
  LogSink log_;
  ServerClock clock_;
  RequestHash hash_;
  PasswordHasher hasher_;
  RateLimiter idChecks_;
  RateLimiter uploads_;
  PasswordGate gate_;
  SaveReservations reservations_;
  WorkerPool hashPool_;
  DelayTimer timer_;  // after the pool: it goes first, handing held checks on
  std::unique_ptr<HttpFront> front_;  // taken down first of all (see the destructor)
  std::thread thread_;
  std::atomic<bool> ended_{false};
};

}  // namespace backup
