/*
 * Carries one request to the game server and turns the answer into a Reply. A Call posts its
 * fields as key=value lines in a small text part; its owner polls Done each frame until it returns
 * true and only then takes Result. ReadReply folds HTTP failures and the server's own result words
 * into one Status.
 */
#include "persistence/play_service_client.h"

#include <charconv>
#include <sstream>

#include "platform/http_client.h"
#include "platform/settings.h"

namespace play {
namespace {

eng::HttpLimits Limits() {
  eng::HttpLimits l;
  l.timeoutSeconds = Call::kTimeoutSeconds + 5;
  l.maxBodyBytes = 64 * 1024;
  return l;
}

}  // namespace

const char* StatusName(Status status) {
  switch (status) {
    case Status::kSuccess: return "SUCCESS";
    case Status::kTimeout: return "TIMEOUT";
    case Status::kInternalError: return "INTERNAL_ERROR";
    case Status::kAuthenticationError: return "AUTHENTICATION_ERROR";
    case Status::kBadInput: return "BAD_INPUT";
    case Status::kConflict: return "CONFLICT";
  }
  return "INTERNAL_ERROR";
}

std::string Reply::Get(const std::string& key) const {
  auto it = fields.find(key);
  return it == fields.end() ? "" : it->second;
}

// The whole text must be a number: "12" gives 12, while "12a", a missing field or an overflowing
// value gives 0.
long long Reply::Long(const std::string& key) const {
  const std::string text = Get(key);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Splits at white space, so "3 ann 1200" passes and a name with a space fails. On failure the row
// may be partly written.
bool ParseRow(const std::string& text, BoardRow* row) {
  std::istringstream in(text);
  std::string extra;
  if (!(in >> row->rank >> row->name >> row->score)) return false;
  return !(in >> extra);
}

std::string Call::ServerUrl() {
  // Trailing slashes go, because the caller appends "/games/" itself.
  std::string base = eng::CurrentSettings().Get("games.server_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

Call::Call(const std::string& op, const std::map<std::string, std::string>& fields) {
  std::string text;
  // Values must hold no line break, since that is what ends a field.
  for (const auto& [key, value] : fields) text += key + "=" + value + "\n";
  const eng::HttpFilePart part{"request", "request.txt", "text/plain", text};
  request_ = eng::Http().PostFile(ServerUrl() + "/games/" + op, part, Limits());
}

bool Call::Done(float deltaTime) {
  // Tested before the clock, so an answer arriving in the last frame still counts.
  if (request_->Ended()) return true;
  waited_ += deltaTime;
  if (waited_ > kTimeoutSeconds) {
    request_->Abandon();
    timedOut_ = true;
    return true;
  }
  return false;
}

Reply Call::Result() const {
  if (timedOut_) return Reply{Status::kTimeout, {}, {}, {}};
  return ReadReply(request_->Status(), request_->Error(), request_->Body());
}

Reply ReadReply(long status, const std::string& error, const std::string& body) {
  Reply reply;
  std::istringstream in(body);
  for (std::string line; std::getline(in, line);) {
    // Only the first "=" divides, so a value may contain more of them.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "top") reply.top.push_back(value);
    if (key == "near") reply.near.push_back(value);
    // emplace keeps the first value of a repeated key; the repeated top and near lines are
    // gathered in full above.
    reply.fields.emplace(key, value);
  }
  const std::string result = reply.Get("result");
  // The order matters: 400 counts as bad input even with an error text. After that, status 0 gives
  // kTimeout and 500 gives kInternalError. The result word matters only on a 200, where an
  // unlisted word means success and a missing one an internal error.
  if (status == 400) reply.status = Status::kBadInput;
  else if (!error.empty() || status != 200) reply.status = status == 0 ? Status::kTimeout : Status::kInternalError;
  else if (result == "signed_out") reply.status = Status::kAuthenticationError;
  else if (result == "conflict") reply.status = Status::kConflict;
  else if (result == "refused" || result == "bad_name" || result == "wrong_password")
    reply.status = Status::kBadInput;
  else if (result == "wait") reply.status = Status::kInternalError;
  else if (result.empty()) reply.status = Status::kInternalError;
  else reply.status = Status::kSuccess;
  return reply;
}

}  // namespace play
