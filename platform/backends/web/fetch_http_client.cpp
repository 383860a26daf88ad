/*
 * Runs HTTP GET and multipart POST requests through emscripten's fetch. Start makes a Transfer
 * that the client's live list and the returned handle share; OnDone fills it when the browser
 * calls back, and the next Poll marks it ended. Wherever a fetch is closed, its pointer and its
 * userData are cleared first, so a callback made by the closing finds nothing to write to.
 */
#include "platform/backends/web/fetch_http_client.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace eng {
namespace {

struct Transfer {
  emscripten_fetch_t* fetch = nullptr;
  // Largest body accepted, in bytes; a longer one becomes an error with an empty body.
  size_t maxBody = 0;
  // Filled by the browser's callback between frames; handed on at the next poll, so that a
  // request ends at the same point of a frame as with the desktop client.
  bool arrived = false;
  // Set by Poll or Abandon, not by the callback.
  bool ended = false;
  long status = 0;
  std::string error, body;
  std::string requestBody, contentType;  // kept until the browser has sent them
};

// An empty error means success. The handle still reports the request as running until Poll sets
// ended.
void Finish(Transfer& t, std::string error) {
  t.arrived = true;
  t.error = std::move(error);
}

void OnDone(emscripten_fetch_t* f) {
  auto* t = static_cast<Transfer*>(f->userData);
  // A null userData marks a fetch that is already being closed, and its Transfer may be gone.
  if (!t || t->arrived) return;
  t->status = f->status;
  // Tested before the copy, so an oversized body never enters the Transfer; exactly maxBody bytes
  // still pass.
  if (f->numBytes > 0 && static_cast<size_t>(f->numBytes) > t->maxBody) {
    t->body.clear();
    Finish(*t, "the answer is longer than " + std::to_string(t->maxBody) + " bytes");
  } else {
    if (f->data && f->numBytes > 0) t->body.assign(f->data, static_cast<size_t>(f->numBytes));
    if (f->status == 0) {
      t->body.clear();
      // The browser tells a refused connection, a timeout and a refusal by CORS apart to
      // no page: one text for all.
      Finish(*t, "cannot reach the server");
    } else if (f->status >= 400) {
      // The body stays next to the error, so a caller can still read what came with a 404.
      Finish(*t, "HTTP status " + std::to_string(f->status));
    } else {
      Finish(*t, "");
    }
  }
  t->fetch = nullptr;
  f->userData = nullptr;
  emscripten_fetch_close(f);
}

class FetchRequest : public HttpRequest {
 public:
  explicit FetchRequest(std::shared_ptr<Transfer> t) : t_(std::move(t)) {}
  // Dropping the handle cancels a request that has not ended.
  ~FetchRequest() override {
    if (!t_->ended) Abandon();
  }
  bool Ended() const override { return t_->ended; }
  const std::string& Error() const override { return t_->error; }
  const std::string& Body() const override { return t_->body; }
  long Status() const override { return t_->status; }
  void Abandon() override {
    if (t_->ended) return;
    if (emscripten_fetch_t* f = t_->fetch) {
      t_->fetch = nullptr;
      f->userData = nullptr;  // closing calls back: nothing to tell any more
      emscripten_fetch_close(f);
    }
    t_->body.clear();
    t_->error = "abandoned";
    // Both flags are set at once: the handle reads as ended without a Poll, and the next Poll
    // drops the Transfer from the live list.
    t_->arrived = t_->ended = true;
  }

 private:
  std::shared_ptr<Transfer> t_;
};

class FetchHttpClient : public HttpClient {
 public:
  ~FetchHttpClient() override {
    for (auto& t : live_)
      if (emscripten_fetch_t* f = t->fetch) {
        t->fetch = nullptr;
        f->userData = nullptr;
        emscripten_fetch_close(f);
      }
  }

  HttpHandle Get(const std::string& url, const HttpLimits& limits) override {
    return Start("GET", url, limits, nullptr);
  }

  HttpHandle PostFile(const std::string& url, const HttpFilePart& part, const HttpLimits& limits) override {
    return Start("POST", url, limits, &part);
  }

  void Poll() override {
    for (auto& t : live_)
      if (t->arrived) t->ended = true;
    // This gives up only the client's share; the handle keeps the Transfer alive for reading.
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const auto& t) { return t->ended; }), live_.end());
  }

  size_t InFlight() const override {
    return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](const auto& t) { return !t->ended; }));
  }

 private:
  HttpHandle Start(const char* method, const std::string& url, const HttpLimits& limits, const HttpFilePart* part) {
    auto t = std::make_shared<Transfer>();
    t->maxBody = limits.maxBodyBytes;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Copying one byte less than the array holds leaves the zero from the init as terminator.
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = OnDone;
    attr.onerror = OnDone;
    attr.userData = t.get();
    // 1.5 seconds becomes 1500, and a negative limit becomes 0.
    attr.timeoutMSecs = static_cast<unsigned>(std::max(0.0, limits.timeoutSeconds) * 1000.0);
    // Header name, value, and the null that ends the list.
    const char* headers[3] = {nullptr, nullptr, nullptr};
    if (part) {
      const std::string boundary = Boundary(part->content);
      t->contentType = "multipart/form-data; boundary=" + boundary;
      t->requestBody = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + part->field +
                       "\"; filename=\"" + part->fileName + "\"\r\nContent-Type: " + part->contentType +
                       "\r\n\r\n" + part->content + "\r\n--" + boundary + "--\r\n";
      headers[0] = "Content-Type";
      headers[1] = t->contentType.c_str();
      attr.requestHeaders = headers;
      attr.requestData = t->requestBody.data();
      attr.requestDataSize = t->requestBody.size();
    }
    t->fetch = emscripten_fetch(&attr, url.c_str());
    // If OnDone has already run during the start, its error is kept. Otherwise this one reaches
    // the caller at the next Poll, like other failures.
    if (!t->fetch && !t->arrived) Finish(*t, "cannot start a transfer");
    live_.push_back(t);
    return std::make_unique<FetchRequest>(t);
  }

  // A boundary that the file does not contain.
  std::string Boundary(const std::string& content) {
    for (;;) {
      // The counter rises on each try, so a clash leads to a new candidate. The first try for a
      // 10-byte file ends in 1-10.
      std::string b = "idlemine-" + std::to_string(++boundaries_) + "-" + std::to_string(content.size());
      if (content.find(b) == std::string::npos) return b;
    }
  }

  std::vector<std::shared_ptr<Transfer>> live_;
  unsigned boundaries_ = 0;
};

}  // namespace

std::unique_ptr<HttpClient> OpenFetchHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace eng
