#include "platform/sqlite_store.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "platform/log.h"

// Reading a key under another kind than it was written with:
//  - an int asked of a float is truncated toward zero and saturated to the int range
//    (a NaN left by a tool gives the default);
//  - a float asked of an int is the int rounded to the nearest float;
//  - a number asked of a text, or a text asked of a number, gives the default. Texts are
//    never parsed: the 64-bit amounts the game keeps as text are read with GetString.
// A float NaN is not written (SQLite would store it as NULL): the write is logged and the
// old value kept, so a broken formula cannot poison the save.

namespace eng {
namespace {

constexpr const char* kGetSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kKeysSql = "SELECT key FROM prefs ORDER BY key";

enum class Kind { kInt, kFloat, kText, kOther };

Kind KindOf(sqlite3_stmt* row) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  if (text == nullptr) return Kind::kOther;
  if (std::strcmp(text, "int") == 0) return Kind::kInt;
  if (std::strcmp(text, "float") == 0) return Kind::kFloat;
  if (std::strcmp(text, "text") == 0) return Kind::kText;
  return Kind::kOther;
}

int SaturatedInt(double d) {
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(std::trunc(d));
}

int BindKey(sqlite3_stmt* stmt, const std::string& key) {
  return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Wrap(sqlite3* db, std::string* error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  if (!store->Prepare(error)) return nullptr;
  return store;
}

SqliteStore::~SqliteStore() {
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

bool SqliteStore::FindRow(const std::string& key) {
  BindKey(get_, key);
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) LogReadFailure(key, rc);
  sqlite3_reset(get_);
  return false;
}

void SqliteStore::LogReadFailure(const std::string& key, int rc) {
  Log("Cannot read the key " + key + " from the store: " + sqlite3_errstr(rc));
}

int SqliteStore::GetInt(const std::string& key, int def) {
  if (!FindRow(key)) return def;
  int result = def;
  Kind kind = KindOf(get_);
  if (kind == Kind::kInt) {
    result = SaturatedInt(static_cast<double>(sqlite3_column_int64(get_, 1)));
  } else if (kind == Kind::kFloat) {
    double d = sqlite3_column_double(get_, 1);
    if (!std::isnan(d)) result = SaturatedInt(d);
  }
  sqlite3_reset(get_);
  return result;
}

float SqliteStore::GetFloat(const std::string& key, float def) {
  if (!FindRow(key)) return def;
  float result = def;
  Kind kind = KindOf(get_);
  if (kind == Kind::kFloat) {
    result = static_cast<float>(sqlite3_column_double(get_, 1));
  } else if (kind == Kind::kInt) {
    result = static_cast<float>(sqlite3_column_int64(get_, 1));
  }
  sqlite3_reset(get_);
  return result;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& def) {
  if (!FindRow(key)) return def;
  std::string result = def;
  if (KindOf(get_) == Kind::kText) {
    // A text may hold NUL bytes: take its length, not its terminator.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 1));
    int size = sqlite3_column_bytes(get_, 1);
    result.assign(text ? text : "", static_cast<size_t>(size));
  }
  sqlite3_reset(get_);
  return result;
}

template <typename BindValue>
void SqliteStore::Upsert(const std::string& key, const char* kind, BindValue bindValue) {
  BindKey(upsert_, key);
  sqlite3_bind_text(upsert_, 2, kind, -1, SQLITE_STATIC);
  bindValue(upsert_);
  RunWrite(upsert_, key);
}

void SqliteStore::SetInt(const std::string& key, int value) {
  Upsert(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqliteStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    Log("Cannot save the key " + key + ": the value is not a number");
    return;
  }
  // A double holds every float exactly, so the float comes back bit for bit.
  Upsert(key, "float",
         [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  Upsert(key, "text", [&value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool SqliteStore::HasKey(const std::string& key) {
  if (!FindRow(key)) return false;
  sqlite3_reset(get_);
  return true;
}

void SqliteStore::DeleteKey(const std::string& key) {
  BindKey(delete_, key);
  RunWrite(delete_, key);
}

void SqliteStore::RunWrite(sqlite3_stmt* stmt, const std::string& key) {
  int rc = sqlite3_step(stmt);
  std::string failure = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
  sqlite3_reset(stmt);
  // Bound texts point into the caller's strings; drop them before those go away.
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) {
    ++writes_;
    return;
  }
  Log("Cannot save the key " + key + ": " + failure);
}

std::vector<std::string> SqliteStore::Keys() {
  std::vector<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(keys_, 0));
    keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(keys_, 0)));
  }
  if (rc != SQLITE_DONE) Log(std::string("Cannot list the store keys: ") + sqlite3_errstr(rc));
  sqlite3_reset(keys_);
  return keys;
}

}  // namespace eng
