// The preference store against a bare SQLite upsert/select on the same schema and settings
// (WAL, synchronous=NORMAL), measured in the same loop, alternating which goes first.
// Counters: store_us and bare_us per operation, ratio = store / bare (goal: at most 1.2).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/pref_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// There is no IF NOT EXISTS, so this works only on a new file, which TempDir provides.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','text')), value NOT NULL)";
// A first write of a key inserts its row and later writes replace kind and value together, so a
// key can change kind without leaving a second row.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr int kKeyCount = 64;  // about the number of keys the game rewrites

// Owns a fresh directory for one benchmark call. Whatever keeps files open in it has to be
// destroyed first, because the destructor deletes the whole tree.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "idlemine_bench_XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the path is kept only after it succeeds.
    // An empty path_ tells the destructor to delete nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    if (!path_.empty()) fs::remove_all(path_);
  }
  std::string File(const char* name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

// The baseline: what a hand-written upsert on the same table costs.
class BareTable {
 public:
  // The order matters: the statements are compiled against the prefs table, so it must exist
  // before they are prepared. Results are not checked one by one; a prepare that fails leaves its
  // pointer null, and Ready looks at that.
  explicit BareTable(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_busy_timeout(db_, 200);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
  }
  // Statements go before the connection, since sqlite3_close refuses to close while any are
  // unfinalized. Finalizing a null one does nothing.
  ~BareTable() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  bool Ready() const { return upsert_ && select_; }
  void SetText(const std::string& key, const std::string& value) {
    Bind(key, "text");
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy. They need to live only
    // until Step returns, which the reference parameters ensure.
    sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    Step(upsert_);
  }
  void SetInt(const std::string& key, int value) {
    Bind(key, "int");
    sqlite3_bind_int(upsert_, 3, value);
    Step(upsert_);
  }
  std::string GetText(const std::string& key) {
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string out;
    // Column 1 is the value, column 0 the kind. The bytes are copied out before the reset, which
    // ends the read and invalidates the column pointer. A missing key gives an empty string.
    if (sqlite3_step(select_) == SQLITE_ROW)
      out.assign(static_cast<const char*>(sqlite3_column_blob(select_, 1)),
                 static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
    sqlite3_reset(select_);
    return out;
  }
  int GetInt(const std::string& key) {
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int out = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 1) : 0;
    sqlite3_reset(select_);
    return out;
  }
  long long failures() const { return failures_; }

 private:
  void Bind(const std::string& key, const char* kind) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, kind, -1, SQLITE_STATIC);
  }
  void Step(sqlite3_stmt* stmt) {
    // An upsert returns no rows, so SQLITE_DONE is the only success. The reset follows a failure
    // too, because a statement that is still active rejects new bindings.
    if (sqlite3_step(stmt) != SQLITE_DONE) ++failures_;
    sqlite3_reset(stmt);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  long long failures_ = 0;
};

// Gives BuildingLv0 to BuildingLv63, the same list on each call, so Fill and the read benchmarks
// agree on the keys.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeyCount; ++i) keys.push_back("BuildingLv" + std::to_string(i));
  return keys;
}

// One operation on each side.
struct Pair {
  // Both sides go through std::function with the same arguments, so the cost of the indirect call
  // falls on each alike.
  std::function<void(const std::string& key, int i)> store;
  std::function<void(const std::string& key, int i)> bare;
};

// Runs both sides once per iteration, alternating the order, and reports the ratio.
void RunPair(benchmark::State& state, const Pair& pair,
             const std::vector<std::string>& keys = Keys()) {
  double storeNs = 0, bareNs = 0;
  int i = 0;
  for (auto _ : state) {
    // The keys repeat in a cycle: with 64 of them, iteration 64 is back at the first. In a write
    // benchmark the first 64 iterations therefore insert and the later ones update.
    const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
    // Even iterations run bare first, odd ones the store. At i = 0 the span t0 to t1 is added to
    // bareNs and t1 to t2 to storeNs; at i = 1 it is the reverse. Neither side keeps the benefit
    // of going second.
    bool storeFirst = (i & 1) != 0;
    auto t0 = Clock::now();
    storeFirst ? pair.store(key, i) : pair.bare(key, i);
    auto t1 = Clock::now();
    storeFirst ? pair.bare(key, i) : pair.store(key, i);
    auto t2 = Clock::now();
    double first = std::chrono::duration<double, std::nano>(t1 - t0).count();
    double second = std::chrono::duration<double, std::nano>(t2 - t1).count();
    storeNs += storeFirst ? first : second;
    bareNs += storeFirst ? second : first;
    ++i;
  }
  using benchmark::Counter;
  // The library divides these totals by the iteration count: 5,000,000 ns over 1,000 iterations
  // becomes 5,000 us, reported as 5. The ratio is taken from the totals and needs no such
  // division.
  state.counters["store_us"] = Counter(storeNs / 1e3, Counter::kAvgIterations);
  state.counters["bare_us"] = Counter(bareNs / 1e3, Counter::kAvgIterations);
  state.counters["ratio"] = bareNs > 0 ? storeNs / bareNs : 0;
}

// Both databases in one temporary directory. Member order matters: dir is built first because
// bare's path comes from it, and destroyed last, after both databases are closed.
struct Sides {
  TempDir dir;
  BareTable bare{dir.File("bare.sqlite3")};
  std::unique_ptr<eng::PrefStore> store;
  std::string error;
  Sides() {
    eng::SetLogToStderr(false);
    store = eng::OpenSqliteStore(dir.File("store.sqlite3"), &error);
  }
  // On false the benchmark is already marked as skipped and the caller must return at once, since
  // store may be null. The error text comes from the store's side only.
  bool Ready(benchmark::State& state) {
    if (store && bare.Ready()) return true;
    state.SkipWithError(("cannot open the stores: " + error).c_str());
    return false;
  }
  // Both sides must have done every write, or the times compare different work.
  void Check(benchmark::State& state, long long expectedWrites) {
    // Each iteration writes once per side, so the store's count must equal the iterations. This
    // suits only the write benchmarks; Fill would add its own writes to the count.
    if (store->WriteCount() != expectedWrites || bare.failures() != 0)
      state.SkipWithError("some writes failed");
  }
};

void BM_WriteText(benchmark::State& state) {
  Sides s;
  if (!s.Ready(state)) return;
  // The same text is written each time, and each call must still count as a write for Check to
  // pass.
  const std::string value = "123456789012345";  // a purse amount, as the game writes it
  RunPair(state, {[&](const std::string& k, int) { s.store->SetString(k, value); },
                  [&](const std::string& k, int) { s.bare.SetText(k, value); }});
  s.Check(state, static_cast<long long>(state.iterations()));
}

void BM_WriteInt(benchmark::State& state) {
  Sides s;
  if (!s.Ready(state)) return;
  // Writing i changes the value on every visit: BuildingLv0 gets 0, then 64, then 128.
  RunPair(state, {[&](const std::string& k, int i) { s.store->SetInt(k, i); },
                  [&](const std::string& k, int i) { s.bare.SetInt(k, i); }});
  s.Check(state, static_cast<long long>(state.iterations()));
}

// Gives both sides the same 128 rows before timing starts. The suffix keeps the kinds apart:
// BuildingLv5t holds text and BuildingLv5 an int, so neither overwrites the other.
void Fill(Sides& s) {
  for (const std::string& key : Keys()) {
    s.store->SetString(key + "t", "123456789012345");
    s.bare.SetText(key + "t", "123456789012345");
    s.store->SetInt(key, 77);
    s.bare.SetInt(key, 77);
  }
}

void BM_ReadText(benchmark::State& state) {
  Sides s;
  if (!s.Ready(state)) return;
  Fill(s);
  std::vector<std::string> textKeys;
  for (const std::string& key : Keys()) textKeys.push_back(key + "t");
  size_t bytes = 0;
  // The text keys are passed explicitly, because RunPair's default list names the int rows.
  RunPair(state,
          {[&](const std::string& k, int) { bytes += s.store->GetString(k).size(); },
           [&](const std::string& k, int) { bytes += s.bare.GetText(k).size(); }},
          textKeys);
  benchmark::DoNotOptimize(bytes);
}

void BM_ReadInt(benchmark::State& state) {
  Sides s;
  if (!s.Ready(state)) return;
  Fill(s);
  long long sum = 0;
  RunPair(state, {[&](const std::string& k, int) { sum += s.store->GetInt(k); },
                  [&](const std::string& k, int) { sum += s.bare.GetInt(k); }});
  // Using the sum keeps the compiler from dropping the reads. Each iteration adds 154 when both
  // sides find their 77.
  benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_WriteText);
BENCHMARK(BM_WriteInt);
BENCHMARK(BM_ReadText);
BENCHMARK(BM_ReadInt);

}  // namespace
