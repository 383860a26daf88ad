#pragma once
// Where saves live. One small interface, two backends: SQLite (one file, the default)
// and PostgreSQL (for a host that outgrows one machine). Every method is safe to call
// from several threads at once and commits before it returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/password_hasher.h"

namespace backup {

struct StoredSave {
  PasswordRecord password;
  std::string document;  // the uploaded bytes, unchanged
  bool used = false;     // restored and reported: never served again
};

// What the operator console shows of the saves as a whole.
struct SaveOverview {
  int64_t count = 0;
  std::string newestId;  // empty when there is none
  int64_t newestAt = 0;  // its upload, seconds since 1970 (UTC)
  std::string backend;   // "SQLite" or "PostgreSQL"
  int64_t bytes = 0;     // the storage the saves take
};

// A failure of the database itself (not "no such save"); the request gets a server error.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // False, and nothing changes, when the id is taken already.
  virtual bool Insert(const std::string& saveId, const StoredSave& save) = 0;
  virtual std::optional<StoredSave> Find(const std::string& saveId) = 0;
  // False when there is no such save.
  virtual bool MarkUsed(const std::string& saveId) = 0;
  // For the operator console: the overview, and removing one save (false when none).
  virtual SaveOverview Overview() = 0;
  virtual bool Remove(const std::string& saveId) = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is a SQLite
// file path. Throws StoreError with a readable message when it cannot open.
std::unique_ptr<SaveStore> OpenSaveStore(const std::string& db);

}  // namespace backup
