// Uploads and id checks per second against each storage backend, at the default password
// hash cost and at a cheap one, each against a bare HTTP round trip to the same server
// measured in the same run ("x_round_trip": time of one operation / one round trip).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>

#include "server/backup_server.h"
#include "server/testing/backup_client.h"
#include "server/testing/throwaway_cluster.h"

namespace backup {
namespace {

constexpr const char* kSecret = "k3y9";
constexpr int kCheapIterations = 1000;
const std::string kDocument(4096, 'x');  // about the size of the game's document

enum Backend : int64_t { kSqlite = 0, kPostgres = 1 };

class Servers {
 public:
  static Servers& Get() {
    static Servers servers;
    return servers;
  }
  ~Servers() {
    running_.clear();  // servers before the cluster they use
    cluster_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // The port of a server over this backend hashing at this cost; -1 when unavailable.
  int Port(int64_t backend, int iterations) {
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(backend, iterations);
    if (!running_.count(key)) running_[key] = Launch(backend, iterations);
    return running_[key] ? ports_[key] : -1;
  }
  std::string why() const { return why_; }

 private:
  Servers() {
    char folder[] = "/tmp/idlemine-bench-XXXXXX";
    folder_ = mkdtemp(folder) ? folder : "/tmp";
    cluster_ = ThrowawayCluster::Start(true, &why_);
  }

  std::unique_ptr<BackupServer> Launch(int64_t backend, int iterations) {
    if (backend == kPostgres && !cluster_) return nullptr;
    std::string db = backend == kPostgres ? cluster_->uri()
                                          : folder_ + "/saves" + std::to_string(iterations) + ".sqlite3";
    BackupServerConfig config;
    config.secret = kSecret;
    config.pbkdf2Iterations = iterations;
    config.idChecksPerMinute = 1 << 30;
    config.threads = 8;
    auto server = std::make_unique<BackupServer>(config, OpenSaveStore(db), [](const std::string&) {});
    ports_[{backend, iterations}] = server->Bind("127.0.0.1", 0);
    server->Start();
    return server;
  }

  std::mutex mutex_;
  std::string folder_;
  std::string why_;
  std::unique_ptr<ThrowawayCluster> cluster_;
  std::map<std::pair<int64_t, int>, std::unique_ptr<BackupServer>> running_;
  std::map<std::pair<int64_t, int>, int> ports_;
};

// Seconds of one bare round trip (a request the server answers without storage or hashing).
double RoundTripSeconds() {
  static const double seconds = [] {
    BackupClient client(Servers::Get().Port(kSqlite, kCheapIterations), kSecret);
    constexpr int kTrips = 500;
    for (int i = 0; i < 20; ++i) client.Get("/post.xml");
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTrips; ++i) client.Get("/post.xml");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kTrips;
  }();
  return seconds;
}

std::string NextId() {
  static std::atomic<long long> next{0};
  return "bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
         "_" + std::to_string(next++);
}

void Report(benchmark::State& state, double seconds) {
  state.SetItemsProcessed(state.iterations());
  double perOp = seconds / static_cast<double>(state.iterations());
  state.counters["x_round_trip"] = perOp / RoundTripSeconds();
}

int PortOrSkip(benchmark::State& state) {
  int port = Servers::Get().Port(state.range(0), static_cast<int>(state.range(1)));
  if (port < 0) state.SkipWithError(("PostgreSQL skipped: " + Servers::Get().why()).c_str());
  return port;
}

void BM_RoundTrip(benchmark::State& state) {
  BackupClient client(Servers::Get().Port(kSqlite, kCheapIterations), kSecret);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(client.Get("/post.xml"));
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_Upload(benchmark::State& state) {
  int port = PortOrSkip(state);
  if (port < 0) return;
  BackupClient client(port, kSecret);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (client.Upload(NextId(), "pw", kDocument).body != "Uploaded!") {
      state.SkipWithError("upload refused");
      break;
    }
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_IdCheck(benchmark::State& state) {
  int port = PortOrSkip(state);
  if (port < 0) return;
  BackupClient client(port, kSecret);
  std::string id = NextId();
  client.Upload(id, "pw", kDocument);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (client.IdCheck(id, "pw").body != "download_ok") {
      state.SkipWithError("id check refused");
      break;
    }
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void Costs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"postgres", "pbkdf2"});
  for (int64_t backend : {kSqlite, kPostgres}) {
    for (int64_t cost : {int64_t{kCheapIterations}, int64_t{PasswordHasher::kDefaultIterations}}) {
      b->Args({backend, cost});
    }
  }
  b->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Upload)->Apply(Costs);
BENCHMARK(BM_IdCheck)->Apply(Costs);

}  // namespace
}  // namespace backup

BENCHMARK_MAIN();
