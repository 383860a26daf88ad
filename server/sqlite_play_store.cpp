/*
 * Stores players, sessions, scores and save slots through one SQLite connection. Each public
 * method takes mutex_, builds a Statement, binds its values in order, steps it and copies out what
 * it needs; the Statement is finalised on every way out, exceptions included. The rules on
 * duplicates and versions sit in the SQL, so they hold against other processes using the same file
 * as well, and the count of changed rows tells the caller whether the rule let the write through.
 * Database errors leave as StoreError through Fail.
 */
#include "server/sqlite_play_store.h"

namespace backup {
namespace {

// Run at every opening, so each statement must leave existing tables alone. The primary keys are
// what the ON CONFLICT clauses below rely on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players("
    "name TEXT PRIMARY KEY NOT NULL, salt BLOB NOT NULL, password_hash BLOB NOT NULL, "
    "iterations INTEGER NOT NULL, created_at INTEGER NOT NULL DEFAULT (unixepoch()));"
    "CREATE TABLE IF NOT EXISTS sessions("
    "token_hash TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
    "created_at INTEGER NOT NULL DEFAULT (unixepoch()));"
    "CREATE TABLE IF NOT EXISTS scores("
    "board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, seq INTEGER NOT NULL, "
    "PRIMARY KEY(board, player));"
    "CREATE TABLE IF NOT EXISTS slots("
    "player TEXT PRIMARY KEY NOT NULL, data TEXT NOT NULL, version INTEGER NOT NULL, "
    "written_at INTEGER NOT NULL)";

}  // namespace

// A prepared statement for one call: bound, stepped, finalised however the call ends.
class SqlitePlayStore::Statement {
 public:
  Statement(SqlitePlayStore& store, const char* sql) : store_(store) {
    // The destructor does not run if this throws, but a failed prepare leaves stmt_ null, so there
    // is nothing to finalise.
    if (sqlite3_prepare_v2(store.db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) store.Fail("cannot prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement& Text(const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the string must outlive
    // the last Step. Parameters count from 1 and index_ rises before each bind, so the calls must
    // follow the order ?1, ?2 and so on.
    sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
  }
  Statement& Blob(const std::string& bytes) {
    sqlite3_bind_blob(stmt_, ++index_, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    return *this;
  }
  Statement& Int(int64_t value) {
    sqlite3_bind_int64(stmt_, ++index_, value);
    return *this;
  }
  // True while there is a row.
  bool Step() {
    // A write needs one Step to run at all; a failure, such as a broken constraint, throws.
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) store_.Fail("cannot run a statement");
    return false;
  }
  std::string Bytes(int column) const {
    // SQLite gives a null pointer for NULL and for a zero-length blob, and both become an empty
    // string. The size is asked for after the data, so it belongs to the blob form. Columns count
    // from 0.
    const void* data = sqlite3_column_blob(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column)) : "";
  }
  int64_t Long(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  SqlitePlayStore& store_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
};

SqlitePlayStore::SqlitePlayStore(const std::string& path) : path_(path) {
  // NOMUTEX turns off SQLite's own lock on the connection, so every use of db_ after construction
  // must hold mutex_.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  try {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) Fail("cannot open");
    // Waits up to five seconds for another connection's lock on the file before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute(kSchema);
  } catch (...) {
    // The destructor does not run for a constructor that throws.
    sqlite3_close(db_);
    throw;
  }
}

SqlitePlayStore::~SqlitePlayStore() { sqlite3_close(db_); }

bool SqlitePlayStore::InsertPlayer(const std::string& name, const PasswordRecord& password) {
  std::lock_guard lock(mutex_);
  Statement s(*this,
              "INSERT INTO players(name, salt, password_hash, iterations) VALUES(?1, ?2, ?3, ?4) "
              "ON CONFLICT(name) DO NOTHING");
  s.Text(name).Blob(password.salt).Blob(password.digest).Int(password.iterations).Step();
  // False when the name is taken: the conflict clause then changes no row. The count is this
  // statement's own because the lock is still held.
  return sqlite3_changes(db_) == 1;
}

std::optional<PasswordRecord> SqlitePlayStore::FindPlayer(const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "SELECT salt, password_hash, iterations FROM players WHERE name = ?1");
  if (!s.Text(name).Step()) return std::nullopt;
  return PasswordRecord{s.Bytes(0), s.Bytes(1), static_cast<int>(s.Long(2))};
}

void SqlitePlayStore::InsertSession(const std::string& tokenHash, const std::string& name) {
  std::lock_guard lock(mutex_);
  // The temporary Statement lives to the end of the whole expression, so it is finalised right
  // after Step. A token hash already present breaks the primary key and throws.
  Statement(*this, "INSERT INTO sessions(token_hash, name) VALUES(?1, ?2)").Text(tokenHash).Text(name).Step();
}

std::optional<std::string> SqlitePlayStore::FindSession(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement s(*this, "SELECT name FROM sessions WHERE token_hash = ?1");
  if (!s.Text(tokenHash).Step()) return std::nullopt;
  return s.Bytes(0);
}

void SqlitePlayStore::DeleteSession(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement(*this, "DELETE FROM sessions WHERE token_hash = ?1").Text(tokenHash).Step();
}

void SqlitePlayStore::PutScore(const ScoreRecord& r) {
  std::lock_guard lock(mutex_);
  // Keeps each player's best score per board. With 500 stored, another 500 changes nothing and the
  // earlier seq stays; 700 replaces both score and seq.
  Statement s(*this,
              "INSERT INTO scores(board, player, score, seq) VALUES(?1, ?2, ?3, ?4) "
              "ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq "
              "WHERE excluded.score > scores.score");
  s.Text(r.board).Text(r.player).Int(r.score).Int(r.seq).Step();
}

void SqlitePlayStore::ForEachScore(const std::function<void(const ScoreRecord&)>& visit) {
  std::lock_guard lock(mutex_);
  // visit runs while mutex_ is held, so it must not call back into this store: the mutex is not
  // recursive.
  Statement s(*this, "SELECT board, player, score, seq FROM scores");
  while (s.Step()) visit(ScoreRecord{s.Bytes(0), s.Bytes(1), s.Long(2), s.Long(3)});
}

// The caller must hold mutex_. It is separate from ReadSlot so that WriteSlot can read without
// locking twice.
std::optional<SlotRecord> SqlitePlayStore::ReadSlotLocked(const std::string& player) {
  Statement s(*this, "SELECT data, version, written_at FROM slots WHERE player = ?1");
  if (!s.Text(player).Step()) return std::nullopt;
  return SlotRecord{s.Bytes(0), s.Long(1), s.Long(2)};
}

std::optional<SlotRecord> SqlitePlayStore::ReadSlot(const std::string& player) {
  std::lock_guard lock(mutex_);
  return ReadSlotLocked(player);
}

bool SqlitePlayStore::WriteSlot(const std::string& player, const std::string& data, int64_t expectedVersion,
                                int64_t writtenAt, std::optional<SlotRecord>* now) {
  std::lock_guard lock(mutex_);
  // One statement decides and writes, so another process on the same file cannot slip a
  // write in between.
  if (expectedVersion == 0) {
    // Version 0 means the caller believes there is no slot yet. A new row starts at version 1, and
    // an existing one is left as it is.
    Statement s(*this,
                "INSERT INTO slots(player, data, version, written_at) VALUES(?1, ?2, 1, ?3) "
                "ON CONFLICT(player) DO NOTHING");
    s.Text(player).Text(data).Int(writtenAt).Step();
  } else {
    // Writes only over the version the caller last saw. With version 4 stored, expecting 4 writes
    // and makes it 5; expecting 3 matches no row and nothing changes.
    Statement s(*this,
                "UPDATE slots SET data = ?2, version = version + 1, written_at = ?3 "
                "WHERE player = ?1 AND version = ?4");
    s.Text(player).Text(data).Int(writtenAt).Int(expectedVersion).Step();
  }
  // *now is filled whether or not the write went through, so a refused caller gets the record that
  // stood in its way, or null if there is none.
  bool written = sqlite3_changes(db_) == 1;
  *now = ReadSlotLocked(player);
  return written;
}

bool SqlitePlayStore::DeleteScore(const std::string& board, const std::string& player) {
  std::lock_guard lock(mutex_);
  Statement(*this, "DELETE FROM scores WHERE board = ?1 AND player = ?2").Text(board).Text(player).Step();
  return sqlite3_changes(db_) == 1;
}

// False both when there is no slot and when its version has moved on.
bool SqlitePlayStore::DeleteSlot(const std::string& player, int64_t expectedVersion) {
  std::lock_guard lock(mutex_);
  Statement(*this, "DELETE FROM slots WHERE player = ?1 AND version = ?2").Text(player).Int(expectedVersion).Step();
  return sqlite3_changes(db_) == 1;
}

void SqlitePlayStore::Execute(const char* sql) {
  // sqlite3_exec runs every statement in the text, which the schema needs; a single prepare would
  // take only the first.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot set up");
}

void SqlitePlayStore::Fail(const std::string& what) {
  // The error text belongs to the connection, so it is copied into the message before the
  // constructor's handler closes db_. A null db_ means SQLite could not even allocate the handle.
  std::string message = "play database " + path_ + ": " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
  throw StoreError(message);
}

}  // namespace backup
