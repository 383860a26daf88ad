/*
 * Keeps saves in one SQLite table, one row per save id. The three frequent operations use
 * statements prepared once in the constructor and reused, each call holding mutex_ from binding to
 * reset, since a statement can serve one caller at a time. Overview and Remove prepare their own
 * statement and finalise it before they return. Whatever goes wrong ends in Fail, which also
 * cleans up when the constructor has not finished.
 */
#include "server/sqlite_save_store.h"

namespace backup {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS saves("
    "save_id TEXT PRIMARY KEY NOT NULL, "
    "salt BLOB NOT NULL, "
    "password_hash BLOB NOT NULL, "
    "iterations INTEGER NOT NULL, "
    "document BLOB NOT NULL, "
    "used INTEGER NOT NULL DEFAULT 0, "
    "created_at INTEGER NOT NULL DEFAULT (unixepoch()))";
// The used flag is not among the columns, so a new save starts at the table's default of 0
// whatever StoredSave::used says.
constexpr const char* kInsertSql =
    "INSERT INTO saves(save_id, salt, password_hash, iterations, document) "
    "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(save_id) DO NOTHING";
constexpr const char* kFindSql =
    "SELECT salt, password_hash, iterations, document, used FROM saves WHERE save_id = ?1";
constexpr const char* kMarkUsedSql = "UPDATE saves SET used = 1 WHERE save_id = ?1";

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // SQLITE_STATIC stores only the pointer, so the string must stay alive and unchanged until the
  // statement is reset and its bindings cleared.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindBlob(sqlite3_stmt* stmt, int index, const std::string& bytes) {
  sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
  // A null pointer stands for NULL or a zero-length blob. The bytes are copied because SQLite's
  // buffer lasts only until the next step or reset.
  const void* data = sqlite3_column_blob(stmt, column);
  int size = sqlite3_column_bytes(stmt, column);
  return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

// Resets and clears a statement however the step that used it ends.
struct StatementReset {
  sqlite3_stmt* stmt;
  // Without the reset a finished SELECT could keep its read open, and the next bind on the
  // statement would be refused. Clearing drops the pointers into the caller's strings. Declare it
  // after the lock_guard: it is then destroyed first, while the mutex is still held.
  ~StatementReset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

}  // namespace

SqliteSaveStore::SqliteSaveStore(const std::string& path) : path_(path) {
  // NOMUTEX leaves the locking to mutex_.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Fail("cannot open");
  }
  // Set before the first statement, so that the setup below also waits up to five seconds for
  // another connection's lock.
  sqlite3_busy_timeout(db_, 5000);
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=FULL");
  // The table must exist before the statements are prepared, as preparing checks the names in
  // them.
  Execute(kSchema);
  insert_ = Prepare(kInsertSql);
  find_ = Prepare(kFindSql);
  markUsed_ = Prepare(kMarkUsedSql);
}

SqliteSaveStore::~SqliteSaveStore() {
  // Statements go before the connection: sqlite3_close refuses to close while one is left.
  for (sqlite3_stmt* stmt : {insert_, find_, markUsed_}) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

bool SqliteSaveStore::Insert(const std::string& saveId, const StoredSave& save) {
  std::lock_guard lock(mutex_);
  StatementReset reset{insert_};
  BindText(insert_, 1, saveId);
  BindBlob(insert_, 2, save.password.salt);
  BindBlob(insert_, 3, save.password.digest);
  sqlite3_bind_int(insert_, 4, save.password.iterations);
  BindBlob(insert_, 5, save.document);
  if (sqlite3_step(insert_) != SQLITE_DONE) Fail("cannot store a save");
  // 0 rows changed means the id was taken and the conflict clause skipped the insert.
  return sqlite3_changes(db_) == 1;
}

std::optional<StoredSave> SqliteSaveStore::Find(const std::string& saveId) {
  std::lock_guard lock(mutex_);
  StatementReset reset{find_};
  BindText(find_, 1, saveId);
  int rc = sqlite3_step(find_);
  // DONE at the first step means no row, which is an ordinary answer and not an error.
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) Fail("cannot read a save");
  StoredSave save;
  save.password.salt = ColumnBytes(find_, 0);
  save.password.digest = ColumnBytes(find_, 1);
  save.password.iterations = sqlite3_column_int(find_, 2);
  save.document = ColumnBytes(find_, 3);
  save.used = sqlite3_column_int(find_, 4) != 0;
  return save;
}

bool SqliteSaveStore::MarkUsed(const std::string& saveId) {
  std::lock_guard lock(mutex_);
  StatementReset reset{markUsed_};
  BindText(markUsed_, 1, saveId);
  if (sqlite3_step(markUsed_) != SQLITE_DONE) Fail("cannot mark a save restored");
  // Counts the rows matched, not those whose value differed, so marking a used save again is still
  // true; false means no such id.
  return sqlite3_changes(db_) == 1;
}

SaveOverview SqliteSaveStore::Overview() {
  std::lock_guard lock(mutex_);
  SaveOverview o;
  o.backend = "SQLite";
  sqlite3_stmt* stmt = nullptr;
  // The size is pages times page size, so it covers the whole database file, including any other
  // tables in it: 10 pages of 4096 bytes give 40960. Uploads within the same second are told apart
  // by rowid, the higher being the later insert.
  const char* sql =
      "SELECT (SELECT count(*) FROM saves), "
      "(SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()), "
      "(SELECT save_id FROM saves ORDER BY created_at DESC, rowid DESC LIMIT 1), "
      "(SELECT max(created_at) FROM saves)";
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail("cannot count the saves");
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    o.count = sqlite3_column_int64(stmt, 0);
    o.bytes = sqlite3_column_int64(stmt, 1);
    // With no saves the id is NULL and newestId stays empty; the NULL time reads as 0.
    if (const unsigned char* id = sqlite3_column_text(stmt, 2)) o.newestId = reinterpret_cast<const char*>(id);
    o.newestAt = sqlite3_column_int64(stmt, 3);
  }
  sqlite3_finalize(stmt);
  return o;
}

bool SqliteSaveStore::Remove(const std::string& saveId) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM saves WHERE save_id = ?1", -1, &stmt, nullptr) != SQLITE_OK)
    Fail("cannot remove a save");
  BindText(stmt, 1, saveId);
  // The result is kept so that the statement can be finalised before Fail throws.
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) Fail("cannot remove a save");
  return sqlite3_changes(db_) == 1;
}

void SqliteSaveStore::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot set up");
  }
}

sqlite3_stmt* SqliteSaveStore::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  // PERSISTENT tells SQLite that the statement will be kept and reused for long.
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    Fail("cannot set up");
  }
  return stmt;
}

// Composes the message first, because sqlite3_errmsg needs the connection still open. The three
// statements are set last in the constructor, so a null one means construction was under way; once
// all are set, a failed call only throws and the store remains usable.
void SqliteSaveStore::Fail(const std::string& what) {
  std::string message = "save database " + path_ + ": " + what + ": " +
                        (db_ ? sqlite3_errmsg(db_) : "out of memory");
  if (insert_ == nullptr || find_ == nullptr || markUsed_ == nullptr) {
    // Failing in the constructor: the destructor will not run, so close here.
    for (sqlite3_stmt* stmt : {insert_, find_, markUsed_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  throw StoreError(message);
}

}  // namespace backup
