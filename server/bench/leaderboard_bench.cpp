// The boards at scale: 1,000,000 players seeded straight into the database (no sign-in
// hashing), then, on each backend, the answer of the top 20 with the player's own rank and
// neighbours, and a score submission that raises the player's best (a committed write), each
// against a bare request of the same server on the same connection (POST /games/ping with the
// same form). Samples of the three are interleaved so that they see the same machine load;
// the counters are ratios of medians: board_x_bare (goal at most 5), submit_x_bare (at most 10).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "server/backup_server.h"
#include "server/testing/play_client.h"
#include "server/testing/throwaway_cluster.h"

namespace backup {
namespace {

constexpr int kPlayers = 1'000'000;
constexpr const char* kBoard = "leaderboard_highest_level";
// Scores spread over the board with many ties; the seq keeps the seeding order.
std::string SeedSelect(const char* i) {
  return std::string("SELECT 'leaderboard_highest_level', 'player_' || i, 1 + (") + i + " * 7919) % 1000003, i FROM ";
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Seconds(const std::function<void()>& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SeedSqlite(const std::string& path) {
  OpenPlayStore(path);  // the schema
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const std::string sql = std::string("INSERT INTO scores(board, player, score, seq) ") + SeedSelect("i") +
                          "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kPlayers) + ") SELECT i FROM n)";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void SeedPostgres(const ThrowawayCluster& cluster) {
  cluster.Execute("DROP TABLE IF EXISTS players, sessions, scores, slots");
  OpenPlayStore(cluster.uri());
  cluster.Execute(std::string("INSERT INTO scores(board, player, score, seq) ") + SeedSelect("i::bigint") +
                  "generate_series(1, " + std::to_string(kPlayers) + ") AS i");
}

void BM_Board(benchmark::State& state, bool postgres) {
  std::string why;
  std::unique_ptr<ThrowawayCluster> cluster;
  char folder[] = "/tmp/idlemine-boardbench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return state.SkipWithError("no temporary folder");
  std::string db = std::string(folder) + "/play.sqlite3";
  if (postgres) {
    cluster = ThrowawayCluster::Start(true, &why);
    if (!cluster) return state.SkipWithError(("PostgreSQL skipped: " + why).c_str());
    db = cluster->uri();
    SeedPostgres(*cluster);
  } else {
    SeedSqlite(db);
  }
  {
    PlayServiceConfig play;
    play.pbkdf2Iterations = 1000;
    play.scoresPerMinute = 1 << 30;
    BackupServerConfig config;
    config.secret = "k3y9";
    const double loading = Seconds([&] {
      config.play = std::make_shared<PlayService>(play, OpenPlayStore(db), [](const std::string&) {});
    });
    BackupServer server(config, OpenSaveStore(db), [](const std::string&) {});
    const int port = server.Bind("127.0.0.1", 0);
    server.Start();
    PlayClient client(port);
    client.SignIn("bench_me", "pw");
    long long score = 500'000;  // about the middle of the board
    client.Score(kBoard, score);
    if (client.Board(kBoard).get("players") != std::to_string(kPlayers + 1)) {
      state.SkipWithError("the board was not seeded");
    }
    std::vector<double> bare, board, submit;
    const std::map<std::string, std::string> ping = {{"token", client.token}};
    for (auto _ : state) {
      bare.push_back(Seconds([&] { client.Call("ping", ping); }));
      board.push_back(Seconds([&] { benchmark::DoNotOptimize(client.Board(kBoard)); }));
      submit.push_back(Seconds([&] { client.Score(kBoard, ++score); }));
    }
    const PlayReply last = client.Board(kBoard);
    state.counters["bare_us"] = Median(bare) * 1e6;
    state.counters["board_x_bare"] = Median(board) / Median(bare);
    state.counters["submit_x_bare"] = Median(submit) / Median(bare);
    state.counters["own_rank"] = static_cast<double>(std::stoll(last.get("rank")));
    state.counters["load_s"] = loading;
    server.Stop();
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace backup

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Board1M/sqlite", backup::BM_Board, false)->Iterations(2000)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Board1M/postgres", backup::BM_Board, true)->Iterations(2000)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
