// The server under the loads a hostile or careless crowd brings, each figure a ratio to the
// same request measured unloaded in the same run, just before the load starts:
//  - Beside a crowd: 1,000 connections that send nothing, or a head a byte at a time, from
//    one address or from many; "x_unloaded" is the median of a real request (a fresh
//    connection, GET /post.xml) over its unloaded median (goal: at most 2).
//  - Beside hashing: 64 clients sending id checks at the full password cost, each from
//    addresses of its own, the rate limits answering what they refuse; the same ratio for
//    a bare request (goal: at most 2).
//  - Kept alive: a request on a kept-alive connection over one on a fresh connection
//    ("x_fresh", goal: at most 1.5).
//  - Connect burst: 64 clients connecting at once, twenty times; the worst connection over
//    a lone one, and the listen queue's drops in the system's counters (goal: none).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "server/backup_server.h"
#include "server/testing/backup_client.h"
#include "server/testing/crowd.h"

namespace backup {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kSecret = "k3y9";

// One server of the default configuration over a fresh SQLite file; the post file gives
// the bare request something to serve.
class Server {
 public:
  explicit Server(int iterations = 1000) {
    char folder[] = "/tmp/idlemine-loadbench-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::exit(1);
    folder_ = folder;
    std::ofstream(folder_ + "/post.xml") << "<?xml version='1.0'?>\n<rows><Version Version='0.1.0' /></rows>";
    BackupServerConfig config;
    config.secret = kSecret;
    config.postFile = folder_ + "/post.xml";
    config.pbkdf2Iterations = iterations;
    server_ = std::make_unique<BackupServer>(config, OpenSaveStore(folder_ + "/saves.sqlite3"),
                                             [](const std::string&) {});
    port_ = server_->Bind("127.0.0.1", 0);
    server_->Start();
  }
  ~Server() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  int port() const { return port_; }
  size_t connections() const { return server_->connections(); }

 private:
  std::string folder_;
  std::unique_ptr<BackupServer> server_;
  int port_ = -1;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One bare request on a fresh connection, as the game makes them; its seconds.
double FreshRequest(int port) {
  BackupClient client(port, kSecret);
  auto start = Clock::now();
  Reply reply = client.Get("/post.xml");
  double took = Seconds(Clock::now() - start);
  return reply.status == 200 ? took : 1e9;
}

double UnloadedMedian(int port, int n = 200) {
  std::vector<double> times;
  for (int i = 0; i < n; ++i) times.push_back(FreshRequest(port));
  return Median(times);
}

// Args: connections, many addresses (0/1), trickling (0/1).
void BM_BesideACrowd(benchmark::State& state) {
  Server server;
  double unloaded = UnloadedMedian(server.port());
  CrowdShape shape;
  shape.connections = static_cast<int>(state.range(0));
  shape.manyAddresses = state.range(1) != 0;
  shape.trickle = state.range(2) != 0;
  Crowd crowd(server.port(), shape);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all accepted
  size_t held = server.connections();
  std::vector<double> times;
  for (auto _ : state) times.push_back(FreshRequest(server.port()));
  double median = Median(times);
  state.counters["x_unloaded"] = median / unloaded;
  state.counters["median_us"] = median * 1e6;
  state.counters["held"] = static_cast<double>(held);
  state.counters["worst_ms"] = *std::max_element(times.begin(), times.end()) * 1e3;
}

// Args: clients. Id checks at the default password cost against one save, each client
// moving to a new address of its own whenever the per-address limit refuses it.
void BM_BesideHashing(benchmark::State& state) {
  Server server(PasswordHasher::kDefaultIterations);
  BackupClient(server.port(), kSecret).Upload("target", "owner_pw", std::string(4096, 'x'));
  double unloaded = UnloadedMedian(server.port());
  std::atomic<bool> done{false};
  std::atomic<int> checked{0}, busy{0}, limited{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < state.range(0); ++c) {
    clients.emplace_back([&, c] {
      for (int round = 0; !done; ++round) {
        std::string from = "127.1." + std::to_string(c + 1) + "." + std::to_string(1 + round % 250);
        BackupClient client(server.port(), kSecret, from);
        while (!done) {
          Reply r = client.IdCheck("target", "guess");
          if (r.status == 429) {
            ++limited;
            break;
          }
          ++(r.status == 503 ? busy : checked);
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the queue full
  std::vector<double> times;
  for (auto _ : state) times.push_back(FreshRequest(server.port()));
  done = true;
  for (auto& t : clients) t.join();
  double median = Median(times);
  state.counters["x_unloaded"] = median / unloaded;
  state.counters["median_us"] = median * 1e6;
  state.counters["hashed"] = checked.load();
  state.counters["busy_503"] = busy.load();
  state.counters["limited_429"] = limited.load();
}

void BM_KeptAlive(benchmark::State& state) {
  Server server;
  std::vector<double> fresh, kept;
  BackupClient client(server.port(), kSecret);
  client.Get("/post.xml");
  for (auto _ : state) {
    fresh.push_back(FreshRequest(server.port()));
    auto start = Clock::now();
    client.Get("/post.xml");
    kept.push_back(Seconds(Clock::now() - start));
  }
  state.counters["x_fresh"] = Median(kept) / Median(fresh);
  state.counters["kept_us"] = Median(kept) * 1e6;
  state.counters["fresh_us"] = Median(fresh) * 1e6;
}

// The system's count of connections the listen queues dropped.
long long ListenDrops() {
  std::ifstream in("/proc/net/netstat");
  std::string names, values;
  while (std::getline(in, names) && std::getline(in, values)) {
    if (names.rfind("TcpExt:", 0) != 0) continue;
    std::istringstream n(names), v(values);
    std::string name, value;
    while (n >> name && v >> value) {
      if (name == "ListenDrops") return std::stoll(value);
    }
  }
  return -1;
}

void BM_ConnectBurst(benchmark::State& state) {
  Server server;
  const int clients = static_cast<int>(state.range(0));
  double lone = UnloadedMedian(server.port(), 50);
  long long dropsBefore = ListenDrops();
  double worst = 0;
  for (auto _ : state) {
    std::vector<double> times(clients);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        ++ready;
        while (ready < clients) std::this_thread::yield();
        times[c] = FreshRequest(server.port());
      });
    }
    for (auto& t : threads) t.join();
    worst = std::max(worst, *std::max_element(times.begin(), times.end()));
  }
  state.counters["worst_x_lone"] = worst / lone;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["listen_drops"] = static_cast<double>(ListenDrops() - dropsBefore);
}

}  // namespace
}  // namespace backup

int main(int argc, char** argv) {
  using namespace backup;
  // A thousand connections need as many descriptors, the server's side too when in-process.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  auto* crowd = benchmark::RegisterBenchmark("BesideACrowd", BM_BesideACrowd);
  crowd->ArgNames({"conns", "many_addr", "trickle"});
  for (int many : {0, 1}) {
    for (int trickle : {0, 1}) crowd->Args({1000, many, trickle});
  }
  crowd->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BesideHashing", BM_BesideHashing)
      ->Arg(64)->ArgName("clients")->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("KeptAlive", BM_KeptAlive)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ConnectBurst", BM_ConnectBurst)
      ->Arg(64)->ArgName("clients")->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
