#pragma once
// Who may use the operator console: a request that carries the operator's token (as
// "Authorization: Bearer TOKEN") or the cookie of a session opened by signing in with it.
// Tokens are compared in constant time; a session has its own token for the forms that
// change something, so that another site cannot post them in the operator's name.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/http_request.h"

namespace backup {

class ConsoleAuth {
 public:
  static constexpr const char* kCookie = "imconsole";
  static constexpr std::chrono::hours kSessionLife{12};

  explicit ConsoleAuth(std::string token) : token_(std::move(token)) {}

  bool TokenMatches(const std::string& offered) const;
  // Signed in (bearer or session cookie). *formToken is the session's form token ("" for a
  // bearer request, which needs none: no browser sends that header on its own).
  bool Allowed(const Request& req, std::string* formToken);
  // A new session for a correct token: its cookie value and form token.
  std::string OpenSession(std::string* formToken);
  void CloseSession(const Request& req);
  // A form that changes something must carry the session's form token (bearer: none needed).
  bool FormAllowed(const Request& req, const std::string& offeredFormToken);

 private:
  std::optional<std::string> SessionOf(const Request& req);

  std::string token_;
  std::mutex mutex_;
  struct Session {
    std::string formToken;
    std::chrono::steady_clock::time_point expires;
  };
  std::map<std::string, Session> sessions_;  // by the cookie's value
};

// 32 random bytes as hex, from the system's random source.
std::string RandomHex();
// The value of one cookie of the request, or "".
std::string CookieValue(const Request& req, const std::string& name);

}  // namespace backup
