#pragma once
// The operator console at /console: the mailbox's posts (listed, added, changed, removed
// with the game's own checks), the saves (how many, the newest, one save's header, removing
// one), the server's health, and the leaderboards. Off unless a token is configured; a peer
// that is not this machine gets nothing unless the console is opened to the network.
#include <memory>
#include <string>

#include "server/console_auth.h"
#include "server/console_stats.h"
#include "server/post_file_editor.h"
#include "server/rate_limiter.h"
#include "server/route_table.h"

namespace backup {

class SaveStore;
class PlayService;

struct ConsoleConfig {
  std::string token;     // the operator's token; never logged
  std::string postFile;  // the post file the server serves; "" when none
  bool allowNetwork = false;  // also answer peers that are not this machine
};

class OperatorConsole {
 public:
  using LogSink = std::function<void(const std::string&)>;
  OperatorConsole(ConsoleConfig config, LogSink log);

  // The stores it shows; set by the server that carries it.
  void Attach(SaveStore* saves, PlayService* play) { saves_ = saves, play_ = play; }
  void AddRoutes(RouteTable& routes);
  // Every finished request of the server, for the health page.
  void Observe(int status) { stats_.Record(status); }

 private:
  using Form = std::multimap<std::string, std::string>;
  // Runs `page` for a signed-in operator from this machine (or the network, when allowed).
  void Guarded(const Request& req, Response& res, bool changes,
               const std::function<void(const Request&, const Form&, const std::string&, Response&)>& page);
  void SignIn(const Request& req, Response& res);
  void SignOut(const Request& req, Response& res);
  void Health(const Request& req, const std::string& notice, const std::string& formToken, Response& res);
  void Mail(const Request& req, const std::string& notice, bool error, const std::string& formToken, Response& res);
  void MailPage(const Request& req, const std::string& notice, bool error, const std::string& formToken,
                const PostForm* draft, int draftPosition, Response& res);
  void MailSave(const Request& req, const Form& form, const std::string& formToken, Response& res);
  void MailRemove(const Request& req, const Form& form, const std::string& formToken, Response& res);
  void Saves(const Request& req, const std::string& notice, bool error, const std::string& formToken, Response& res);
  void SaveRemove(const Request& req, const Form& form, const std::string& formToken, Response& res);
  void Boards(const Request& req, const std::string& notice, bool error, const std::string& formToken, Response& res);
  void BoardRemove(const Request& req, const Form& form, const std::string& formToken, Response& res);

  ConsoleConfig config_;
  LogSink log_;
  ConsoleAuth auth_;
  ConsoleStats stats_;
  RateLimiter signIns_;
  std::unique_ptr<PostFileEditor> posts_;
  SaveStore* saves_ = nullptr;
  PlayService* play_ = nullptr;
};

// The form fields of a urlencoded body.
std::multimap<std::string, std::string> FormFields(const Request& req);

}  // namespace backup
