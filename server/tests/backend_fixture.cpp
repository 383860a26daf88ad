/*
 * Gives each test an empty database and a running server over it. Prepare makes a folder for the
 * test and returns a database address, either a SQLite path in that folder or the shared cluster's
 * URI once its tables are dropped; an empty address makes SetUp skip the test. StartServer opens
 * the save store and the play store on that address and gives both services the same log and the
 * same clock, which Advance moves.
 */
#include "server/tests/backend_fixture.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

namespace backup {
namespace {

// The cluster outlives every test and goes when the test program ends.
class ClusterEnvironment : public testing::Environment {
 public:
  // The cluster starts on the first request, so a run of SQLite cases alone never starts one. A
  // failed start is not tried again: later callers get null and the same reason.
  static const ThrowawayCluster* Get(std::string* whyNot) {
    static std::once_flag once;
    std::call_once(once, [] { cluster_ = ThrowawayCluster::Start(false, &whyNot_); });
    *whyNot = whyNot_;
    return cluster_.get();
  }
  // Stops the server and removes its folder while the program is still running, ahead of the
  // static destructors.
  void TearDown() override { cluster_.reset(); }

 private:
  static inline std::unique_ptr<ThrowawayCluster> cluster_;
  static inline std::string whyNot_;
};

// googletest takes ownership of the object. Registering it during static initialisation puts it in
// place before the tests run.
[[maybe_unused]] testing::Environment* const kClusterEnvironment =
    testing::AddGlobalTestEnvironment(new ClusterEnvironment);

}  // namespace

std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}

std::string BackendPlace::Prepare(Backend backend, std::string* skip) {
  char folder[] = "/tmp/idlemine-srv-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    *skip = "cannot make a temporary folder";
    return "";
  }
  folder_ = folder;
  if (backend == Backend::kSqlite) return folder_ + "/saves.sqlite3";
  cluster_ = ClusterEnvironment::Get(skip);
  if (cluster_ == nullptr) return "";
  // The cluster is shared, so the tables of the test before must go; IF EXISTS covers the first
  // test, which finds none.
  cluster_->Execute("DROP TABLE IF EXISTS saves, players, sessions, scores, slots");
  return cluster_->uri();
}

void BackendPlace::DropSaves() {
  if (cluster_) return cluster_->Execute("DROP TABLE saves");
  sqlite3* db = nullptr;
  // A second connection to the file the server has open, so the table vanishes without the server
  // taking part.
  sqlite3_open((folder_ + "/saves.sqlite3").c_str(), &db);
  sqlite3_exec(db, "DROP TABLE saves", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

BackendPlace::~BackendPlace() {
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

void ServerTest::SetUp() {
  std::string skip;
  db_ = place_.Prepare(GetParam(), &skip);
  if (db_.empty()) GTEST_SKIP() << "PostgreSQL cases skipped: " << skip;
}

// Runs before place_ is destroyed, so the server is gone before its folder is deleted. After a
// skip there is no server, which StopServer allows for.
void ServerTest::TearDown() { StopServer(); }

void ServerTest::StartServer(BackupServerConfig config) {
  if (config.secret.empty()) config.secret = kSecret;
  // The cost is the benchmark's business; the waits of the password gate are short here.
  if (config.pbkdf2Iterations == PasswordHasher::kDefaultIterations) config.pbkdf2Iterations = 1000;
  // The maximum alone decides: a test that changes only firstDelay gets both values replaced.
  if (config.passwordGate.maxDelay == PasswordGateLimits{}.maxDelay) {
    config.passwordGate.firstDelay = std::chrono::milliseconds(20);
    config.passwordGate.maxDelay = std::chrono::milliseconds(40);
  }
  auto start = std::chrono::steady_clock::now();
  // Time stands still for whoever reads this clock until a test calls Advance, so windows can be
  // tested to the second without waiting.
  auto clock = [this, start] { return start + std::chrono::seconds(offset_.load()); };
  auto log = [this](const std::string& line) {
    std::lock_guard lock(logMutex_);
    log_.push_back(line);
  };
  PlayServiceConfig play = playConfig_;
  play.pbkdf2Iterations = config.pbkdf2Iterations;
  // The last argument counts seconds from a fixed start with the same offset, so both clocks move
  // together.
  config.play = std::make_shared<PlayService>(play, OpenPlayStore(db_), log, clock,
                                              [this] { return int64_t{1'798'000'000} + offset_.load(); });
  server_ = std::make_unique<BackupServer>(config, OpenSaveStore(db_), log, clock);
  // Port 0 lets the system choose; Client and Player connect to the port returned.
  port_ = server_->Bind("127.0.0.1", 0);
  ASSERT_GT(port_, 0);
  server_->Start();
}

void ServerTest::StopServer() {
  // Dropping the server afterwards makes a second call do nothing, which tests that stop it
  // themselves rely on when TearDown follows.
  if (server_) server_->Stop();
  server_.reset();
}

std::vector<std::string> ServerTest::LogLines() {
  std::lock_guard lock(logMutex_);
  return log_;
}

}  // namespace backup
