#pragma once
// PrefStore over one open SQLite connection that already holds the prefs table.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pref_store.h"

namespace eng {

// The one table of a store file. Tools read it, so the text never changes.
inline constexpr const char* kPrefsSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','text')), value NOT NULL)";

class SqliteStore final : public PrefStore {
 public:
  // Takes ownership of db (closed on failure too). Null with *error set if the
  // statements cannot be prepared.
  static std::unique_ptr<SqliteStore> Wrap(sqlite3* db, std::string* error);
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

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool Prepare(std::string* error);
  // Positions get_ on the row of key; false if there is none (get_ is then reset).
  bool FindRow(const std::string& key);
  // Binds key and kind, lets bindValue bind ?3, runs the upsert.
  template <typename BindValue>
  void Upsert(const std::string& key, const char* kind, BindValue bindValue);
  // Steps a write statement to its end and resets it; logs a failure naming the key.
  void RunWrite(sqlite3_stmt* stmt, const std::string& key);
  void LogReadFailure(const std::string& key, int rc);

  sqlite3* db_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;
  long long writes_ = 0;
};

}  // namespace eng
