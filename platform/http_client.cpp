/*
 * Provides the client for running without a network. Both kinds of request come back already
 * ended, with a fixed error text, an empty body and status 0, so callers go through their usual
 * failure path.
 */
#include "platform/http_client.h"

namespace eng {
namespace {

class EndedRequest final : public HttpRequest {
 public:
  bool Ended() const override { return true; }
  const std::string& Error() const override { return error_; }
  const std::string& Body() const override { return body_; }
  long Status() const override { return 0; }
  // The request has ended before anyone can abandon it, so its error text stays as it is.
  void Abandon() override {}

 private:
  std::string error_ = "no network in this build";
  std::string body_;
};

class OfflineHttpClient final : public HttpClient {
 public:
  HttpHandle Get(const std::string&, const HttpLimits&) override {
    return std::make_unique<EndedRequest>();
  }
  HttpHandle PostFile(const std::string&, const HttpFilePart&, const HttpLimits&) override {
    return std::make_unique<EndedRequest>();
  }
  void Poll() override {}
  size_t InFlight() const override { return 0; }
};

}  // namespace

std::unique_ptr<HttpClient> MakeOfflineHttpClient() { return std::make_unique<OfflineHttpClient>(); }

}  // namespace eng
