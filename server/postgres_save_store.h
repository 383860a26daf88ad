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
  SaveOverview Overview() override;
  bool Remove(const std::string& saveId) override;

 private:
  class Lease;
  PGconn* Borrow();
  void Return(PGconn* conn);
  PGconn* Connect(const std::string& uri) const;
  // libpq's message on one line, with every part of the address after the user name
  // (password, host, port, database, options) blanked out.
  std::string ErrorOf(PGconn* conn) const;
  [[noreturn]] void Fail(PGconn* conn) const;

  std::vector<std::string> hidden_;  // the address's values other than the user name

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<PGconn*> all_;
  std::vector<PGconn*> idle_;
};

}  // namespace backup
