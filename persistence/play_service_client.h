#pragma once
// The game's side of the play services on the game server ("games.server_url"): one POST a
// call, its fields as "key=value" lines in the form part "request", and the answer's lines
// read back. A call never blocks a frame: it is a request that the caller polls.
#include <map>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace play {

// How a call ended, as the logs name it.
enum class Status { kSuccess, kTimeout, kInternalError, kAuthenticationError, kBadInput, kConflict };
const char* StatusName(Status status);

struct Reply {
  Status status = Status::kInternalError;
  std::map<std::string, std::string> fields;  // the first value of each key
  std::vector<std::string> top, near;         // a board's rows, "rank name score"
  std::string Get(const std::string& key) const;
  long long Long(const std::string& key) const;  // 0 when absent or not a number
};

// One row of a board as the screen shows it.
struct BoardRow {
  long long rank = 0;
  std::string name;
  long long score = 0;
};
// "3 amy 50"; false for anything else.
bool ParseRow(const std::string& text, BoardRow* row);

class Call {
 public:
  static constexpr double kTimeoutSeconds = 15;
  // Starts op with these fields against the configured server. Never logs the fields: they
  // hold the password, the token and the save.
  Call(const std::string& op, const std::map<std::string, std::string>& fields);
  // Polled each frame; true once there is a reply (the request ended or timed out).
  bool Done(float deltaTime);
  Reply Result() const;

  static std::string ServerUrl();
  static bool Configured() { return !ServerUrl().empty(); }

 private:
  eng::HttpHandle request_;
  double waited_ = 0;
  bool timedOut_ = false;
};

// Reads an answer's body.
Reply ReadReply(long status, const std::string& error, const std::string& body);

}  // namespace play
