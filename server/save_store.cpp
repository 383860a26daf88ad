/*
 * Picks the backend from the form of the database string. Both kinds of store use the same test,
 * so one string puts saves and play records on the same kind of database.
 */
#include "server/save_store.h"

#include "server/play_store.h"
#include "server/postgres_play_store.h"
#include "server/postgres_save_store.h"
#include "server/sqlite_play_store.h"
#include "server/sqlite_save_store.h"

namespace backup {

namespace {
bool IsPostgres(const std::string& db) {
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}
}  // namespace

std::unique_ptr<SaveStore> OpenSaveStore(const std::string& db) {
  if (IsPostgres(db)) return std::make_unique<PostgresSaveStore>(db);
  return std::make_unique<SqliteSaveStore>(db);
}

std::unique_ptr<PlayStore> OpenPlayStore(const std::string& db) {
  if (IsPostgres(db)) return std::make_unique<PostgresPlayStore>(db);
  return std::make_unique<SqlitePlayStore>(db);
}

}  // namespace backup
