#pragma once
// PrefStore over one open SQLite connection that already holds the prefs table.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pref_store.h"

namespace eng {

// The one table of a store file. Tools read it, so the text never changes.
inline constexpr const char* kPrefsSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','text')), value NOT NULL)";

// How long a write waits for another program's lock before it is kept for later: long
// enough for a tool's short transaction, short enough that play never visibly stalls.
inline constexpr int kStoreBusyTimeoutMs = 250;

class SqliteStore final : public PrefStore {
 public:
  // Takes ownership of db (closed on failure too). Null with *error set if the
  // statements cannot be prepared. onlyConnection: no other connection can reach db (a
  // private in-memory database), so nothing but this store changes its rows and what it
  // has read or written once is answered from memory.
  static std::unique_ptr<SqliteStore> Wrap(sqlite3* db, std::string* error, bool onlyConnection = false);
  // Makes one last attempt at the writes still pending; what cannot be written is logged.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key, int def = 0) override;
  float GetFloat(const std::string& key, float def = 0.0f) override;
  std::string GetString(const std::string& key, const std::string& def = "") override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  std::vector<std::string> Keys() override;
  long long WriteCount() const override { return writes_; }
  bool WritesPending() const override { return refused_; }
  bool RetryPendingWrites() override;
  void WriteBatch(const std::vector<PrefWrite>& writes) override;
  void BeginGroup() override { group_ = true; }
  void EndGroup() override;

  // One stored value as read from a row or held in memory.
  enum class Kind { kInt, kFloat, kText, kOther };
  struct Value {
    Kind kind = Kind::kOther;
    long long i = 0;
    double d = 0;
    std::string text;
  };

 private:
  SqliteStore(sqlite3* db, bool onlyConnection) : db_(db), remember_(onlyConnection) {}
  bool Prepare(std::string* error);
  // The value of key: a pending write first, then the file. nullopt: no such key.
  std::optional<Value> Lookup(const std::string& key);
  // Writes value (nullopt: deletes key), or keeps it pending when the file refuses it.
  void Write(const std::string& key, std::optional<Value> value);
  // Write of a value, made in place in a pending node when it waits.
  void WriteValue(const std::string& key, Kind kind, long long i, double d, const std::string& text);
  // Steps one upsert or delete; returns the SQLite result code.
  int RunOne(const std::string& key, const std::optional<Value>& value);
  // Writes every pending change in one transaction; false if the file still refuses.
  bool FlushPending();
  // The transaction of FlushPending, without its report.
  bool CommitPending();

  sqlite3* db_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;
  long long writes_ = 0;
  // Changes not in the file yet, by key (nullopt: a delete): those of an open group, and
  // those the file refused. While refused ones wait, the store tries without waiting, so
  // that a long lock never slows every write down.
  std::map<std::string, std::optional<Value>> pending_;
  // The nodes of pending_ once written, kept with the room of their texts for the next
  // changes: a window commits the purse about every frame.
  std::vector<std::map<std::string, std::optional<Value>>::node_type> spareNodes_;
  // The pending change of key, made (from a spare node when there is one) if there is none.
  std::optional<Value>& PendingFor(const std::string& key);
  // Sets the pending change of key to a value, reusing the room its text already has.
  void PutPending(const std::string& key, Kind kind, long long i, double d, const std::string& text);
  void ClearPending();
  bool group_ = false;
  bool refused_ = false;  // some of pending_ were refused by the file
  // Keeps pending_ for later after the file refused it.
  void KeepRefused(const std::string& what);
  // What the file holds, by key (nullopt: no such key), as far as it was read or written;
  // kept only when this store is the database's one connection.
  void Remember(const std::string& key, const std::optional<Value>& value);
  bool remember_;
  std::unordered_map<std::string, std::optional<Value>> known_;
};

}  // namespace eng
