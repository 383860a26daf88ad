#pragma once
// Where the play services keep their records: accounts, sessions, best scores and the one
// saved-games slot of each player. The same two backends as the saves (SQLite, PostgreSQL),
// the same rules: safe from several threads, committed before a method returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/password_hasher.h"
#include "server/save_store.h"

namespace backup {

struct ScoreRecord {
  std::string board;
  std::string player;
  int64_t score = 0;
  int64_t seq = 0;  // when the score was reached: the earlier of two equal scores ranks first
};

struct SlotRecord {
  std::string data;
  int64_t version = 0;    // 1 for the first write, one more for each later one
  int64_t writtenAt = 0;  // seconds since 1970, UTC
};

class PlayStore {
 public:
  virtual ~PlayStore() = default;
  // False, and nothing changes, when the name is taken already.
  virtual bool InsertPlayer(const std::string& name, const PasswordRecord& password) = 0;
  virtual std::optional<PasswordRecord> FindPlayer(const std::string& name) = 0;

  // Sessions are kept by the hash of their token only.
  virtual void InsertSession(const std::string& tokenHash, const std::string& name) = 0;
  virtual std::optional<std::string> FindSession(const std::string& tokenHash) = 0;
  virtual void DeleteSession(const std::string& tokenHash) = 0;

  // Stores the player's score on the board when it beats the stored one (or there is none).
  virtual void PutScore(const ScoreRecord& record) = 0;
  // Every stored score, in no order: the server builds its ranking from them at start.
  virtual void ForEachScore(const std::function<void(const ScoreRecord&)>& visit) = 0;
  // Takes the player's score off the board (the operator console); false when there is none.
  virtual bool DeleteScore(const std::string& board, const std::string& player) = 0;

  virtual std::optional<SlotRecord> ReadSlot(const std::string& player) = 0;
  // Writes when the slot is still at `expectedVersion` (0: no slot yet) and answers the
  // record written; otherwise changes nothing and answers the slot as it is (or none).
  virtual bool WriteSlot(const std::string& player, const std::string& data, int64_t expectedVersion,
                         int64_t writtenAt, std::optional<SlotRecord>* now) = 0;
  // Removes the slot when it is still at `expectedVersion`; false otherwise.
  virtual bool DeleteSlot(const std::string& player, int64_t expectedVersion) = 0;
};

// The same addresses as OpenSaveStore. Throws StoreError when it cannot open.
std::unique_ptr<PlayStore> OpenPlayStore(const std::string& db);

}  // namespace backup
