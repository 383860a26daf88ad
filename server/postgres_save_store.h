#pragma once
// Saves in PostgreSQL through libpq. A few connections shared by the server's threads;
// a connection that broke is reset before its next use. Every statement is one
// parameterised, auto-committed query.
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/save_store.h"

namespace backup {

class PostgresSaveStore final : public SaveStore {
 public:
  explicit PostgresSaveStore(const std::string& uri, int connections = 4);
  ~PostgresSaveStore() override;
  PostgresSaveStore(const PostgresSaveStore&) = delete;
  PostgresSaveStore& operator=(const PostgresSaveStore&) = delete;

  bool Insert(const std::string& saveId, const StoredSave& save) override;
  std::optional<StoredSave> Find(const std::string& saveId) override;
  bool MarkUsed(const std::string& saveId) override;

 private:
  class Lease;
  PGconn* Borrow();
  void Return(PGconn* conn);

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<PGconn*> all_;
  std::vector<PGconn*> idle_;
};

}  // namespace backup
