#pragma once
// Saves in one SQLite file: WAL, and a full sync on every commit, because an upload is
// acknowledged only after its commit. One connection, one lock.
#include <sqlite3.h>

#include <mutex>
#include <string>

#include "server/save_store.h"

namespace backup {

class SqliteSaveStore final : public SaveStore {
 public:
  explicit SqliteSaveStore(const std::string& path);
  ~SqliteSaveStore() override;
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  bool Insert(const std::string& saveId, const StoredSave& save) override;
  std::optional<StoredSave> Find(const std::string& saveId) override;
  bool MarkUsed(const std::string& saveId) override;
  SaveOverview Overview() override;
  bool Remove(const std::string& saveId) override;

 private:
  void Execute(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  [[noreturn]] void Fail(const std::string& what);

  std::string path_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* markUsed_ = nullptr;
};

}  // namespace backup
