// Uploads and id checks per second against each storage backend, at the default password
// hash cost and at a cheap one. "x_round_trip" is the time of one operation over the time
// of a bare HTTP round trip (a request answered without storage or hashing) on the same
// connection, measured right after it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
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
    if (mkdtemp(folder) == nullptr) {
      std::cerr << "server_bench: cannot make a temporary folder\n";
      std::exit(1);
    }
    folder_ = folder;
    cluster_ = ThrowawayCluster::Start(true, &why_);
  }

  std::unique_ptr<BackupServer> Launch(int64_t backend, int iterations) {
    if (backend == kPostgres && !cluster_) return nullptr;
    std::string db = backend == kPostgres ? cluster_->uri()
                                          : folder_ + "/saves" + std::to_string(iterations) + ".sqlite3";
    BackupServerConfig config;
    config.secret = kSecret;
    config.pbkdf2Iterations = iterations;
    config.idChecksPerMinute = 1 << 30;  // throughput, not the limits, is measured here
    config.uploadsPerMinute = 1 << 30;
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

// Seconds of one bare round trip on this client's connection, right after the timed
// loop, so the ratio sees the same machine load as the operations it is set against.
double RoundTripSeconds(BackupClient& client) {
  constexpr int kTrips = 300;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTrips; ++i) client.Get("/post.xml");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kTrips;
}

std::string NextId() {
  static std::atomic<long long> next{0};
  return "bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
         "_" + std::to_string(next++);
}

void Report(benchmark::State& state, double seconds, BackupClient& client) {
  state.SetItemsProcessed(state.iterations());
  double perOp = seconds / static_cast<double>(state.iterations());
  state.counters["x_round_trip"] =
      benchmark::Counter(perOp / RoundTripSeconds(client), benchmark::Counter::kAvgThreads);
}

int PortOrSkip(benchmark::State& state, int64_t backend, int cost) {
  int port = Servers::Get().Port(backend, cost);
  if (port < 0) state.SkipWithError(("PostgreSQL skipped: " + Servers::Get().why()).c_str());
  return port;
}

void BM_RoundTrip(benchmark::State& state) {
  BackupClient client(Servers::Get().Port(kSqlite, kCheapIterations), kSecret);
  for (auto _ : state) benchmark::DoNotOptimize(client.Get("/post.xml"));
  state.SetItemsProcessed(state.iterations());
}

void BM_Upload(benchmark::State& state, int64_t backend, int cost) {
  int port = PortOrSkip(state, backend, cost);
  if (port < 0) return;
  BackupClient client(port, kSecret);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (client.Upload(NextId(), "pw", kDocument).body != "Uploaded!") {
      state.SkipWithError("upload refused");
      break;
    }
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
         client);
}

void BM_IdCheck(benchmark::State& state, int64_t backend, int cost) {
  int port = PortOrSkip(state, backend, cost);
  if (port < 0) return;
  BackupClient client(port, kSecret);
  std::string id = NextId();
  client.Upload(id, "pw", kDocument);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // After the first, the save is reserved for this address: the same hash, another answer.
    std::string body = client.IdCheck(id, "pw").body;
    if (body != "download_ok" && body != "It is already used data.") {
      state.SkipWithError("id check refused");
      break;
    }
  }
  Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
         client);
}

// Names such as "Upload/postgres/pbkdf2:600000".
void Register(const char* what, void (*run)(benchmark::State&, int64_t, int)) {
  for (int64_t backend : {kSqlite, kPostgres}) {
    for (int64_t cost : {int64_t{kCheapIterations}, int64_t{PasswordHasher::kDefaultIterations}}) {
      std::string name = std::string(what) + (backend == kSqlite ? "/sqlite" : "/postgres") +
                         "/pbkdf2:" + std::to_string(cost);
      auto bound = [run, backend, cost](benchmark::State& state) {
        run(state, backend, static_cast<int>(cost));
      };
      auto* b = benchmark::RegisterBenchmark(name.c_str(), bound);
      b->UseRealTime()->Unit(benchmark::kMillisecond)->Threads(1);
      // Eight clients at once: the hashing pool (a quarter of the cores) takes them in turn.
      if (cost == PasswordHasher::kDefaultIterations) b->Threads(8);
    }
  }
}

}  // namespace
}  // namespace backup

int main(int argc, char** argv) {
  using namespace backup;
  benchmark::RegisterBenchmark("RoundTrip", BM_RoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
  Register("Upload", BM_Upload);
  Register("IdCheck", BM_IdCheck);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
