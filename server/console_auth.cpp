/*
 * Decides whether a request comes from the operator, by either of two ways: the configured token
 * in a bearer header, or a session cookie handed out after sign-in. OpenSession stores a random id
 * with its form token, and SessionOf finds it again for Allowed and FormAllowed. The session map
 * is shared between requests and touched only under mutex_.
 */
#include "server/console_auth.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace backup {
namespace {

// Equal strings of any length, in time that depends on the offered length only.
bool SameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    CRYPTO_memcmp(b.data(), b.data(), b.size());  // the same work either way
    return false;
  }
  // CRYPTO_memcmp does not stop at the first difference, as == may, so timing does not show how
  // much matched.
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// 32 random bytes become 64 hex digits, high half first: 0xAF gives "af". Throws rather than
// return a guessable value.
std::string RandomHex() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random source");
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : bytes) hex += {digits[b >> 4], digits[b & 15]};
  return hex;
}

std::string CookieValue(const Request& req, const std::string& name) {
  const std::string header = req.Header("cookie");
  size_t at = 0;
  while (at < header.size()) {
    size_t end = header.find(';', at);
    if (end == std::string::npos) end = header.size();
    std::string pair = header.substr(at, end - at);
    const size_t start = pair.find_first_not_of(' ');
    if (start != std::string::npos) pair = pair.substr(start);
    // Including the "=" keeps a cookie whose name merely starts the same from matching. The first
    // match wins.
    if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
    at = end + 1;
  }
  return "";
}

bool ConsoleAuth::TokenMatches(const std::string& offered) const { return SameSecret(offered, token_); }

std::optional<std::string> ConsoleAuth::SessionOf(const Request& req) {
  const std::string id = CookieValue(req, kCookie);
  if (id.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  // Expired sessions are swept before the search, so one can never be found. Using a session does
  // not extend it.
  for (auto it = sessions_.begin(); it != sessions_.end();) it = it->second.expires < now ? sessions_.erase(it) : ++it;
  // The map finds by comparison, which may leak timing of a guessed id; a random 256-bit id
  // leaves nothing useful to learn from that.
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return std::nullopt;
  return it->second.formToken;
}

bool ConsoleAuth::Allowed(const Request& req, std::string* formToken) {
  const std::string auth = req.Header("authorization");
  // A bearer header settles the matter alone; a wrong one does not fall back to the cookie.
  if (auth.rfind("Bearer ", 0) == 0) {
    formToken->clear();
    return TokenMatches(auth.substr(7));
  }
  std::optional<std::string> session = SessionOf(req);
  if (!session) return false;
  *formToken = *session;
  return true;
}

std::string ConsoleAuth::OpenSession(std::string* formToken) {
  const std::string id = RandomHex();
  *formToken = RandomHex();
  std::lock_guard lock(mutex_);
  sessions_[id] = {*formToken, std::chrono::steady_clock::now() + kSessionLife};
  return id;
}

void ConsoleAuth::CloseSession(const Request& req) {
  const std::string id = CookieValue(req, kCookie);
  std::lock_guard lock(mutex_);
  sessions_.erase(id);
}

bool ConsoleAuth::FormAllowed(const Request& req, const std::string& offered) {
  const std::string auth = req.Header("authorization");
  // Browsers attach cookies by themselves but not a bearer header, so its sender needs no form
  // token.
  if (auth.rfind("Bearer ", 0) == 0) return TokenMatches(auth.substr(7));
  std::optional<std::string> session = SessionOf(req);
  return session && SameSecret(offered, *session);
}

}  // namespace backup
