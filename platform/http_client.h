#pragma once
// The engine's HTTP client: GET, and POST of a multipart form with one file part. Requests
// never block a frame: the world polls the client once per frame, and a request tells
// whether it has ended, its error text and its body. A backend does the transfer (curl);
// without one, every request ends at once with an error, so the game runs offline.
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

// Limits of one request. A server that sends megabytes of junk, or never answers, costs
// bounded memory and ends in an error.
struct HttpLimits {
  double timeoutSeconds = 60;             // the whole transfer, in real time
  double connectTimeoutSeconds = 10;
  size_t maxBodyBytes = 1024 * 1024;      // a longer answer fails, with its body dropped
};

// The one file part of a multipart form.
struct HttpFilePart {
  std::string field;        // the form's field name ("file")
  std::string fileName;     // the file name the part carries
  std::string contentType;  // "text/txt"
  std::string content;      // the file's bytes
};

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool Ended() const = 0;
  // Empty unless the transfer failed or the server answered with an error status (400 and
  // above); then a short text naming the failure.
  virtual const std::string& Error() const = 0;
  // The body as received (complete once Ended()); empty after a failure of the transfer.
  virtual const std::string& Body() const = 0;
  virtual long Status() const = 0;  // the HTTP status, 0 when none came
  // Stops the transfer; the request then counts as ended with the error "abandoned".
  virtual void Abandon() = 0;
};

// Owns the request: dropping a request that has not ended abandons it.
using HttpHandle = std::unique_ptr<HttpRequest>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpHandle Get(const std::string& url, const HttpLimits& limits = {}) = 0;
  virtual HttpHandle PostFile(const std::string& url, const HttpFilePart& part,
                              const HttpLimits& limits = {}) = 0;
  // Moves the transfers on and marks the requests that ended; never waits.
  virtual void Poll() = 0;
  // Requests that have not ended.
  virtual size_t InFlight() const = 0;
};

// A client with no network: each request has ended before it is returned, with an error.
std::unique_ptr<HttpClient> MakeOfflineHttpClient();

// The current world's client (offline until a front end installs a backend).
HttpClient& Http();

}  // namespace eng
