#pragma once
// A small HTTP server on 127.0.0.1 for network tests: answers by path with what the test
// sets, and records every request it gets (path, raw query, file parts).
#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace imtest {

class RecordingServer {
 public:
  struct Seen {
    std::string method, path, query;  // query: the raw text after "?", in its order
    std::string fileField, fileName, fileType, fileContent;
  };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  RecordingServer();
  ~RecordingServer();

  // The answer to a path: status 200 and this body, or a handler of its own.
  void Answer(const std::string& path, std::string body, int status = 200);
  void Handle(const std::string& path, Handler handler);
  // Every path not set gets this status with an HTML error page.
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  std::vector<Seen> Requests();

 private:
  void Serve(const httplib::Request& req, httplib::Response& res);
  httplib::Server http_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<Seen> seen_;
};

// A port that takes connections and never answers (nothing accepts them), and one that
// accepts every connection and closes it at once.
class MuteServer {
 public:
  explicit MuteServer(bool closeAtOnce);
  ~MuteServer();
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace imtest
