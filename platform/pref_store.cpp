// Opening store files. A file is first looked at read-only, so that anything that is not
// our store (another program's database, a damaged or locked file) is refused without a
// single byte of it changing; only a file that passed is reopened for writing. A refused
// file's folder is left as it was too: the -wal and -shm files that opening it made go.
// A new store is made whole under a temporary name of its own and renamed into place, so
// that a first launch killed at any moment leaves either no store (or the empty file of its
// lock) or a complete one.
#include "platform/pref_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/log.h"
#include "platform/sqlite_store.h"
#include "platform/store_lock.h"
#include "platform/system_info.h"

namespace eng {
namespace {

// Closes the connection unless it was handed on.
struct Connection {
  sqlite3* db = nullptr;
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close(db); }
  sqlite3* Release() {
    sqlite3* out = db;
    db = nullptr;
    return out;
  }
};

enum class FileState { kMissing, kEmpty, kFile, kDirectory, kOther };

FileState Inspect(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return FileState::kMissing;
  if (st.type() == fs::file_type::directory) return FileState::kDirectory;
  if (st.type() != fs::file_type::regular) return FileState::kOther;
  return fs::file_size(path, ec) == 0 && !ec ? FileState::kEmpty : FileState::kFile;
}

std::string Refusal(const std::string& path, const std::string& why) {
  return "Cannot open the save file " + path + ": " + why;
}

const char* kNotOurs = "it is not an Idle Mine store";

// Reads the first bytes ourselves, so that SQLite never sees a file that is no database.
bool HasDatabaseHeader(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = std::string("it cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0) return true;
  *why = std::string(kNotOurs) + " (file is not a database)";
  return false;
}

// otherwise: what to say when the failure is none of the known kinds.
std::string Describe(sqlite3* db, int rc, const char* otherwise = "it cannot be read") {
  std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "it is locked by another program (" + detail + ")";
    case SQLITE_NOTADB:
      return std::string(kNotOurs) + " (" + detail + ")";
    case SQLITE_CORRUPT:
      return "it is damaged (" + detail + ")";
    default:
      return std::string(otherwise) + " (" + detail + ")";
  }
}

bool Open(const std::string& path, int flags, Connection* conn, std::string* why) {
  int rc = sqlite3_open_v2(path.c_str(), &conn->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    *why = Describe(conn->db, rc,
                    flags & SQLITE_OPEN_CREATE ? "it cannot be created" : "it cannot be read");
    return false;
  }
  sqlite3_extended_result_codes(conn->db, 1);
  sqlite3_busy_timeout(conn->db, kStoreBusyTimeoutMs);
  return true;
}

bool Exec(sqlite3* db, const char* sql, std::string* why) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  *why = Describe(db, rc);
  return false;
}

// Runs a statement that yields one text, e.g. a pragma.
bool QueryText(sqlite3* db, const char* sql, std::string* out, std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  if (ok) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    *out = rc == SQLITE_ROW && text ? text : "";
  } else {
    *why = Describe(db, rc);
  }
  sqlite3_finalize(stmt);
  return ok;
}

// One row of sqlite_master against the only objects a store holds: the prefs table and
// the index of its primary key. Empty text if the row belongs there.
std::string OddSchemaRow(sqlite3_stmt* row) {
  auto column = [row](int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
    return std::string(text ? text : "");
  };
  std::string type = column(0), name = column(1), sql = column(2);
  if (type == "table" && name == "prefs")
    return sql == kPrefsSchema ? "" : "the prefs table has other columns";
  if (type == "index" && name == "sqlite_autoindex_prefs_1") return "";
  return "unexpected " + type + " " + name;
}

// Checks that the database holds exactly the prefs table. *empty: no schema at all.
bool CheckSchema(sqlite3* db, bool* empty, std::string* why) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &stmt,
                              nullptr);
  int rows = 0;
  bool hasTable = false;
  std::string odd;
  if (rc == SQLITE_OK) {
    while (odd.empty() && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      ++rows;
      odd = OddSchemaRow(stmt);
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      if (type && std::strcmp(type, "table") == 0) hasTable = true;
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) *why = Describe(db, rc);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return false;
  *empty = rows == 0;
  if (odd.empty() && !*empty && !hasTable) odd = "no prefs table";
  if (!odd.empty()) *why = std::string(kNotOurs) + " (" + odd + ")";
  return odd.empty();
}

// Reads every page once, so that a damaged file is refused at start rather than failing
// a read in the middle of a game.
bool CheckIntact(sqlite3* db, std::string* why) {
  std::string verdict;
  if (!QueryText(db, "PRAGMA quick_check", &verdict, why)) return false;
  if (verdict == "ok") return true;
  *why = "it is damaged (" + verdict + ")";
  return false;
}

// What a creation cut short leaves (older versions made the store in place): a database
// with no schema and nothing else in it. It is finished, not refused.
// False only when it cannot be asked.
bool IsBlankDatabase(sqlite3* db, bool* blank, std::string* why) {
  const std::pair<const char*, const char*> expected[] = {{"PRAGMA user_version", "0"},
                                                          {"PRAGMA application_id", "0"},
                                                          {"PRAGMA freelist_count", "0"},
                                                          {"PRAGMA page_count", "1"}};
  *blank = true;
  std::string value;
  for (const auto& [sql, want] : expected) {
    if (!QueryText(db, sql, &value, why)) return false;
    if (value != want) *blank = false;
  }
  return true;
}

// Opens path read-only and checks that it is a store. *empty: a 0-byte file or a blank
// database, a store still to be made.
bool OpenChecked(const std::string& path, Connection* conn, bool* empty, std::string* why) {
  FileState state = Inspect(path);
  if (state == FileState::kMissing) return *why = "it does not exist", false;
  if (state == FileState::kDirectory) return *why = "it is a directory", false;
  if (state == FileState::kOther) return *why = "it is not a regular file", false;
  if (state == FileState::kFile && !HasDatabaseHeader(path, why)) return false;
  if (!Open(path, SQLITE_OPEN_READONLY, conn, why)) return false;
  if (!CheckSchema(conn->db, empty, why)) return false;
  if (*empty && state != FileState::kEmpty) {
    bool blank = false;
    if (!IsBlankDatabase(conn->db, &blank, why)) return false;
    if (!blank) return *why = std::string(kNotOurs) + " (no prefs table)", false;
  }
  return *empty || CheckIntact(conn->db, why);
}

bool CreateSchema(sqlite3* db, std::string* why) { return Exec(db, kPrefsSchema, why); }

// Every write commits on its own; WAL with synchronous=NORMAL keeps each commit through a
// killed process at a fraction of the cost of a full sync.
bool UseWal(sqlite3* db, std::string* why) {
  std::string mode;
  if (!QueryText(db, "PRAGMA journal_mode=WAL", &mode, why)) return false;
  if (mode != "wal") return *why = "it cannot be switched to WAL (" + mode + ")", false;
  return Exec(db, "PRAGMA synchronous=NORMAL", why);
}

// A store that another program holds in a write transaction would lose every save of the
// game: it is refused at start, after the usual short wait for the lock.
bool CheckWritable(sqlite3* db, std::string* why) {
  if (!Exec(db, "BEGIN IMMEDIATE", why)) return false;
  return Exec(db, "ROLLBACK", why);
}

bool OpenForWriting(const std::string& path, bool create, Connection* conn, std::string* why) {
  if (!Open(path, SQLITE_OPEN_READWRITE, conn, why)) return false;
  if (sqlite3_db_readonly(conn->db, "main") == 1)
    return *why = "it cannot be written (read-only)", false;
  if (!CheckWritable(conn->db, why) || !UseWal(conn->db, why)) return false;
  return !create || CreateSchema(conn->db, why);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Removes the -wal and -shm files that opening path made unless the store was kept open.
class SidecarGuard {
 public:
  explicit SidecarGuard(const std::string& path)
      : wal_(path + "-wal"), shm_(path + "-shm"), hadWal_(Exists(wal_)), hadShm_(Exists(shm_)) {}
  SidecarGuard(const SidecarGuard&) = delete;
  SidecarGuard& operator=(const SidecarGuard&) = delete;
  ~SidecarGuard() {
    if (keep_) return;
    std::error_code ec;
    // Only a log with nothing in it: a read-only look never writes one.
    if (!hadWal_ && Exists(wal_) && std::filesystem::file_size(wal_, ec) == 0 && !ec)
      std::filesystem::remove(wal_, ec);
    if (!hadShm_) std::filesystem::remove(shm_, ec);
  }
  void Keep() { keep_ = true; }

 private:
  std::string wal_, shm_;
  bool hadWal_, hadShm_;
  bool keep_ = false;
};

void RemoveWithSidecars(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    std::filesystem::remove(path + suffix, ec);
}

// The rename is only lasting once the folder's entry is on disk.
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Removes what earlier, killed creations left beside path: "<name>.new" (older versions'
// one name) and "<name>.new-<pid>-<n>", with their journals. Only the lock's holder may:
// nobody else is making the store then.
void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string stem = p.filename().string() + ".new";
  std::error_code ec;
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::vector<fs::path> stale;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(stem, 0) == 0 && (name.size() == stem.size() || name[stem.size()] == '-')) stale.push_back(e.path());
  }
  for (const fs::path& f : stale) fs::remove(f, ec);
}

// A name no other launch uses, so that two creations never share a file.
std::string TemporaryName(const std::string& path) {
  static int serial = 0;
  return path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// Makes a whole store beside path and renames it into place (under the lock, when given).
// The temporary file is written in rollback mode with full syncs; closing its connection
// folds the WAL back in, so the renamed file stands alone.
bool CreateWholeStore(const std::string& path, StoreLock* lock, std::string* why) {
  if (lock && lock->held()) RemoveStaleTemporaries(path);
  else RemoveWithSidecars(path + ".new");  // older versions' one name
  const std::string temp = TemporaryName(path);
  RemoveWithSidecars(temp);
  bool made = false;
  {
    Connection conn;
    made = Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &conn, why) &&
           CreateSchema(conn.db, why) && UseWal(conn.db, why);
  }
  std::error_code ec;
  if (made && Exists(temp + "-wal")) made = (*why = "its new file kept a write-ahead log", false);
  if (made && lock && lock->held()) {
    if (!lock->RenameInto(temp, path)) ec = std::error_code(errno, std::generic_category());
  } else if (made) {
    std::filesystem::rename(temp, path, ec);
  }
  if (made && ec) made = (*why = "it cannot be created (" + ec.message() + ")", false);
  if (!made) {
    RemoveWithSidecars(temp);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

// inMemory: a private in-memory database, which only this store's connection reaches.
std::unique_ptr<PrefStore> Finish(Connection* conn, const std::string& path,
                                  std::string* error, bool inMemory = false) {
  std::string why;
  auto store = SqliteStore::Wrap(conn->Release(), &why, inMemory);
  if (!store && error) *error = Refusal(path, why);
  return store;
}

std::unique_ptr<PrefStore> Fail(const std::string& path, const std::string& why,
                                std::string* error) {
  if (error) *error = Refusal(path, why);
  return nullptr;
}

std::unique_ptr<PrefStore> OpenEmptyMemoryStore(std::string* error) {
  Connection conn;
  std::string why;
  if (!Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &conn, &why) ||
      !CreateSchema(conn.db, &why))
    return Fail(":memory:", why, error);
  return Finish(&conn, ":memory:", error, true);
}

bool CopyDatabase(sqlite3* from, sqlite3* to, std::string* why) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) return *why = Describe(to, sqlite3_errcode(to)), false;
  int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc == SQLITE_DONE) return true;
  *why = Describe(nullptr, rc);
  return false;
}

std::unique_ptr<PrefStore> OpenStoreFile(const std::string& path, StoreLock* lock, std::string* error) {
  if (path == ":memory:") return OpenEmptyMemoryStore(error);
  std::string why;
  FileState state = Inspect(path);
  if (state == FileState::kMissing || state == FileState::kEmpty) {
    // A log beside a missing or empty file belongs to some other store: never replay it.
    std::error_code ec;
    if (Exists(path + "-wal") && std::filesystem::file_size(path + "-wal", ec) > 0)
      return Fail(path, "a write-ahead log " + path + "-wal without its store is beside it", error);
    if (!CreateWholeStore(path, lock, &why)) return Fail(path, why, error);
  }
  SidecarGuard sidecars(path);
  Connection conn;
  bool empty = false;
  {
    Connection check;
    if (!OpenChecked(path, &check, &empty, &why)) return Fail(path, why, error);
  }
  if (!OpenForWriting(path, empty, &conn, &why)) return Fail(path, why, error);
  auto store = Finish(&conn, path, error);
  if (store) sidecars.Keep();
  return store;
}

}  // namespace

std::unique_ptr<PrefStore> OpenSqliteStore(const std::string& path, std::string* error) {
  return OpenStoreFile(path, nullptr, error);
}

std::unique_ptr<PrefStore> OpenLockedSqliteStore(const std::string& path, StoreLock& lock, std::string* error) {
  return OpenStoreFile(path, &lock, error);
}

std::unique_ptr<PrefStore> OpenMemoryStoreFrom(const std::string& fromPath, std::string* error) {
  std::string why;
  SidecarGuard sidecars(fromPath);
  Connection source;
  bool empty = false;
  if (!OpenChecked(fromPath, &source, &empty, &why)) return Fail(fromPath, why, error);
  Connection copy;
  if (!Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &copy, &why) ||
      !(empty ? CreateSchema(copy.db, &why) : CopyDatabase(source.db, copy.db, &why)))
    return Fail(fromPath, why, error);
  return Finish(&copy, fromPath, error, true);
}

std::string DefaultStorePath() {
  std::string why;
  const std::string folder = System().PrefFolder(&why);
  if (folder.empty()) {
    Log("No per-user preference folder (" + why + "); the store goes into the working folder");
    return "prefs.sqlite3";
  }
  return folder + "prefs.sqlite3";
}

}  // namespace eng
