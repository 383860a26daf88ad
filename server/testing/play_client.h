#pragma once
// A client of the play services for tests and benchmarks, speaking as the game does: one
// POST a call, the fields as the "request" part, the answer's lines read back.
#include <httplib.h>

#include <map>
#include <string>
#include <vector>

namespace backup {

struct PlayReply {
  int status = 0;  // 0: the transfer failed
  std::map<std::string, std::string> fields;        // the first value of each key
  std::vector<std::string> top, near;                // the board's rows, "rank name score"
  std::string get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? "" : it->second;
  }
  std::string result() const { return get("result"); }
};

class PlayClient {
 public:
  explicit PlayClient(int port, const std::string& sourceAddress = "");

  PlayReply Call(const std::string& op, const std::map<std::string, std::string>& fields);
  // Signs in (or creates) and keeps the token for the calls below.
  PlayReply SignIn(const std::string& name, const std::string& password);
  PlayReply Score(const std::string& board, long long score);
  PlayReply Board(const std::string& board);
  PlayReply ReadSlot();
  PlayReply WriteSlot(long long version, const std::string& data);
  PlayReply Ping();

  std::string token;

 private:
  httplib::Client http_;
};

}  // namespace backup
