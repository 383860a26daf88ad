#pragma once
// The protocol suite runs against each storage backend. SQLite gets a fresh file per
// test; PostgreSQL a fresh table in one throwaway cluster started for the whole run,
// or the cases skip with the reason when the server binaries are not installed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/backup_server.h"
#include "server/testing/backup_client.h"
#include "server/testing/play_client.h"
#include "server/testing/throwaway_cluster.h"

namespace backup {

enum class Backend { kSqlite, kPostgres };

std::string BackendName(const testing::TestParamInfo<Backend>& info);

// Where a test's saves live: a SQLite file or the shared cluster with an empty table.
class BackendPlace {
 public:
  // Empty with *skip set when the backend cannot run here.
  std::string Prepare(Backend backend, std::string* skip);
  // Takes the saves table away under a running server, as a failing database would.
  void DropSaves();
  // A folder of this test's own for any other files.
  const std::string& folder() const { return folder_; }
  ~BackendPlace();

 private:
  std::string folder_;
  const ThrowawayCluster* cluster_ = nullptr;
};

class ServerTest : public testing::TestWithParam<Backend> {
 protected:
  static constexpr const char* kSecret = "k3y9";

  void SetUp() override;
  void TearDown() override;

  // A server on a free port over this test's database, on a clock the test moves.
  void StartServer(BackupServerConfig config = {});
  void StopServer();
  BackupClient Client(const std::string& source = "") const { return BackupClient(port_, kSecret, source); }
  PlayClient Player(const std::string& source = "") const { return PlayClient(port_, source); }
  void Advance(std::chrono::seconds by) { offset_ += by.count(); }
  std::vector<std::string> LogLines();

  std::string db_;
  int port_ = -1;
  PlayServiceConfig playConfig_;  // the play services' limits, before StartServer
  BackendPlace place_;

 private:
  std::unique_ptr<BackupServer> server_;
  std::atomic<long long> offset_{0};
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace backup
