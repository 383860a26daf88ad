/*
 * Stores saves in one PostgreSQL table over a fixed set of connections shared between threads. The
 * constructor first collects the address values to hide, then connects, creates the table and only
 * then fills idle_. Each public method borrows a connection through a Lease, runs one statement
 * and copies the answer out. Run reports failure as a null result, and the caller turns it into a
 * StoreError with Fail while it still holds the connection, because the error text lives there.
 * ErrorOf blanks the hidden values before a message is thrown.
 */
#include "server/postgres_save_store.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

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
// An existing save_id is left untouched and gives an affected count of 0, which Insert answers as
// false.
constexpr const char* kInsertSql =
    "INSERT INTO saves(save_id, salt, password_hash, iterations, document) "
    "VALUES($1, $2, $3, $4::integer, $5) ON CONFLICT (save_id) DO NOTHING";
constexpr const char* kFindSql =
    "SELECT salt, password_hash, iterations, document, used FROM saves WHERE save_id = $1";
constexpr const char* kMarkUsedSql = "UPDATE saves SET used = TRUE WHERE save_id = $1";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The values an address holds besides the user name, longest first, so that a longer
// one is blanked before a shorter one inside it. Null when libpq cannot read the address.
std::optional<std::vector<std::string>> ValuesBesidesUser(const std::string& uri) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
  if (error) PQfreemem(error);  // it quotes the address: never shown
  if (!options) return std::nullopt;
  std::vector<std::string> values;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    // An empty value would match at each position, and the replacing loop in ErrorOf would never
    // end.
    if (o->val && *o->val && std::strcmp(o->keyword, "user") != 0) values.emplace_back(o->val);
  }
  PQconninfoFree(options);
  // With the values game and game-host, blanking game first would leave "...-host" in the message.
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return values;
}

// "postgresql://user@..." : what of the address may be shown.
std::string Shown(const std::string& uri) {
  // Searches the text itself, since it must also work for an address libpq could not parse. With
  // no @ there is no user to show, so only the scheme and dots remain; without a scheme either,
  // only the dots.
  size_t scheme = uri.find("://");
  size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  size_t at = uri.find('@', start);
  size_t end = uri.find_first_of(":@/?", start);
  std::string user = at != std::string::npos && end != std::string::npos ? uri.substr(start, end - start) : "";
  return uri.substr(0, start) + (user.empty() ? "" : user + "@") + "...";
}

// Parameters as libpq wants them: texts as text, byte strings as binary.
struct Params {
  // These point into the caller's strings, which must outlive the statement; a temporary passed to
  // Text or Bytes would dangle once its line ends.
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

// Runs one statement; results come back binary. Null on anything but success.
Result Run(PGconn* conn, const char* sql, const Params& params) {
  Result result(PQexecParams(conn, sql, static_cast<int>(params.values.size()), nullptr,
                             params.values.data(), params.lengths.data(),
                             params.formats.data(), 1),
                &PQclear);
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) result.reset();
  return result;
}

std::string Field(const PGresult* result, int column) {
  return std::string(PQgetvalue(result, 0, column), PQgetlength(result, 0, column));
}

int IntField(const PGresult* result, int column) {
  // A binary integer is four bytes, most significant first: 0 0 1 2 becomes 258.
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
  // Also runs when Fail throws, but after the message has been built, so the next borrower cannot
  // change it.
  ~Lease() { store_.Return(conn_); }
  PGconn* get() const { return conn_; }

 private:
  PostgresSaveStore& store_;
  PGconn* conn_;
};

PostgresSaveStore::PostgresSaveStore(const std::string& uri, int connections) {
  auto values = ValuesBesidesUser(uri);
  if (!values) throw StoreError("cannot connect to PostgreSQL: the address " + Shown(uri) + " is malformed");
  // Filled before the first Connect, whose error message is blanked with these values.
  hidden_ = std::move(*values);
  try {
    for (int i = 0; i < connections; ++i) all_.push_back(Connect(uri));
    // Uses a connection directly, since idle_ is still empty and a Lease would wait forever. There
    // must be at least one connection for front() to be valid.
    if (!Run(all_.front(), kSchema, Params{})) Fail(all_.front());
  } catch (...) {
    // No destructor runs after a throw here, so the open connections are closed by hand.
    for (PGconn* conn : all_) PQfinish(conn);
    throw;
  }
  idle_ = all_;
}

PGconn* PostgresSaveStore::Connect(const std::string& uri) const {
  PGconn* conn = PQconnectdb(uri.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string message = "cannot connect to PostgreSQL at " + Shown(uri) + ": " + ErrorOf(conn);
    PQfinish(conn);
    throw StoreError(message);
  }
  // Notices such as "relation already exists, skipping" are not worth a log line.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  return conn;
}

std::string PostgresSaveStore::ErrorOf(PGconn* conn) const {
  std::string message = conn ? PQerrorMessage(conn) : "out of memory";
  // libpq's messages run over several lines; a log line is one.
  for (char& c : message) c = c == '\n' || c == '\t' ? ' ' : c;
  while (!message.empty() && message.back() == ' ') message.pop_back();
  for (const std::string& value : hidden_) {
    // The search resumes after the three dots just written, so a value that is itself a dot cannot
    // loop forever.
    for (size_t at = message.find(value); at != std::string::npos; at = message.find(value, at + 3)) {
      message.replace(at, value.size(), "...");
    }
  }
  return message;
}

void PostgresSaveStore::Fail(PGconn* conn) const { throw StoreError("PostgreSQL: " + ErrorOf(conn)); }

PostgresSaveStore::~PostgresSaveStore() {
  for (PGconn* conn : all_) PQfinish(conn);
}

bool PostgresSaveStore::Insert(const std::string& saveId, const StoredSave& save) {
  // A named string, because Params keeps only a pointer to it until Run below.
  std::string iterations = std::to_string(save.password.iterations);
  Params params;
  params.Text(saveId).Bytes(save.password.salt).Bytes(save.password.digest);
  params.Text(iterations).Bytes(save.document);
  Lease lease(*this);
  Result result = Run(lease.get(), kInsertSql, params);
  if (!result) Fail(lease.get());
  return AffectedOne(result.get());
}

std::optional<StoredSave> PostgresSaveStore::Find(const std::string& saveId) {
  Params params;
  params.Text(saveId);
  Lease lease(*this);
  Result result = Run(lease.get(), kFindSql, params);
  if (!result) Fail(lease.get());
  if (PQntuples(result.get()) == 0) return std::nullopt;
  StoredSave save;
  save.password.salt = Field(result.get(), 0);
  save.password.digest = Field(result.get(), 1);
  save.password.iterations = IntField(result.get(), 2);
  save.document = Field(result.get(), 3);
  // A binary boolean is a single byte, 0 or 1, not the letters t and f of the text format.
  save.used = PQgetvalue(result.get(), 0, 4)[0] != 0;
  return save;
}

bool PostgresSaveStore::MarkUsed(const std::string& saveId) {
  Params params;
  params.Text(saveId);
  Lease lease(*this);
  Result result = Run(lease.get(), kMarkUsedSql, params);
  if (!result) Fail(lease.get());
  // An update counts the rows it matched, so marking a save that is already used still answers
  // true; false means there is no such save.
  return AffectedOne(result.get());
}

SaveOverview PostgresSaveStore::Overview() {
  SaveOverview o;
  o.backend = "PostgreSQL";
  Lease lease(*this);
  // Text results here: a handful of numbers, read once a page view.
  Result result(PQexec(lease.get(),
                       "SELECT (SELECT count(*) FROM saves), pg_total_relation_size('saves'), "
                       "(SELECT save_id FROM saves ORDER BY created_at DESC LIMIT 1), "
                       "(SELECT extract(epoch FROM max(created_at))::bigint FROM saves)"),
                &PQclear);
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) Fail(lease.get());
  o.count = std::stoll(PQgetvalue(result.get(), 0, 0));
  // The size includes indexes and out-of-line storage, not just the rows themselves.
  o.bytes = std::stoll(PQgetvalue(result.get(), 0, 1));
  // On an empty table both newest columns are null. In a filled one neither is, since save_id and
  // created_at are NOT NULL, so checking one covers the other and stoll gets a number.
  if (!PQgetisnull(result.get(), 0, 2)) {
    o.newestId = PQgetvalue(result.get(), 0, 2);
    o.newestAt = std::stoll(PQgetvalue(result.get(), 0, 3));
  }
  return o;
}

bool PostgresSaveStore::Remove(const std::string& saveId) {
  Params params;
  params.Text(saveId);
  Lease lease(*this);
  Result result = Run(lease.get(), "DELETE FROM saves WHERE save_id = $1", params);
  if (!result) Fail(lease.get());
  return AffectedOne(result.get());
}

PGconn* PostgresSaveStore::Borrow() {
  std::unique_lock lock(mutex_);
  // With all connections out, the caller waits here without a time limit until Return signals.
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
  // Notified after unlocking, so the woken thread need not wait for this one to release the mutex.
  returned_.notify_one();
}

}  // namespace backup
