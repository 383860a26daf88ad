#pragma once
// The play services' records in a SQLite file (the saves' file or another): WAL and a full
// sync on every commit, as for the saves, since a save or a score is acknowledged only
// after its commit. One connection, one lock.
#include <sqlite3.h>

#include <mutex>
#include <string>

#include "server/play_store.h"

namespace backup {

class SqlitePlayStore final : public PlayStore {
 public:
  explicit SqlitePlayStore(const std::string& path);
  ~SqlitePlayStore() override;
  SqlitePlayStore(const SqlitePlayStore&) = delete;
  SqlitePlayStore& operator=(const SqlitePlayStore&) = delete;

  bool InsertPlayer(const std::string& name, const PasswordRecord& password) override;
  std::optional<PasswordRecord> FindPlayer(const std::string& name) override;
  void InsertSession(const std::string& tokenHash, const std::string& name) override;
  std::optional<std::string> FindSession(const std::string& tokenHash) override;
  void DeleteSession(const std::string& tokenHash) override;
  void PutScore(const ScoreRecord& record) override;
  void ForEachScore(const std::function<void(const ScoreRecord&)>& visit) override;
  bool DeleteScore(const std::string& board, const std::string& player) override;
  std::optional<SlotRecord> ReadSlot(const std::string& player) override;
  bool WriteSlot(const std::string& player, const std::string& data, int64_t expectedVersion,
                 int64_t writtenAt, std::optional<SlotRecord>* now) override;
  bool DeleteSlot(const std::string& player, int64_t expectedVersion) override;

 private:
  class Statement;
  void Execute(const char* sql);
  std::optional<SlotRecord> ReadSlotLocked(const std::string& player);
  [[noreturn]] void Fail(const std::string& what);

  std::string path_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace backup
