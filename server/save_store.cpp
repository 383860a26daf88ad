#include "server/save_store.h"

#include "server/postgres_save_store.h"
#include "server/sqlite_save_store.h"

namespace backup {

std::unique_ptr<SaveStore> OpenSaveStore(const std::string& db) {
  if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) {
    return std::make_unique<PostgresSaveStore>(db);
  }
  return std::make_unique<SqliteSaveStore>(db);
}

}  // namespace backup
