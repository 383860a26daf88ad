#pragma once
// The answer a handler fills in. A handler that cannot answer at once (it waits for the
// password hashing pool, or for a delay) takes Later() and returns; the reply goes when
// that function is called, from any thread, exactly once.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace backup {

struct Response;
using Finish = std::function<void(Response)>;

struct Response {
  int status = 200;
  std::string body;
  std::string contentType;
  std::vector<std::pair<std::string, std::string>> headers;  // extra ones, as given
  bool close = false;  // end the connection after this reply

  void SetContent(std::string text, std::string type) {
    body = std::move(text);
    contentType = std::move(type);
  }
  void SetHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }

  // Defers the reply; see above. Valid inside a handler only.
  Finish Later();
  bool deferred() const { return deferred_; }

  // Set by the front before the handler runs.
  std::function<Finish()> makeLater;

 private:
  bool deferred_ = false;
};

// "OK", "Not Found", ...; "Unknown" for a code without a text here.
const char* StatusText(int status);
// The whole reply as one buffer, so that it leaves in one write (one segment when small).
// headOnly: the length is announced, the body left out (a HEAD request).
std::string SerializeResponse(const Response& res, bool keepAlive, bool headOnly);

}  // namespace backup
