/*
 * Turns a call into key=value lines posted as one multipart part, and parses the lines of the
 * answer into a PlayReply. SignIn keeps the token in the client, and the score, board and slot
 * calls send whatever token is held, so before a successful sign-in they go out with an empty one.
 * Ping is a plain GET read by the same parser.
 */
#include "server/testing/play_client.h"

namespace backup {

PlayClient::PlayClient(int port, const std::string& sourceAddress) : http_("127.0.0.1", port) {
  if (!sourceAddress.empty()) http_.set_interface(sourceAddress);
  http_.set_connection_timeout(10, 0);
  http_.set_read_timeout(30, 0);
}

namespace {
// A line without = is skipped. The first = splits the others, so a value may contain one itself:
// a=b=c gives key a and value b=c.
PlayReply Read(const httplib::Result& result) {
  PlayReply reply;
  if (!result) return reply;
  reply.status = result->status;
  const std::string& body = result->body;
  size_t at = 0;
  while (at < body.size()) {
    size_t end = body.find('\n', at);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(at, end - at);
    // Steps over the line feed; after a last line without one this lands past the end and stops
    // the loop.
    at = end + 1;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "top") reply.top.push_back(value);
    if (key == "near") reply.near.push_back(value);
    // emplace leaves an existing key alone, so a repeated key keeps its first value here while the
    // rows of top and near pile up in order.
    reply.fields.emplace(key, value);
  }
  return reply;
}
}  // namespace

PlayReply PlayClient::Call(const std::string& op, const std::map<std::string, std::string>& fields) {
  std::string text;
  for (const auto& [key, value] : fields) text += key + "=" + value + "\n";
  httplib::MultipartFormDataItems items = {{"request", text, "request.txt", "text/plain"}};
  return Read(http_.Post("/games/" + op, items));
}

PlayReply PlayClient::SignIn(const std::string& name, const std::string& password) {
  PlayReply reply = Call("signin", {{"name", name}, {"password", password}});
  // An answer without a token, such as a failed transfer, leaves the earlier one in place.
  if (!reply.get("token").empty()) token = reply.get("token");
  return reply;
}

PlayReply PlayClient::Score(const std::string& board, long long score) {
  return Call("score", {{"token", token}, {"board", board}, {"score", std::to_string(score)}});
}

PlayReply PlayClient::Board(const std::string& board) { return Call("board", {{"token", token}, {"board", board}}); }

PlayReply PlayClient::ReadSlot() { return Call("slot_read", {{"token", token}}); }

PlayReply PlayClient::WriteSlot(long long version, const std::string& data) {
  return Call("slot_write", {{"token", token}, {"version", std::to_string(version)}, {"data", data}});
}

PlayReply PlayClient::Ping() { return Read(http_.Get("/games/ping")); }

}  // namespace backup
