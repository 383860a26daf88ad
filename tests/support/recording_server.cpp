/*
 * Serves HTTP on loopback from a background thread: each GET or POST is recorded first, then
 * answered by the handler set for its exact path, or with a 404 page. Tests set handlers and read
 * the record while requests arrive, so one mutex guards both. A second server works on a bare
 * socket and sends nothing.
 */
#include "support/recording_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace imtest {

RecordingServer::RecordingServer() {
  // Idle kept-alive connections end after a second, so the destructor's join does not wait long
  // for them.
  http_.set_keep_alive_timeout(1);
  auto serve = [this](const httplib::Request& q, httplib::Response& s) { Serve(q, s); };
  http_.Get(".*", serve);
  http_.Post(".*", serve);
  // Bound before the thread starts, so port_ is set before anyone can read it.
  port_ = http_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_.listen_after_bind(); });
  while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RecordingServer::~RecordingServer() {
  http_.stop();
  if (thread_.joinable()) thread_.join();
}

void RecordingServer::Answer(const std::string& path, std::string body, int status) {
  Handle(path, [body, status](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    res.set_content(body, "text/plain");
  });
}

void RecordingServer::Handle(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

std::vector<RecordingServer::Seen> RecordingServer::Requests() {
  std::lock_guard lock(mutex_);
  return seen_;
}

void RecordingServer::Serve(const httplib::Request& req, httplib::Response& res) {
  Seen seen{req.method, req.path, "", "", "", "", ""};
  if (const size_t q = req.target.find('?'); q != std::string::npos) seen.query = req.target.substr(q + 1);
  if (!req.files.empty()) {
    const auto& [field, part] = *req.files.begin();
    seen.fileField = field;
    seen.fileName = part.filename;
    seen.fileType = part.content_type;
    seen.fileContent = part.content;
  }
  // Copied under the lock but run outside it, so that a handler may call Requests() or Handle()
  // without deadlock.
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    seen_.push_back(seen);
    if (auto it = handlers_.find(req.path); it != handlers_.end()) handler = it->second;
  }
  if (handler) return handler(req, res);
  res.status = 404;
  res.set_content("<!DOCTYPE html><html><body>Not Found</body></html>", "text/html");
}

MuteServer::MuteServer(bool closeAtOnce) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed address asks for port 0, any free port; getsockname then tells which.
  bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(fd_, 16);
  socklen_t len = sizeof addr;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (!closeAtOnce) return;
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Wakes every 20 ms to look at stop_; a blocking accept could hold up the destructor's join.
      if (poll(&p, 1, 20) > 0) {
        int c = accept(fd_, nullptr, nullptr);
        if (c >= 0) close(c);
      }
    }
  });
}

MuteServer::~MuteServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  close(fd_);
}

}  // namespace imtest
