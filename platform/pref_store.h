#pragma once
// Key-value preference store: 32-bit int, 32-bit float, text; every write lasts at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One change of a batch (PrefStore::WriteBatch).
struct PrefWrite {
  enum class Kind { kInt, kFloat, kText };
  std::string key;
  Kind kind = Kind::kText;
  int i = 0;
  float f = 0;
  std::string text;
};

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  // A key read under another kind than it was written: an int of a float is truncated
  // toward zero (saturated), a float of an int converted; a number of a text, or a text
  // of a number, gives def.
  virtual int GetInt(const std::string& key, int def = 0) = 0;
  virtual float GetFloat(const std::string& key, float def = 0.0f) = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Every key, sorted; for tests, dumps and tools.
  virtual std::vector<std::string> Keys() = 0;
  // Number of writes done through this store (set and delete), for benchmarks.
  virtual long long WriteCount() const = 0;
  // Whether some writes could not be made yet (another program holds the file, or it
  // cannot be written). They are kept in memory, read back as written, and tried again
  // with the next write and on RetryPendingWrites.
  virtual bool WritesPending() const { return false; }
  // Tries the pending writes again now; true when none is left.
  virtual bool RetryPendingWrites() { return true; }
  // From BeginGroup to EndGroup the writes wait in memory (reads see them), and EndGroup
  // makes them all in one transaction: writes that belong together (a price and what it
  // bought, a reward and its mark) reach the file together or not at all. Stores without
  // a file write at once and ignore both.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}
  // Makes all the changes together: a store file takes them in one transaction, so that no
  // crash or refusal leaves some of them made and others not. This default makes them one
  // by one, for stores that have no file.
  virtual void WriteBatch(const std::vector<PrefWrite>& writes) {
    for (const PrefWrite& w : writes) {
      if (w.kind == PrefWrite::Kind::kInt) SetInt(w.key, w.i);
      else if (w.kind == PrefWrite::Kind::kFloat) SetFloat(w.key, w.f);
      else SetString(w.key, w.text);
    }
  }
};

class StoreLock;

// Opens (or creates) a SQLite store file. ":memory:" gives an empty in-memory store.
// On a file that is not a readable store, returns null and sets *error to a clear message
// naming the file; the file is left byte-for-byte untouched.
std::unique_ptr<PrefStore> OpenSqliteStore(const std::string& path, std::string* error);
// The same for the game, which holds the lock on path (platform/store_lock.h): a store made
// here is locked before it is renamed into place.
std::unique_ptr<PrefStore> OpenLockedSqliteStore(const std::string& path, StoreLock& lock, std::string* error);
// In-memory store holding a copy of the store file at fromPath (for simulations).
std::unique_ptr<PrefStore> OpenMemoryStoreFrom(const std::string& fromPath, std::string* error);
// Default store file in the per-user preference folder.
std::string DefaultStorePath();

// The current world's store.
PrefStore& Prefs();

}  // namespace eng
