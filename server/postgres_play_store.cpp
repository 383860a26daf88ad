/*
 * Keeps players, sessions, scores and slots in four PostgreSQL tables, reached through a shared
 * PgPool. The constructor creates missing tables, so the other methods can rely on the schema.
 * Rules such as one player per name, a score replaced only by a higher one and a slot version that
 * must match live in the SQL, where the database applies them atomically; the methods learn the
 * outcome from the affected row count or the returned rows. Results arrive in binary, so a column
 * has to be read with the PgPool reader for its type.
 */
#include "server/postgres_play_store.h"

namespace backup {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players("
    "name TEXT PRIMARY KEY NOT NULL, salt BYTEA NOT NULL, password_hash BYTEA NOT NULL, "
    "iterations INTEGER NOT NULL, created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE TABLE IF NOT EXISTS sessions("
    "token_hash TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
    "created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE TABLE IF NOT EXISTS scores("
    "board TEXT NOT NULL, player TEXT NOT NULL, score BIGINT NOT NULL, seq BIGINT NOT NULL, "
    "PRIMARY KEY(board, player));"
    "CREATE TABLE IF NOT EXISTS slots("
    "player TEXT PRIMARY KEY NOT NULL, data TEXT NOT NULL, version BIGINT NOT NULL, "
    "written_at BIGINT NOT NULL)";

// Expects data, version and written_at in that column order, and copies them out, so the result
// may be freed afterwards.
std::optional<SlotRecord> SlotOf(const PGresult* r) {
  if (PQntuples(r) == 0) return std::nullopt;
  return SlotRecord{PgPool::Bytes(r, 0, 0), PgPool::Long(r, 0, 1), PgPool::Long(r, 0, 2)};
}

}  // namespace

PostgresPlayStore::PostgresPlayStore(const std::string& uri, int connections) : pool_(uri, connections) {
  // IF NOT EXISTS lets this run at each start. A table that already exists is left as it is, so a
  // column changed in the schema does not reach an existing database.
  pool_.Script(kSchema);
}

bool PostgresPlayStore::InsertPlayer(const std::string& name, const PasswordRecord& password) {
  PgParams p;
  p.Text(name).Bytes(password.salt).Bytes(password.digest).Long(password.iterations);
  // A taken name inserts nothing and raises no error: the count is then 0 and the answer false, so
  // no look-up is needed first.
  return PgPool::AffectedOne(pool_.Run("INSERT INTO players(name, salt, password_hash, iterations) "
                                       "VALUES($1, $2, $3, $4::integer) ON CONFLICT (name) DO NOTHING",
                                       p)
                                 .get());
}

std::optional<PasswordRecord> PostgresPlayStore::FindPlayer(const std::string& name) {
  PgResult r = pool_.Run("SELECT salt, password_hash, iterations FROM players WHERE name = $1",
                         PgParams().Text(name));
  if (PQntuples(r.get()) == 0) return std::nullopt;
  return PasswordRecord{PgPool::Bytes(r.get(), 0, 0), PgPool::Bytes(r.get(), 0, 1), PgPool::Int(r.get(), 0, 2)};
}

void PostgresPlayStore::InsertSession(const std::string& tokenHash, const std::string& name) {
  pool_.Run("INSERT INTO sessions(token_hash, name) VALUES($1, $2)", PgParams().Text(tokenHash).Text(name));
}

std::optional<std::string> PostgresPlayStore::FindSession(const std::string& tokenHash) {
  PgResult r = pool_.Run("SELECT name FROM sessions WHERE token_hash = $1", PgParams().Text(tokenHash));
  if (PQntuples(r.get()) == 0) return std::nullopt;
  return PgPool::Bytes(r.get(), 0, 0);
}

void PostgresPlayStore::DeleteSession(const std::string& tokenHash) {
  pool_.Run("DELETE FROM sessions WHERE token_hash = $1", PgParams().Text(tokenHash));
}

void PostgresPlayStore::PutScore(const ScoreRecord& r) {
  // The WHERE keeps the better score: with 500 at seq 7 stored, 500 at seq 9 changes nothing,
  // while 600 at seq 9 replaces both values.
  pool_.Run(
      "INSERT INTO scores(board, player, score, seq) VALUES($1, $2, $3::bigint, $4::bigint) "
      "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq "
      "WHERE excluded.score > scores.score",
      PgParams().Text(r.board).Text(r.player).Long(r.score).Long(r.seq));
}

void PostgresPlayStore::ForEachScore(const std::function<void(const ScoreRecord&)>& visit) {
  // When Run returns, the whole table is in memory and the connection is back in the pool, so
  // visit may call this store again. Rows come in no set order.
  PgResult r = pool_.Run("SELECT board, player, score, seq FROM scores");
  const int rows = PQntuples(r.get());
  for (int i = 0; i < rows; ++i) {
    visit(ScoreRecord{PgPool::Bytes(r.get(), i, 0), PgPool::Bytes(r.get(), i, 1), PgPool::Long(r.get(), i, 2),
                      PgPool::Long(r.get(), i, 3)});
  }
}

std::optional<SlotRecord> PostgresPlayStore::ReadSlot(const std::string& player) {
  return SlotOf(
      pool_.Run("SELECT data, version, written_at FROM slots WHERE player = $1", PgParams().Text(player)).get());
}

// An expectedVersion of 0 means the caller expects no slot, and the insert starts at version 1.
// Otherwise 3 becomes 4 only if 3 is still current.
bool PostgresPlayStore::WriteSlot(const std::string& player, const std::string& data, int64_t expectedVersion,
                                  int64_t writtenAt, std::optional<SlotRecord>* now) {
  // The condition and the write are one statement: two servers on one database cannot
  // both win the same version.
  PgResult r = expectedVersion == 0
                   ? pool_.Run("INSERT INTO slots(player, data, version, written_at) VALUES($1, $2, 1, $3::bigint) "
                               "ON CONFLICT (player) DO NOTHING RETURNING data, version, written_at",
                               PgParams().Text(player).Text(data).Long(writtenAt))
                   : pool_.Run("UPDATE slots SET data = $2, version = version + 1, written_at = $3::bigint "
                               "WHERE player = $1 AND version = $4::bigint RETURNING data, version, written_at",
                               PgParams().Text(player).Text(data).Long(writtenAt).Long(expectedVersion));
  // One returned row means this write won. With none, the slot already exists, is gone or has
  // another version, and a second query fetches what is there now.
  if (PQntuples(r.get()) == 1) {
    *now = SlotOf(r.get());
    return true;
  }
  *now = ReadSlot(player);
  return false;
}

bool PostgresPlayStore::DeleteScore(const std::string& board, const std::string& player) {
  return PgPool::AffectedOne(
      pool_.Run("DELETE FROM scores WHERE board = $1 AND player = $2", PgParams().Text(board).Text(player)).get());
}

// False covers both a missing slot and one written since the caller read it.
bool PostgresPlayStore::DeleteSlot(const std::string& player, int64_t expectedVersion) {
  return PgPool::AffectedOne(pool_.Run("DELETE FROM slots WHERE player = $1 AND version = $2::bigint",
                                       PgParams().Text(player).Long(expectedVersion))
                                 .get());
}

}  // namespace backup
