#include "platform/sqlite_store.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/log.h"

// Reading a key under another kind than it was written with:
//  - an int asked of a float is truncated toward zero and saturated to the int range
//    (a NaN left by a tool gives the default);
//  - a float asked of an int is the int rounded to the nearest float;
//  - a number asked of a text, or a text asked of a number, gives the default. Texts are
//    never parsed: the 64-bit amounts the game keeps as text are read with GetString.
// A float NaN is not written (SQLite would store it as NULL): the write is logged and the
// old value kept, so a broken formula cannot poison the save.
//
// Writes of a group (BeginGroup to EndGroup) wait in the same pending map and go in one
// transaction at its end.
//
// A write the file refuses (another program holds a write transaction, the disk is full)
// is not dropped: it stays pending in memory, reads see it, and every later write tries
// to write all pending changes together in one transaction.

namespace eng {
namespace {

constexpr const char* kGetSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kKeysSql = "SELECT key FROM prefs ORDER BY key";

// The last chance to write pending changes, as the store closes, may wait a little longer.
constexpr int kClosingBusyTimeoutMs = 1000;

using Kind = SqliteStore::Kind;
using Value = SqliteStore::Value;

Kind KindOf(sqlite3_stmt* row) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  if (text == nullptr) return Kind::kOther;
  if (std::strcmp(text, "int") == 0) return Kind::kInt;
  if (std::strcmp(text, "float") == 0) return Kind::kFloat;
  if (std::strcmp(text, "text") == 0) return Kind::kText;
  return Kind::kOther;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kInt: return "int";
    case Kind::kFloat: return "float";
    default: return "text";
  }
}

int SaturatedInt(double d) {
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(std::trunc(d));
}

int BindKey(sqlite3_stmt* stmt, const std::string& key) {
  return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* stmt, const Value& v) {
  sqlite3_bind_text(stmt, 2, KindName(v.kind), -1, SQLITE_STATIC);
  if (v.kind == Kind::kInt) sqlite3_bind_int64(stmt, 3, v.i);
  else if (v.kind == Kind::kFloat) sqlite3_bind_double(stmt, 3, v.d);
  else sqlite3_bind_text(stmt, 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
}

std::string Changes(size_t n) {
  return std::to_string(n) + (n == 1 ? " change" : " changes");
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Wrap(sqlite3* db, std::string* error, bool onlyConnection) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, onlyConnection));
  // The schema's check of the kind builds a temporary table for every write, which a store
  // of its own, that writes only the three kinds (KindName), can do without.
  if (onlyConnection) sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
  if (!store->Prepare(error)) return nullptr;
  return store;
}

SqliteStore::~SqliteStore() {
  if (!pending_.empty()) {
    sqlite3_busy_timeout(db_, kClosingBusyTimeoutMs);
    if (!FlushPending()) {
      std::string keys;
      for (const auto& [key, value] : pending_) keys += (keys.empty() ? "" : ", ") + key;
      Log("Cannot save " + Changes(pending_.size()) + " before closing the store (" +
          sqlite3_errmsg(db_) + "); not saved: " + keys);
    }
  }
  for (sqlite3_stmt* stmt : {get_, upsert_, delete_, keys_}) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

bool SqliteStore::Prepare(std::string* error) {
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {kGetSql, &get_}, {kUpsertSql, &upsert_}, {kDeleteSql, &delete_}, {kKeysSql, &keys_}};
  for (const auto& [sql, stmt] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      if (error) *error = std::string("Cannot prepare the store: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void SqliteStore::Remember(const std::string& key, const std::optional<Value>& value) {
  if (remember_) known_[key] = value;
}

std::optional<Value> SqliteStore::Lookup(const std::string& key) {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (auto it = known_.find(key); it != known_.end()) return it->second;
  BindKey(get_, key);
  int rc = sqlite3_step(get_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE)
      Log("Cannot read the key " + key + " from the store: " + sqlite3_errstr(rc));
    else
      Remember(key, std::nullopt);
    sqlite3_reset(get_);
    return std::nullopt;
  }
  Value v;
  v.kind = KindOf(get_);
  if (v.kind == Kind::kInt) {
    v.i = sqlite3_column_int64(get_, 1);
  } else if (v.kind == Kind::kFloat) {
    v.d = sqlite3_column_double(get_, 1);
  } else if (v.kind == Kind::kText) {
    // A text may hold NUL bytes: take its length, not its terminator.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 1));
    v.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
  }
  sqlite3_reset(get_);
  Remember(key, v);
  return v;
}

int SqliteStore::GetInt(const std::string& key, int def) {
  auto v = Lookup(key);
  if (!v) return def;
  if (v->kind == Kind::kInt) return SaturatedInt(static_cast<double>(v->i));
  if (v->kind == Kind::kFloat && !std::isnan(v->d)) return SaturatedInt(v->d);
  return def;
}

float SqliteStore::GetFloat(const std::string& key, float def) {
  auto v = Lookup(key);
  if (!v) return def;
  if (v->kind == Kind::kFloat) return static_cast<float>(v->d);
  if (v->kind == Kind::kInt) return static_cast<float>(v->i);
  return def;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) {
  auto v = Lookup(key);
  return v && v->kind == Kind::kText ? v->text : def;
}

namespace {
const std::string kNoText;
}

void SqliteStore::SetInt(const std::string& key, int value) { WriteValue(key, Kind::kInt, value, 0, kNoText); }

void SqliteStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    Log("Cannot save the key " + key + ": the value is not a number");
    return;
  }
  // A double holds every float exactly, so the float comes back bit for bit.
  WriteValue(key, Kind::kFloat, 0, static_cast<double>(value), kNoText);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  WriteValue(key, Kind::kText, 0, 0, value);
}

// A write of a group (every frame's) goes straight into its pending node, which keeps the
// room of the text it held: no Value is built for it.
void SqliteStore::WriteValue(const std::string& key, Kind kind, long long i, double d, const std::string& text) {
  if (group_ || refused_) {
    PutPending(key, kind, i, d, text);
    if (!group_) FlushPending();
    return;
  }
  Write(key, Value{kind, i, d, kind == Kind::kText ? text : std::string()});
}

bool SqliteStore::HasKey(const std::string& key) {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
  return Lookup(key).has_value();
}

void SqliteStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

int SqliteStore::RunOne(const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* stmt = value ? upsert_ : delete_;
  BindKey(stmt, key);
  if (value) BindValue(stmt, *value);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  // Bound texts point into strings that may go away; drop them now.
  sqlite3_clear_bindings(stmt);
  return rc;
}

void SqliteStore::Write(const std::string& key, std::optional<Value> value) {
  if (group_ || refused_) {
    PendingFor(key) = std::move(value);
    if (!group_) FlushPending();
    return;
  }
  int rc = RunOne(key, value);
  if (rc == SQLITE_DONE) {
    ++writes_;
    Remember(key, value);
    return;
  }
  PendingFor(key) = std::move(value);
  KeepRefused("Cannot save the key " + key + ": " + sqlite3_errmsg(db_) +
              "; the change is kept and saved as soon as the store can be written");
}

void SqliteStore::KeepRefused(const std::string& what) {
  Log(what);
  refused_ = true;
  sqlite3_busy_timeout(db_, 0);
}

bool SqliteStore::CommitPending() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it)
    if (int step = RunOne(it->first, it->second); step != SQLITE_DONE) rc = step;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  writes_ += static_cast<long long>(pending_.size());
  for (const auto& [key, value] : pending_) Remember(key, value);
  ClearPending();
  refused_ = false;
  return true;
}

std::optional<Value>& SqliteStore::PendingFor(const std::string& key) {
  auto it = pending_.lower_bound(key);
  if (it != pending_.end() && it->first == key) return it->second;
  if (spareNodes_.empty()) return pending_.emplace_hint(it, key, std::nullopt)->second;
  auto node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.key() = key;
  return pending_.insert(it, std::move(node))->second;
}

void SqliteStore::PutPending(const std::string& key, Kind kind, long long i, double d, const std::string& text) {
  std::optional<Value>& slot = PendingFor(key);
  if (!slot) slot.emplace();
  slot->kind = kind;
  slot->i = i;
  slot->d = d;
  slot->text.assign(text);
}

void SqliteStore::ClearPending() {
  while (!pending_.empty()) spareNodes_.push_back(pending_.extract(pending_.begin()));
}

bool SqliteStore::FlushPending() {
  if (pending_.empty()) return true;
  const size_t n = pending_.size();
  const bool wasRefused = refused_;
  if (!CommitPending()) return false;
  if (!wasRefused) return true;
  Log("The store can be written again: " + Changes(n) + " saved");
  sqlite3_busy_timeout(db_, kStoreBusyTimeoutMs);
  return true;
}

void SqliteStore::EndGroup() {
  group_ = false;
  if (pending_.empty() || FlushPending() || refused_) return;
  KeepRefused("Cannot save " + Changes(pending_.size()) + " together: " + sqlite3_errmsg(db_) +
              "; they are kept and saved together as soon as the store can be written");
}

// The batch joins the pending changes (the pending map holds changes not yet in the file),
// and all of them go in one transaction. If the file refuses, they all stay pending
// together, read back as written, and reach the file together later.
void SqliteStore::WriteBatch(const std::vector<PrefWrite>& writes) {
  for (const PrefWrite& w : writes) {
    if (w.kind == PrefWrite::Kind::kInt) {
      PutPending(w.key, Kind::kInt, w.i, 0, kNoText);
    } else if (w.kind == PrefWrite::Kind::kFloat) {
      if (std::isnan(w.f)) {
        Log("Cannot save the key " + w.key + ": the value is not a number");
        continue;
      }
      PutPending(w.key, Kind::kFloat, 0, static_cast<double>(w.f), kNoText);
    } else {
      PutPending(w.key, Kind::kText, 0, 0, w.text);
    }
  }
  if (group_) return;  // the group's end writes them with the rest
  if (refused_) {
    FlushPending();
    return;
  }
  if (pending_.empty() || CommitPending()) return;
  KeepRefused("Cannot save " + Changes(pending_.size()) + " together: " + sqlite3_errmsg(db_) +
              "; they are kept and saved together as soon as the store can be written");
}

bool SqliteStore::RetryPendingWrites() { return FlushPending(); }

std::vector<std::string> SqliteStore::Keys() {
  std::vector<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(keys_, 0));
    keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
  }
  if (rc != SQLITE_DONE) Log(std::string("Cannot list the store keys: ") + sqlite3_errstr(rc));
  sqlite3_reset(keys_);
  if (pending_.empty()) return keys;
  std::set<std::string> merged(keys.begin(), keys.end());
  for (const auto& [key, value] : pending_) {
    if (value) merged.insert(key);
    else merged.erase(key);
  }
  return {merged.begin(), merged.end()};
}

}  // namespace eng
