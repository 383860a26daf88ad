/*
 * Opens a fixed set of PostgreSQL connections and lends them to threads, one call at a time. Run
 * and Script borrow a connection, waiting when none is idle, and a local Lease returns it even
 * when they throw. all_ owns the connections until the destructor closes them, while idle_ lists
 * those free to borrow and is guarded by mutex_. Long and Int decode the binary numbers that Run
 * asks for.
 */
#include "server/postgres_pool.h"

#include <arpa/inet.h>
#include <endian.h>

#include <cstring>

#include "server/save_store.h"

namespace backup {
namespace {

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
    // The message is copied before PQfinish, which frees the connection's error text too.
    std::string message = "cannot connect to PostgreSQL: " + ConnectionError(conn);
    PQfinish(conn);
    throw StoreError(message);
  }
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  return conn;
}

}  // namespace

PgParams& PgParams::Add(std::string value, int format) {
  // Each string sits in its own heap object, so the pointers in values_ stay valid when the
  // vectors grow.
  owned_.push_back(std::make_unique<std::string>(std::move(value)));
  values_.push_back(owned_.back()->data());
  lengths_.push_back(static_cast<int>(owned_.back()->size()));
  formats_.push_back(format);
  return *this;
}

PgPool::PgPool(const std::string& uri, int connections) {
  try {
    for (int i = 0; i < connections; ++i) all_.push_back(Connect(uri));
  } catch (...) {
    // The destructor does not run when the constructor throws, so connections already open are
    // closed here.
    for (PGconn* conn : all_) PQfinish(conn);
    throw;
  }
  idle_ = all_;
}

PgPool::~PgPool() {
  for (PGconn* conn : all_) PQfinish(conn);
}

PgResult PgPool::Run(const char* sql, const PgParams& params) {
  PGconn* conn = Borrow();
  // Handed back however the statement ends.
  struct Lease {
    PgPool* pool;
    PGconn* conn;
    ~Lease() { pool->Return(conn); }
  } lease{this, conn};
  PgResult result(PQexecParams(conn, sql, static_cast<int>(params.values_.size()), nullptr,
                               params.values_.data(), params.lengths_.data(), params.formats_.data(), 1),
                  &PQclear);
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw StoreError("PostgreSQL: " + ConnectionError(conn));
  }
  return result;
}

void PgPool::Script(const char* sql) {
  PGconn* conn = Borrow();
  // Handed back however the statement ends.
  struct Lease {
    PgPool* pool;
    PGconn* conn;
    ~Lease() { pool->Return(conn); }
  } lease{this, conn};
  // PQexec accepts several statements in one text, which PQexecParams does not.
  PgResult result(PQexec(conn, sql), &PQclear);
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    throw StoreError("PostgreSQL: " + ConnectionError(conn));
  }
}

std::string PgPool::Bytes(const PGresult* result, int row, int column) {
  return std::string(PQgetvalue(result, row, column), PQgetlength(result, row, column));
}

int64_t PgPool::Long(const PGresult* result, int row, int column) {
  // A binary bigint is eight bytes, most significant first: 0 0 0 0 0 0 1 2 reads as 258. The
  // column must really be a bigint, as eight bytes are copied whatever its length.
  uint64_t network = 0;
  std::memcpy(&network, PQgetvalue(result, row, column), sizeof network);
  return static_cast<int64_t>(be64toh(network));
}

int PgPool::Int(const PGresult* result, int row, int column) {
  uint32_t network = 0;
  std::memcpy(&network, PQgetvalue(result, row, column), sizeof network);
  return static_cast<int>(ntohl(network));
}

bool PgPool::AffectedOne(const PGresult* result) {
  return std::strcmp(PQcmdTuples(const_cast<PGresult*>(result)), "1") == 0;
}

PGconn* PgPool::Borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty(); });
  PGconn* conn = idle_.back();
  idle_.pop_back();
  lock.unlock();
  // Done after unlocking, since a reconnect can take long and would hold up the other threads. If
  // it fails, the statement that follows fails and throws.
  if (PQstatus(conn) != CONNECTION_OK) PQreset(conn);
  return conn;
}

void PgPool::Return(PGconn* conn) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(conn);
  }
  returned_.notify_one();
}

}  // namespace backup
