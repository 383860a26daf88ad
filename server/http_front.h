#pragma once
// The server's connection front: one thread on epoll holds every connection, reads each
// request head and body as bytes arrive, and hands only complete requests to a pool of
// request workers. A connection that sends slowly or nothing costs a descriptor and a
// few bytes, never a worker, so slow and idle clients cannot shut anyone out:
//  - a request head must arrive whole within headTimeout of the connection opening (or of
//    the previous reply), a body within bodyTimeout of its head;
//  - a Content-Length above maxBodyBytes is answered 413 at once, before any body is read;
//  - each address holds at most maxConnectionsPerAddress connections, all of them at most
//    maxConnections; at either bound a new connection pushes out the oldest one that is
//    still sending its request, so a newcomer is always heard.
// Replies leave in one write, with TCP_NODELAY, so a kept-alive connection is as quick as
// a fresh one. Handlers are plain functions on a Request and a Response (route_table.h);
// one that must wait for something takes Response::Later() and answers from any thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "server/http_request.h"
#include "server/http_response.h"
#include "server/route_table.h"
#include "server/worker_pool.h"

namespace backup {

struct FrontLimits {
  size_t workers = 8;
  size_t maxHeadBytes = 16 * 1024;
  size_t maxBodyBytes = 1024 * 1024;
  std::chrono::milliseconds headTimeout{5000};
  std::chrono::milliseconds bodyTimeout{20000};
  std::chrono::milliseconds writeTimeout{10000};
  size_t maxConnections = 10000;
  size_t maxConnectionsPerAddress = 256;
  int backlog = 4096;  // the kernel caps it at net.core.somaxconn
};

// Called once per reply, after the filter, on the thread that finished it.
using RequestLogger = std::function<void(const Request&, const Response&)>;
// Turns a handler's exception into a reply.
using ExceptionHandler = std::function<void(const Request&, Response&, std::exception_ptr)>;
// Sees every reply before it is sent, the front's own refusals too (extra headers, say).
using ResponseFilter = std::function<void(const Request&, Response&)>;

class HttpFront {
 public:
  HttpFront(FrontLimits limits, RouteTable routes);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Set these before Run().
  void SetLogger(RequestLogger logger);
  void SetExceptionHandler(ExceptionHandler handler);
  void SetResponseFilter(ResponseFilter filter);

  // Listens on host:port (port 0: a free one). The bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until RequestStop(); blocks. Returns at once when nothing is bound.
  void Run();
  // Safe from a signal handler and from any thread.
  void RequestStop();
  bool running() const { return running_; }
  // Connections open now (tests and benchmarks watch it).
  size_t connections() const { return open_; }

  struct Hooks;
  struct Mailbox;

 private:
  struct Connection;
  using Clock = std::chrono::steady_clock;
  using WaitKey = std::pair<Clock::time_point, uint64_t>;

  void Accept();
  bool Admit(const std::string& address);
  bool EvictOldest(std::set<WaitKey>& from);
  void OnEvent(uint64_t id, uint32_t events);
  void ReadFrom(Connection& conn);
  void Process(Connection& conn);
  void Dispatch(Connection& conn);
  void Refuse(Connection& conn, int status, const std::string& message);
  void ReplyNow(Connection& conn, Request& req, Response res);
  void StartWrite(Connection& conn, std::string bytes, bool close);
  void WriteTo(Connection& conn);
  void AfterReply(Connection& conn);
  void Drain();
  void Sweep();
  void Enter(Connection& conn, int state);
  void Watch(Connection& conn, uint32_t events);
  void Close(uint64_t id);

  FrontLimits limits_;
  RouteTable routes_;
  std::shared_ptr<Hooks> hooks_;
  std::shared_ptr<Mailbox> mailbox_;
  int listenFd_ = -1;
  int epollFd_ = -1;
  bool acceptPaused_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::atomic<size_t> open_{0};
  uint64_t nextId_ = 16;
  std::unordered_map<uint64_t, std::unique_ptr<Connection>> conns_;
  struct AddressUse {
    size_t count = 0;
    std::set<WaitKey> waiting;
  };
  std::unordered_map<std::string, AddressUse> addresses_;
  std::set<WaitKey> waiting_;  // connections still sending a request, oldest first
  std::unique_ptr<WorkerPool> workers_;  // last: it goes first, finishing its jobs
};

}  // namespace backup
