#include "server/postgres_save_store.h"

#include <arpa/inet.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace backup {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS saves("
    "save_id TEXT PRIMARY KEY NOT NULL, "
    "salt BYTEA NOT NULL, "
    "password_hash BYTEA NOT NULL, "
    "iterations INTEGER NOT NULL, "
    "document BYTEA NOT NULL, "
    "used BOOLEAN NOT NULL DEFAULT FALSE, "
    "created_at TIMESTAMPTZ NOT NULL DEFAULT now())";
constexpr const char* kInsertSql =
    "INSERT INTO saves(save_id, salt, password_hash, iterations, document) "
    "VALUES($1, $2, $3, $4::integer, $5) ON CONFLICT (save_id) DO NOTHING";
constexpr const char* kFindSql =
    "SELECT salt, password_hash, iterations, document, used FROM saves WHERE save_id = $1";
constexpr const char* kMarkUsedSql = "UPDATE saves SET used = TRUE WHERE save_id = $1";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::string ConnectionError(PGconn* conn) {
  std::string message = conn ? PQerrorMessage(conn) : "out of memory";
  // libpq's messages run over several lines; a log line is one.
  for (char& c : message) c = c == '\n' || c == '\t' ? ' ' : c;
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

PGconn* Connect(const std::string& uri) {
  PGconn* conn = PQconnectdb(uri.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string message = "cannot connect to PostgreSQL: " + ConnectionError(conn);
    PQfinish(conn);
    throw StoreError(message);
  }
  // Notices such as "relation already exists, skipping" are not worth a log line.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  return conn;
}

// Parameters as libpq wants them: texts as text, byte strings as binary.
struct Params {
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;

  Params& Text(const std::string& text) { return Add(text, 0); }
  Params& Bytes(const std::string& bytes) { return Add(bytes, 1); }
  Params& Add(const std::string& value, int format) {
    values.push_back(value.data());
    lengths.push_back(static_cast<int>(value.size()));
    formats.push_back(format);
    return *this;
  }
};

// Runs one statement; results come back binary. Throws on anything but success.
Result Run(PGconn* conn, const char* sql, const Params& params) {
  Result result(PQexecParams(conn, sql, static_cast<int>(params.values.size()), nullptr,
                             params.values.data(), params.lengths.data(),
                             params.formats.data(), 1),
                &PQclear);
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw StoreError("PostgreSQL: " + ConnectionError(conn));
  }
  return result;
}

std::string Field(const PGresult* result, int column) {
  return std::string(PQgetvalue(result, 0, column), PQgetlength(result, 0, column));
}

int IntField(const PGresult* result, int column) {
  uint32_t network = 0;
  std::memcpy(&network, PQgetvalue(result, 0, column), sizeof network);
  return static_cast<int>(ntohl(network));
}

bool AffectedOne(PGresult* result) { return std::strcmp(PQcmdTuples(result), "1") == 0; }

}  // namespace

// A connection borrowed for one statement and handed back however it ends.
class PostgresSaveStore::Lease {
 public:
  explicit Lease(PostgresSaveStore& store) : store_(store), conn_(store.Borrow()) {}
  ~Lease() { store_.Return(conn_); }
  PGconn* get() const { return conn_; }

 private:
  PostgresSaveStore& store_;
  PGconn* conn_;
};

PostgresSaveStore::PostgresSaveStore(const std::string& uri, int connections) {
  try {
    for (int i = 0; i < connections; ++i) all_.push_back(Connect(uri));
    Run(all_.front(), kSchema, Params{});
  } catch (...) {
    for (PGconn* conn : all_) PQfinish(conn);
    throw;
  }
  idle_ = all_;
}

PostgresSaveStore::~PostgresSaveStore() {
  for (PGconn* conn : all_) PQfinish(conn);
}

bool PostgresSaveStore::Insert(const std::string& saveId, const StoredSave& save) {
  std::string iterations = std::to_string(save.password.iterations);
  Params params;
  params.Text(saveId).Bytes(save.password.salt).Bytes(save.password.digest);
  params.Text(iterations).Bytes(save.document);
  Lease lease(*this);
  return AffectedOne(Run(lease.get(), kInsertSql, params).get());
}

std::optional<StoredSave> PostgresSaveStore::Find(const std::string& saveId) {
  Params params;
  params.Text(saveId);
  Lease lease(*this);
  Result result = Run(lease.get(), kFindSql, params);
  if (PQntuples(result.get()) == 0) return std::nullopt;
  StoredSave save;
  save.password.salt = Field(result.get(), 0);
  save.password.digest = Field(result.get(), 1);
  save.password.iterations = IntField(result.get(), 2);
  save.document = Field(result.get(), 3);
  save.used = PQgetvalue(result.get(), 0, 4)[0] != 0;
  return save;
}

bool PostgresSaveStore::MarkUsed(const std::string& saveId) {
  Params params;
  params.Text(saveId);
  Lease lease(*this);
  return AffectedOne(Run(lease.get(), kMarkUsedSql, params).get());
}

PGconn* PostgresSaveStore::Borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty(); });
  PGconn* conn = idle_.back();
  idle_.pop_back();
  lock.unlock();
  // The database may have restarted since this connection was last used.
  if (PQstatus(conn) != CONNECTION_OK) PQreset(conn);
  return conn;
}

void PostgresSaveStore::Return(PGconn* conn) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(conn);
  }
  returned_.notify_one();
}

}  // namespace backup
