#pragma once
// The reference backup server in this process on a free port, over a SQLite file of its own
// (or the database named), with a cheap password hash so that tests need not wait for it,
// on a clock the test can move on (Advance) to pass the server's windows, and with the play
// services.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "server/backup_server.h"

namespace imtest {

class ReferenceServer {
 public:
  explicit ReferenceServer(const std::string& secret = "k3y9", const std::string& db = "") {
    path_ = std::filesystem::temp_directory_path() /
            ("idlemine-webtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".sqlite3");
    const std::string place = db.empty() ? path_.string() : db;
    backup::BackupServerConfig config;
    config.secret = secret;
    config.pbkdf2Iterations = 1000;
    auto clock = [this] { return std::chrono::steady_clock::now() + std::chrono::seconds(offset_.load()); };
    backup::PlayServiceConfig play;
    play.pbkdf2Iterations = 1000;
    play.signInsPerMinute = 1000;  // tests sign many players in from one address
    config.play =
        std::make_shared<backup::PlayService>(play, backup::OpenPlayStore(place), [](const std::string&) {}, clock);
    server_ = std::make_unique<backup::BackupServer>(config, backup::OpenSaveStore(place), [](const std::string&) {},
                                                     clock);
    port_ = server_->Bind("127.0.0.1", 0);
    server_->Start();
  }
  ~ReferenceServer() {
    server_.reset();
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + end);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  void Advance(std::chrono::seconds by) { offset_ += by.count(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
  std::atomic<long long> offset_{0};
  std::unique_ptr<backup::BackupServer> server_;
  int port_ = -1;
};

}  // namespace imtest
