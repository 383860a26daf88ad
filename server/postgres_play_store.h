/*
 * Declares the PlayStore that keeps its records in PostgreSQL, with a connection pool as its only
 * member, so calls from several threads share nothing here but that pool.
 */
#pragma once
// The play services' records in PostgreSQL, beside the saves. Each method is one
// auto-committed statement, so what it answers is durable.
#include <string>

#include "server/play_store.h"
#include "server/postgres_pool.h"

namespace backup {

class PostgresPlayStore final : public PlayStore {
 public:
  // Throws StoreError when a connection or the schema script fails. When more calls run at once
  // than there are connections, the extra ones wait.
  explicit PostgresPlayStore(const std::string& uri, int connections = 4);

  bool InsertPlayer(const std::string& name, const PasswordRecord& password) override;
  std::optional<PasswordRecord> FindPlayer(const std::string& name) override;
  void InsertSession(const std::string& tokenHash, const std::string& name) override;
  std::optional<std::string> FindSession(const std::string& tokenHash) override;
  void DeleteSession(const std::string& tokenHash) override;
  void PutScore(const ScoreRecord& record) override;
  void ForEachScore(const std::function<void(const ScoreRecord&)>& visit) override;
  bool DeleteScore(const std::string& board, const std::string& player) override;
  std::optional<SlotRecord> ReadSlot(const std::string& player) override;
  // On success *now holds the slot just written, otherwise the slot found afterwards, or none; now
  // must not be null.
  bool WriteSlot(const std::string& player, const std::string& data, int64_t expectedVersion,
                 int64_t writtenAt, std::optional<SlotRecord>* now) override;
  bool DeleteSlot(const std::string& player, int64_t expectedVersion) override;

 private:
  PgPool pool_;
};

}  // namespace backup
