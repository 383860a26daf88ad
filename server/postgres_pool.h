#pragma once
// A few PostgreSQL connections shared by the server's threads, and the one way a statement
// is run on them: parameterised, auto-committed, results in binary. A connection that broke
// is reset before its next use.
#include <libpq-fe.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace backup {

using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Parameters as libpq wants them: texts as text, byte strings as binary.
class PgParams {
 public:
  PgParams& Text(std::string text) { return Add(std::move(text), 0); }
  PgParams& Bytes(std::string bytes) { return Add(std::move(bytes), 1); }
  PgParams& Long(int64_t value) { return Text(std::to_string(value)); }

 private:
  friend class PgPool;
  PgParams& Add(std::string value, int format);
  std::vector<std::unique_ptr<std::string>> owned_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
};

class PgPool {
 public:
  // Throws StoreError with a readable message when a connection fails.
  PgPool(const std::string& uri, int connections);
  ~PgPool();
  PgPool(const PgPool&) = delete;
  PgPool& operator=(const PgPool&) = delete;

  // Runs one statement on a free connection; throws StoreError on anything but success.
  PgResult Run(const char* sql, const PgParams& params = {});
  // Several statements in one text, no parameters (a schema).
  void Script(const char* sql);

  static std::string Bytes(const PGresult* result, int row, int column);
  static int64_t Long(const PGresult* result, int row, int column);  // a bigint column
  static int Int(const PGresult* result, int row, int column);       // an integer column
  static bool AffectedOne(const PGresult* result);

 private:
  PGconn* Borrow();
  void Return(PGconn* conn);

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<PGconn*> all_;
  std::vector<PGconn*> idle_;
};

}  // namespace backup
