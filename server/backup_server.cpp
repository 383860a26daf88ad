#include "server/backup_server.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "server/name_string_check.h"

// Refusals of bad requests use HTTP error statuses, so the game's client sees a failed
// exchange; the game's own answers ("Uploaded!", "There is no data." ...) come with 200.

namespace backup {
namespace {

constexpr const char* kUploadPath = "/usergamedata/dataupload.php";
constexpr const char* kIdCheckPath = "/usergamedata/dataidcheck.php";
constexpr const char* kDocumentPath = R"(/usergamedata/data/([A-Za-z0-9_]+)\.txt)";
constexpr const char* kDownloadCheckPath = "/usergamedata/downloadcheck.php";
constexpr const char* kPostPath = "/post.xml";
constexpr size_t kMultipartAllowance = 16 * 1024;

void Answer(Response& res, int status, const std::string& body) {
  res.status = status;
  res.SetContent(body, "text/plain; charset=utf-8");
}

// A query value given exactly once; repeated keys are refused rather than guessed at.
std::optional<std::string> Single(const Request& req, const char* key) {
  if (req.ParamCount(key) != 1) return std::nullopt;
  return req.Param(key);
}

// Log text for something a client sent: no control characters, bounded length.
std::string Printable(const std::string& text, size_t limit) {
  std::string out;
  for (unsigned char c : text.substr(0, limit)) out.push_back(c < 0x20 || c >= 0x7f ? '?' : c);
  if (text.size() > limit) out += "...";
  return out;
}

constexpr const char* kPlayPrefix = "/games/";
constexpr const char* kPlayPart = "request";

bool IsPlayPath(const std::string& path) { return path.rfind(kPlayPrefix, 0) == 0; }

bool IsDocumentPath(const std::string& path) {
  return path.rfind("/usergamedata/data/", 0) == 0;
}

std::string Outcome(const Request& req, const Response& res) {
  if (res.status == 200 && (IsDocumentPath(req.path) || req.path == kPostPath)) {
    return std::to_string(res.body.size()) + " bytes served";
  }
  if (res.body.empty()) return "-";
  // A play answer may carry a token or a save: its first line says enough.
  if (IsPlayPath(req.path)) return Printable(res.body.substr(0, res.body.find('\n')), 40);
  if (res.body.size() > 40) return std::to_string(res.body.size()) + " bytes";
  return Printable(res.body, 40);
}

Response Refusal(int status, const std::string& body) {
  Response res;
  Answer(res, status, body);
  return res;
}

}  // namespace

size_t BackupServerConfig::DefaultHashThreads() {
  return std::clamp<size_t>(std::thread::hardware_concurrency() / 4, 1, 4);
}

BackupServer::BackupServer(BackupServerConfig config, std::unique_ptr<SaveStore> store,
                           LogSink log, ServerClock clock)
    : config_(std::move(config)),
      store_(std::move(store)),
      log_(std::move(log)),
      clock_(std::move(clock)),
      hash_(config_.secret),
      hasher_(config_.pbkdf2Iterations),
      idChecks_(config_.idChecksPerMinute, std::chrono::seconds(60)),
      uploads_(config_.uploadsPerMinute, std::chrono::seconds(60)),
      gate_(config_.passwordGate),
      reservations_(config_.downloadWindow, config_.restoreReportWindow),
      hashPool_(config_.hashThreads, config_.hashQueue ? config_.hashQueue : 4 * config_.hashThreads) {
  FrontLimits limits = config_.front;
  limits.workers = config_.threads;
  limits.maxBodyBytes = config_.maxDocumentBytes + kMultipartAllowance;
  front_ = std::make_unique<HttpFront>(limits, Routes());
  front_->SetExceptionHandler(
      [this](const Request& q, Response& s, std::exception_ptr ep) { ServerError(q, s, ep); });
  front_->SetLogger([this](const Request& q, const Response& s) { LogRequest(q, s); });
}

BackupServer::~BackupServer() {
  Stop();
  // The request workers finish first (they hand work to the pool and the timer); what the
  // pool and the timer still finish afterwards is logged and dropped.
  front_.reset();
}

RouteTable BackupServer::Routes() {
  RouteTable routes;
  if (config_.console) {
    config_.console->Attach(store_.get(), config_.play.get());
    config_.console->AddRoutes(routes);
  }
  routes.Add("POST", kUploadPath, [this](const Request& q, Response& s) { Upload(q, s); });
  routes.Add("GET", kIdCheckPath, [this](const Request& q, Response& s) { IdCheck(q, s); });
  routes.Add("GET", kDocumentPath, [this](const Request& q, Response& s) { Document(q, s); });
  routes.Add("GET", kDownloadCheckPath, [this](const Request& q, Response& s) { DownloadCheck(q, s); });
  routes.Add("GET", kPostPath, [this](const Request& q, Response& s) { PostFile(q, s); });
  if (config_.play) {
    for (const std::string& op : PlayService::Operations()) {
      auto handler = [this](const Request& q, Response& s) { Play(q, s); };
      // The bare request answers both ways, so a benchmark can set it against a POST.
      if (op == "ping") routes.Add("GET", kPlayPrefix + op, handler);
      routes.Add("POST", kPlayPrefix + op, handler);
    }
  }
  return routes;
}

int BackupServer::Bind(const std::string& host, int port) { return front_->Bind(host, port); }

void BackupServer::Run() { front_->Run(); }

void BackupServer::Start() {
  ended_ = false;
  thread_ = std::thread([this] {
    Run();
    ended_ = true;
  });
  // Run() ends at once when nothing was bound; then there is nothing to wait for.
  while (!front_->running() && !ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BackupServer::Stop() {
  front_->RequestStop();
  if (thread_.joinable()) thread_.join();
}

void BackupServer::Upload(const Request& req, Response& res) {
  auto id = Single(req, "saveid");
  auto password = Single(req, "savepw");
  auto fileName = Single(req, "filename");
  auto hash = Single(req, "hash");
  if (!id || !NameStringCheck(*id)) return Answer(res, 400, "Bad save id.");
  if (!hash || !hash_.Matches(*id, *hash)) return Answer(res, 403, "Bad hash.");
  if (!password || !NameStringCheck(*password)) return Answer(res, 400, "Bad password.");
  const std::string expectedName = *id + ".txt";
  if (!fileName || *fileName != expectedName) return Answer(res, 400, "Bad file name.");
  if (req.FileCount("file") != 1) return Answer(res, 400, "No file part.");
  FormPart part = req.File("file");
  if (part.fileName != expectedName) return Answer(res, 400, "Bad file name.");
  if (part.content.size() > config_.maxDocumentBytes) return Answer(res, 413, "Upload too large.");
  if (part.content.empty()) return Answer(res, 400, "Empty document.");
  // A taken id is answered before the slow password hash is spent on it, and is not
  // counted against the address: only new saves cost a hash.
  if (store_->Find(*id)) return Answer(res, 200, "AlreadyName");
  if (!uploads_.Allow(req.remoteAddr, clock_())) return Answer(res, 429, "Too many uploads.");
  Hashed(res.Later(), [this, id = *id, password = *password, document = std::move(part.content)] {
    StoredSave save{hasher_.Hash(password), document, false};
    return Refusal(200, store_->Insert(id, save) ? "Uploaded!" : "AlreadyName");
  });
}

void BackupServer::IdCheck(const Request& req, Response& res) {
  if (!idChecks_.Allow(req.remoteAddr, clock_())) return Answer(res, 429, "Too many requests.");
  auto id = Single(req, "saveid");
  auto password = Single(req, "savepw");
  auto hash = Single(req, "hash");
  if (!id || !NameStringCheck(*id)) return Answer(res, 400, "Bad save id.");
  if (!hash || !hash_.Matches(*id, *hash)) return Answer(res, 403, "Bad hash.");
  if (!password || !NameStringCheck(*password)) return Answer(res, 400, "Bad password.");
  std::optional<StoredSave> save = store_->Find(*id);
  if (!save) return Answer(res, 200, "There is no data.");
  TimePoint now = clock_();
  TimePoint until;
  switch (gate_.Admit(*id, req.remoteAddr, now, &until)) {
    case PasswordGate::Verdict::kRefuse:
      return Answer(res, 429, "Too many requests.");
    case PasswordGate::Verdict::kNow:
      return CheckPassword(*id, req.remoteAddr, *password, std::move(*save), res.Later(), std::nullopt);
    case PasswordGate::Verdict::kWait: {
      // Released with the other held checks of this save: if the hashing queue is full
      // then, it waits for room a while longer rather than being refused after its wait.
      auto room = std::chrono::steady_clock::now() + (until - now) + config_.passwordGate.maxDelay;
      Finish finish = res.Later();
      bool held = timer_.After(until - now, [this, id = *id, address = req.remoteAddr, password = *password,
                                             save = std::move(*save), finish, room] {
        CheckPassword(id, address, password, save, finish, room);
      });
      if (!held) {
        gate_.Withdraw(*id, req.remoteAddr);
        finish(Refusal(503, "Server busy."));
      }
      return;
    }
  }
}

void BackupServer::CheckPassword(std::string id, std::string address, std::string password,
                                 StoredSave save, Finish finish,
                                 std::optional<std::chrono::steady_clock::time_point> retryUntil) {
  auto check = [this, id, address, password, save] {
    bool right = PasswordHasher::Verify(password, save.password);
    gate_.Done(id, address, right, clock_());
    // The password comes first, so a stranger learns nothing about the save's state.
    if (!right) return Refusal(200, "The password is incorrect.");
    // One installation restores a save: the first check reserves it, any other check
    // while it is reserved hears that it is used.
    if (save.used || !reservations_.Reserve(id, address, clock_())) {
      return Refusal(200, "It is already used data.");
    }
    return Refusal(200, "download_ok");
  };
  if (TryHash(finish, check)) return;
  if (retryUntil && std::chrono::steady_clock::now() < *retryUntil &&
      timer_.After(std::chrono::milliseconds(50), [=, this] {
        CheckPassword(id, address, password, save, finish, retryUntil);
      })) {
    return;
  }
  gate_.Withdraw(id, address);
  finish(Refusal(503, "Server busy."));
}

bool BackupServer::Hashed(Finish finish, std::function<Response()> work) {
  bool queued = TryHash(finish, std::move(work));
  if (!queued) finish(Refusal(503, "Server busy."));
  return queued;
}

bool BackupServer::TryHash(Finish finish, std::function<Response()> work) {
  return hashPool_.TrySubmit([this, finish, work = std::move(work)] {
    try {
      finish(work());
    } catch (const std::exception& e) {
      log_(std::string("server error: ") + e.what());
      finish(Refusal(500, "Server error."));
    }
  });
}

void BackupServer::Document(const Request& req, Response& res) {
  // A HEAD would spend the one fetch without delivering the document.
  if (req.method != "GET") return Answer(res, 405, "");
  const std::string id = req.matches[1];
  if (!NameStringCheck(id) || !reservations_.Serve(id, req.remoteAddr, clock_())) {
    res.status = 404;
    return;
  }
  std::optional<StoredSave> save = store_->Find(id);
  if (!save || save->used) {
    res.status = 404;
    return;
  }
  res.status = 200;
  res.SetContent(save->document, "text/plain; charset=utf-8");
}

void BackupServer::DownloadCheck(const Request& req, Response& res) {
  auto id = Single(req, "saveid");
  auto hash = Single(req, "hash");
  if (!id || !NameStringCheck(*id)) return Answer(res, 400, "Bad save id.");
  if (!hash || !hash_.Matches(*id, *hash)) return Answer(res, 403, "Bad hash.");
  // Only the address that was just served the document may retire the save.
  if (!reservations_.MayReport(*id, req.remoteAddr, clock_())) {
    return Answer(res, 403, "Not downloaded here.");
  }
  bool marked = store_->MarkUsed(*id);
  reservations_.End(*id);
  Answer(res, 200, marked ? "Checked." : "There is no data.");
}

void BackupServer::PostFile(const Request&, Response& res) {
  if (config_.postFile.empty()) {
    res.status = 404;
    return;
  }
  std::ifstream in(config_.postFile, std::ios::binary);
  std::ostringstream text;
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    log_("post file " + config_.postFile + " cannot be read");
    res.status = 404;
    return;
  }
  res.status = 200;
  res.SetContent(text.str(), "text/xml; charset=utf-8");
}

// The fields come as the one file part "request" of a form ("key=value" lines), never in
// the address, where a password or a token would end up in logs along the way.
void BackupServer::Play(const Request& req, Response& res) {
  PlayRequest request;
  request.op = req.path.substr(std::string(kPlayPrefix).size());
  request.address = req.remoteAddr;
  if (req.method == "POST") {
    if (req.files.size() != 1 || req.FileCount(kPlayPart) != 1) {
      return Answer(res, 400, "result=bad_request\nreason=one part named request\n");
    }
    std::optional<PlayFields> fields = ParsePlayFields(req.File(kPlayPart).content);
    if (!fields) return Answer(res, 400, "result=bad_request\nreason=fields\n");
    request.fields = std::move(*fields);
  }
  PlayResponse answer = config_.play->Handle(request);
  Answer(res, answer.status, answer.body);
}

void BackupServer::ServerError(const Request&, Response& res,
                               std::exception_ptr ep) {
  try {
    std::rethrow_exception(ep);
  } catch (const std::exception& e) {
    log_(std::string("server error: ") + e.what());
  } catch (...) {
    log_("server error");
  }
  Answer(res, 500, "Server error.");
}

void BackupServer::LogRequest(const Request& req, const Response& res) {
  if (config_.console) config_.console->Observe(res.status);
  // The path only: the query holds the password and the hash.
  log_(req.remoteAddr + " " + Printable(req.method, 10) + " " + Printable(req.path, 200) + " " +
       std::to_string(res.status) + " " + Outcome(req, res));
}

}  // namespace backup
