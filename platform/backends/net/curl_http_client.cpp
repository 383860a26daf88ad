/*
 * Runs HTTP transfers on one libcurl multi handle, which moves them forward when the owner calls
 * Poll. Prepare builds an easy handle with its limits, Start hands it to the Core, and Finish
 * records the outcome and frees curl's objects. The Transfer is shared between the Core and the
 * caller's request, so the answer stays readable after the transfer has left the Core. Requests
 * also share the Core itself and may outlive the client. A request that cannot start comes back as
 * one that has already ended with an error.
 */
#include "platform/backends/net/curl_http_client.h"

#include <map>

#include "platform/backends/net/curl_library.h"

namespace eng {
namespace {

// One transfer, shared by the client (while it runs) and the caller's request.
struct Transfer {
  // Null once Finish has released it; body, error and status stay readable after that.
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string error;
  long status = 0;
  bool ended = false;
  // Set by Receive, because curl itself would report no more than a write error.
  bool overflow = false;
  size_t maxBody = 0;
  // curl writes its message here while the easy handle lives, so the Transfer must not go before
  // the handle does.
  char errbuf[CURL_ERROR_SIZE] = {};
};

// curl calls this for each piece of the body. A piece that would pass the limit is refused whole:
// with a limit of 1000 and 900 bytes held, 100 more fit but 200 end the transfer.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBody) {
    t->overflow = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// The multi handle and the transfers on it; kept alive by the client and every request.
class Core {
 public:
  explicit Core(const CurlLibrary& curl) : curl_(curl), multi_(curl.multi_init()) {}
  ~Core() {
    // The easy handles must leave the multi handle before it is cleaned up.
    AbandonAll();
    if (multi_) curl_.multi_cleanup(multi_);
  }
  const CurlLibrary& curl() const { return curl_; }

  void AbandonAll() {
    // The copy also holds a reference to each Transfer, so erasing the map's entry cannot destroy
    // the one Finish is working on.
    auto live = live_;  // Finish takes each out of live_
    for (auto& [easy, t] : live) Finish(*t, "abandoned");
  }

  bool Add(const std::shared_ptr<Transfer>& t) {
    // On failure nothing is recorded, and the caller still has to free the handles.
    if (!multi_ || curl_.multi_add_handle(multi_, t->easy) != CURLM_OK) return false;
    live_[t->easy] = t;
    return true;
  }

  void Poll() {
    if (!multi_ || live_.empty()) return;
    int running = 0;
    curl_.multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_.multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = live_.find(msg->easy_handle);
      if (it == live_.end()) continue;
      std::shared_ptr<Transfer> t = it->second;
      // The result is passed by value, since curl's message is no longer valid once Finish removes
      // the handle. The local shared_ptr keeps the Transfer alive past its removal from live_.
      Done(*t, msg->data.result);
    }
  }

  void Abandon(Transfer& t) {
    // Abandoning a transfer that has ended changes nothing, so its answer or first error is kept.
    if (!t.ended) Finish(t, "abandoned");
  }

  size_t InFlight() const { return live_.size(); }

 private:
  void Done(Transfer& t, CURLcode result) {
    // The status has to be read before Finish destroys the easy handle.
    curl_.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    std::string error;
    if (t.overflow) {
      error = "the answer is longer than " + std::to_string(t.maxBody) + " bytes";
    } else if (result != CURLE_OK) {
      error = t.errbuf[0] ? t.errbuf : curl_.easy_strerror(result);
    } else if (t.status >= 400) {
      // An answer such as a 404 counts as an error but keeps its body for the caller to read; only
      // broken or overlong transfers lose theirs.
      error = "HTTP status " + std::to_string(t.status);
    }
    // A broken transfer leaves no half body for anyone to mistake for an answer.
    if (t.overflow || result != CURLE_OK) t.body.clear();
    Finish(t, error);
  }

  // Every transfer that was added ends here. The caller must hold its own reference, because the
  // erase may drop the last other one. The handle leaves the multi handle before its cleanup, and
  // the form and headers are freed after the easy handle that points to them.
  void Finish(Transfer& t, const std::string& error) {
    t.error = error;
    t.ended = true;
    if (t.easy) {
      curl_.multi_remove_handle(multi_, t.easy);
      curl_.easy_cleanup(t.easy);
      live_.erase(t.easy);
      t.easy = nullptr;
    }
    if (t.mime) curl_.mime_free(t.mime);
    t.mime = nullptr;
    curl_.slist_free_all(t.headers);
    t.headers = nullptr;
  }

  const CurlLibrary& curl_;
  CURLM* multi_;
  std::map<CURL*, std::shared_ptr<Transfer>> live_;
};

// Destroying the request abandons a transfer still running, so the caller must keep the handle
// until it has its answer. Holding the Core lets that work even when the client is gone.
class CurlRequest final : public HttpRequest {
 public:
  CurlRequest(std::shared_ptr<Core> core, std::shared_ptr<Transfer> t)
      : core_(std::move(core)), t_(std::move(t)) {}
  ~CurlRequest() override { Abandon(); }
  bool Ended() const override { return t_->ended; }
  const std::string& Error() const override { return t_->error; }
  const std::string& Body() const override { return t_->body; }
  long Status() const override { return t_->status; }
  void Abandon() override { core_->Abandon(*t_); }

 private:
  std::shared_ptr<Core> core_;
  std::shared_ptr<Transfer> t_;
};

// A request that could not be started: ended at once with the reason.
class FailedRequest final : public HttpRequest {
 public:
  explicit FailedRequest(std::string why) : error_(std::move(why)) {}
  bool Ended() const override { return true; }
  const std::string& Error() const override { return error_; }
  const std::string& Body() const override { return body_; }
  long Status() const override { return 0; }
  void Abandon() override {}

 private:
  std::string error_, body_;
};

// Fractions of a millisecond are cut off: 1.5 gives 1500 and 0.0005 gives 0. To curl, 0 means no
// limit on the whole transfer and its built-in default for connecting.
long Millis(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000) : 0; }

class CurlHttpClient final : public HttpClient {
 public:
  // Nothing polls the transfers any more: they end here.
  ~CurlHttpClient() override {
    // Requests may keep the Core alive beyond this point, so its destructor cannot be relied on to
    // end them; their holders then read the error "abandoned".
    if (core_) core_->AbandonAll();
  }

  HttpHandle Get(const std::string& url, const HttpLimits& limits) override {
    std::string why;
    auto t = Prepare(url, limits, why);
    if (!t) return std::make_unique<FailedRequest>(why);
    return Start(std::move(t));
  }

  HttpHandle PostFile(const std::string& url, const HttpFilePart& part,
                      const HttpLimits& limits) override {
    std::string why;
    auto t = Prepare(url, limits, why);
    if (!t) return std::make_unique<FailedRequest>(why);
    const CurlLibrary& c = core_->curl();
    // The form belongs to the Transfer from here on, so both Finish and a failed Start can free
    // it.
    t->mime = c.mime_init(t->easy);
    curl_mimepart* p = c.mime_addpart(t->mime);
    c.mime_name(p, part.field.c_str());
    c.mime_filename(p, part.fileName.c_str());
    c.mime_type(p, part.contentType.c_str());
    // curl copies the content, so the part need not outlive this call.
    c.mime_data(p, part.content.data(), part.content.size());
    c.easy_setopt(t->easy, CURLOPT_MIMEPOST, t->mime);
    // No "Expect: 100-continue": a server that ignores it would hold every upload a second.
    t->headers = c.slist_append(nullptr, "Expect:");
    // curl keeps only the pointer to this list, which is why it stays in the Transfer until the
    // easy handle is gone.
    c.easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    return Start(std::move(t));
  }

  void Poll() override {
    if (core_) core_->Poll();
  }
  size_t InFlight() const override { return core_ ? core_->InFlight() : 0; }

 private:
  // The library and the multi handle come with the first transfer.
  bool Ready(std::string& why) {
    if (core_) return true;
    // On failure core_ stays empty, so the next request tries the library again.
    const CurlLibrary* curl = Curl(&why);
    if (!curl) return false;
    core_ = std::make_shared<Core>(*curl);
    return true;
  }

  std::shared_ptr<Transfer> Prepare(const std::string& url, const HttpLimits& limits, std::string& why) {
    if (!Ready(why)) return nullptr;
    // Set in advance as the reason for a null easy handle below; it means nothing when a Transfer
    // is returned.
    why = "cannot start a transfer";
    const CurlLibrary& c = core_->curl();
    auto t = std::make_shared<Transfer>();
    t->easy = c.easy_init();
    if (!t->easy) return nullptr;
    t->maxBody = limits.maxBodyBytes;
    CURL* e = t->easy;
    c.easy_setopt(e, CURLOPT_URL, url.c_str());
    // Only the web: no file:, no other protocol, and no redirect to one.
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which would act on the whole process.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(limits.timeoutSeconds));
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(limits.connectTimeoutSeconds));
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
    // A raw pointer: the reference in the Core's map keeps the Transfer alive while curl may still
    // write to it.
    c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    c.easy_setopt(e, CURLOPT_USERAGENT, "idlemine/" IDLEMINE_VERSION);
    return t;
  }

  HttpHandle Start(std::shared_ptr<Transfer> t) {
    if (!core_->Add(t)) {
      const CurlLibrary& c = core_->curl();
      // Finish is not used here, as the handle never joined the multi handle; the same objects are
      // freed in the same order.
      c.easy_cleanup(t->easy);
      if (t->mime) c.mime_free(t->mime);
      c.slist_free_all(t->headers);
      return std::make_unique<FailedRequest>("cannot start a transfer");
    }
    return std::make_unique<CurlRequest>(core_, std::move(t));
  }

  std::shared_ptr<Core> core_;
};

}  // namespace

std::unique_ptr<HttpClient> OpenCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace eng
