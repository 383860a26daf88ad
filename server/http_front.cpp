/*
 * Serves HTTP with one epoll loop that owns the connections and a pool of workers that run the
 * handlers. The loop reads a head and body, hands the request to a worker and stops watching the
 * socket for data. The reply comes back as bytes through a mailbox, whose eventfd wakes the loop
 * to write them. Connections are known by id outside the loop, so a reply for one that has gone is
 * simply dropped. Bind has to succeed before Run, and Run has to be over before the front is
 * destroyed.
 */
#include "server/http_front.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "server/request_head_parser.h"

namespace backup {
namespace {

// These two share the epoll data field with connection ids, so no connection may be given either
// value.
constexpr uint64_t kListenId = 1;
constexpr uint64_t kWakeId = 2;
constexpr size_t kReadChunk = 64 * 1024;
// Deadlines are looked at only this often, so a connection can outlive its limit by about this
// much.
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
// After a refusal the client may still be sending; closing with its bytes unread would
// reset the connection and could lose the refusal. Read and drop them for a while.
constexpr auto kDrainFor = std::chrono::seconds(2);

// The usual round is kHead, kBody, kHandling, kWriting and back to kHead. A refusal goes from
// kHead or kBody straight to kWriting, and a connection that is to end goes from kWriting to
// kDraining.
enum State { kHead, kBody, kHandling, kWriting, kDraining };

std::string AddressText(const sockaddr_storage& addr) {
  char text[INET6_ADDRSTRLEN] = "";
  if (addr.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(addr).sin_addr, text, sizeof text);
    return text;
  }
  const auto& v6 = reinterpret_cast<const sockaddr_in6&>(addr);
  // An IPv4 client on an IPv6 socket is written in its IPv4 form, from the last 4 of the 16 bytes,
  // so that it counts as the same address under the per-address limit either way.
  if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
    inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], text, sizeof text);
  } else {
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
  }
  return text;
}

}  // namespace

// What a reply needs from the front on whatever thread it is finished.
struct HttpFront::Hooks {
  RequestLogger logger;
  ExceptionHandler onException;
  ResponseFilter filter;

  // Filter, log, and the bytes to send.
  std::string Finalize(const Request& req, Response& res, bool* keepAlive) const {
    // The filter goes first, so the log shows the reply as changed by it, and res.close is read
    // after both. This runs on the loop for refusals and on whatever thread finishes any other
    // reply, so the hooks must stand calls from several threads.
    if (filter) filter(req, res);
    if (logger) logger(req, res);
    *keepAlive = req.keepAlive && !res.close;
    return SerializeResponse(res, *keepAlive, req.method == "HEAD");
  }
};

// Replies finished on other threads, waiting for the loop to send them.
struct HttpFront::Mailbox {
  struct Letter {
    uint64_t id;
    std::string bytes;
    bool close;
  };
  std::mutex mutex;
  std::vector<Letter> letters;
  int wakeFd = -1;
  bool open = true;

  void Post(Letter letter) {
    std::lock_guard lock(mutex);
    // Once the front is going, the descriptor is about to be closed. Testing and writing under the
    // same lock keeps a late reply from writing to a closed or reused number.
    if (!open) return;
    letters.push_back(std::move(letter));
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd, &one, sizeof one);
  }
};

namespace {

// One request's way back: sends exactly once, and a server error if it was never sent.
class Completion {
 public:
  Completion(std::shared_ptr<HttpFront::Hooks> hooks, std::shared_ptr<HttpFront::Mailbox> mailbox,
             uint64_t id, std::shared_ptr<const Request> req)
      : hooks_(std::move(hooks)), mailbox_(std::move(mailbox)), id_(id), req_(std::move(req)) {}
  // Runs when the last holder lets go, for instance when a handler drops its deferred reply.
  // Without it the connection would stay in kHandling, which has no deadline.
  ~Completion() {
    if (!sent_.exchange(true)) Deliver(ServerError());
  }
  void Send(Response res) {
    // The exchange lets just the first caller through, even when two threads finish the same
    // request at once; later replies are dropped.
    if (!sent_.exchange(true)) Deliver(std::move(res));
  }
  static Response ServerError() {
    Response res;
    res.status = 500;
    res.SetContent("Server error.", "text/plain; charset=utf-8");
    return res;
  }

 private:
  void Deliver(Response res) {
    bool keepAlive = false;
    std::string bytes = hooks_->Finalize(*req_, res, &keepAlive);
    mailbox_->Post({id_, std::move(bytes), !keepAlive});
  }

  std::shared_ptr<HttpFront::Hooks> hooks_;
  std::shared_ptr<HttpFront::Mailbox> mailbox_;
  uint64_t id_;
  std::shared_ptr<const Request> req_;
  std::atomic<bool> sent_{false};
};

}  // namespace

struct HttpFront::Connection {
  int fd = -1;
  uint64_t id = 0;
  std::string address;
  int state = kHead;
  // Also part of the key in the waiting lists, so it must not change while the connection is
  // listed, or the erase would miss its entry.
  Clock::time_point since;  // when the current state began
  // Bytes received but not yet used; they may run on into the next request.
  std::string in;
  std::string out;
  size_t outAt = 0;
  bool closeAfterWrite = false;
  bool waiting = false;  // listed in waiting_ and its address's list
  Request req;
  size_t bodyNeeded = 0;
  // What epoll was last told, which lets Watch skip needless calls and choose between adding and
  // modifying.
  uint32_t watched = 0;
  bool registered = false;
};

HttpFront::HttpFront(FrontLimits limits, RouteTable routes)
    : limits_(limits),
      routes_(std::move(routes)),
      hooks_(std::make_shared<Hooks>()),
      mailbox_(std::make_shared<Mailbox>()),
      workers_(std::make_unique<WorkerPool>(limits.workers)) {
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  mailbox_->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kWakeId;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, mailbox_->wakeFd, &ev);
}

HttpFront::~HttpFront() {
  workers_.reset();  // handlers still running finish into the mailbox
  {
    // A deferred reply can outlive the front, because its completion shares the mailbox. Marking
    // the mailbox closed turns such a reply into nothing before the descriptors go.
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->open = false;
  }
  for (auto& [id, conn] : conns_) close(conn->fd);
  if (listenFd_ >= 0) close(listenFd_);
  close(mailbox_->wakeFd);
  close(epollFd_);
}

// The hooks are read without a lock, so all three must be set before requests are served.
void HttpFront::SetLogger(RequestLogger logger) { hooks_->logger = std::move(logger); }
void HttpFront::SetExceptionHandler(ExceptionHandler handler) { hooks_->onException = std::move(handler); }
void HttpFront::SetResponseFilter(ResponseFilter filter) { hooks_->filter = std::move(filter); }

// Tries each address the host resolves to and keeps the first that binds and listens. Returns the
// port, or -1 on failure.
int HttpFront::Bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* at = found; at && fd < 0; at = at->ai_next) {
    fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    // Reusing the address restarts at once after a stop, and still refuses a port that
    // another server holds (no SO_REUSEPORT: that would share it).
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd, at->ai_addr, at->ai_addrlen) != 0 || listen(fd, limits_.backlog) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0) return -1;
  // Asking the socket gives the real port, which matters when port is 0 and the system picks one.
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  listenFd_ = fd;
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kListenId;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
  return bound.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port)
                                    : ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port);
}

void HttpFront::RequestStop() {
  // The flag is set before the wake-up, so the loop finds it when epoll_wait returns.
  stop_ = true;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(mailbox_->wakeFd, &one, sizeof one);
}

void HttpFront::Run() {
  if (listenFd_ < 0) return;
  running_ = true;
  std::vector<epoll_event> events(256);
  auto nextSweep = Clock::now() + kSweepEvery;
  while (!stop_) {
    int timeout = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(nextSweep - Clock::now()).count());
    // The cast to milliseconds rounds down, so with 0.6 ms left timeout is 0. Adding 1 makes the
    // loop sleep past the sweep time instead of spinning up to it.
    int n = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), std::max(0, timeout) + 1);
    for (int i = 0; i < n && !stop_; ++i) {
      uint64_t id = events[i].data.u64;
      if (id == kListenId) {
        Accept();
      } else if (id == kWakeId) {
        uint64_t count = 0;
        // The counter is reset before the letters are taken. A letter posted in between raises it
        // again, so it can cause a spare wake-up but cannot be missed.
        [[maybe_unused]] ssize_t r = read(mailbox_->wakeFd, &count, sizeof count);
        Drain();
      } else {
        OnEvent(id, events[i].events);
      }
    }
    if (Clock::now() >= nextSweep) {
      Sweep();
      nextSweep = Clock::now() + kSweepEvery;
    }
  }
  while (!conns_.empty()) Close(conns_.begin()->first);
  running_ = false;
}

void HttpFront::Accept() {
  while (true) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors: closing the longest waiting connection frees one for the newcomer.
      if ((errno == EMFILE || errno == ENFILE) && EvictOldest(waiting_)) continue;
      if (errno == EMFILE || errno == ENFILE) {
        // Nothing to push out: stop listening for a moment rather than spin.
        epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
        // Sweep starts listening again on its next round.
        acceptPaused_ = true;
      }
      return;
    }
    std::string address = AddressText(peer);
    if (!Admit(address)) {
      close(fd);
      continue;
    }
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto conn = std::make_unique<Connection>();
    conn->fd = fd;
    conn->id = nextId_++;
    conn->address = std::move(address);
    Connection& c = *conn;
    conns_[c.id] = std::move(conn);
    ++addresses_[c.address].count;
    open_ = conns_.size();
    Enter(c, kHead);
  }
}

// Room for one more connection from this address, pushing out the oldest waiting one at
// a bound; false when every connection at the bound is already being served.
bool HttpFront::Admit(const std::string& address) {
  auto it = addresses_.find(address);
  // The address's own bound comes first, so a busy client pushes out its own connection and not
  // another's. With a bound of 8 and 8 open, the oldest still sending a request is closed; if all
  // 8 are being served, the newcomer is turned away.
  if (it != addresses_.end() && it->second.count >= limits_.maxConnectionsPerAddress &&
      !EvictOldest(it->second.waiting)) {
    return false;
  }
  return conns_.size() < limits_.maxConnections || EvictOldest(waiting_);
}

bool HttpFront::EvictOldest(std::set<WaitKey>& from) {
  if (from.empty()) return false;
  // Close removes the entry from this set and may erase the address record that holds the set, so
  // from must not be used afterwards.
  Close(from.begin()->second);
  return true;
}

void HttpFront::OnEvent(uint64_t id, uint32_t events) {
  auto it = conns_.find(id);
  // An earlier event of the same batch may have closed this connection. Ids count upward, unlike
  // descriptors, which the system reuses, so a stale event cannot reach a newer connection.
  if (it == conns_.end()) return;
  Connection& conn = *it->second;
  // epoll reports these even when nothing is watched, so a broken connection is noticed while its
  // handler runs.
  if (events & (EPOLLERR | EPOLLHUP)) return Close(id);
  if (events & EPOLLOUT) return WriteTo(conn);
  if (events & EPOLLIN) ReadFrom(conn);
}

void HttpFront::ReadFrom(Connection& conn) {
  char buffer[kReadChunk];
  // One read for each event: epoll reports again while data remains, so a fast sender cannot hold
  // up the others.
  ssize_t n = recv(conn.fd, buffer, sizeof buffer, 0);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0) return Close(conn.id);
  if (conn.state == kDraining) return;
  conn.in.append(buffer, static_cast<size_t>(n));
  Process(conn);
}

// Moves a connection on as far as the bytes it has sent allow.
void HttpFront::Process(Connection& conn) {
  if (conn.state == kHead) {
    if (conn.in.empty()) return;
    // An incomplete head is parsed again from its start when more bytes come, so nothing from the
    // last attempt may stay.
    conn.req = Request{};
    HeadResult head = ParseRequestHead(conn.in, limits_.maxHeadBytes, &conn.req);
    if (head.kind == HeadResult::kIncomplete) return;
    if (head.kind == HeadResult::kError) return Refuse(conn, head.status, head.message);
    conn.in.erase(0, head.consumed);
    conn.req.remoteAddr = conn.address;
    // Checked against the announced length, before the body is waited for.
    if (head.contentLength > limits_.maxBodyBytes) return Refuse(conn, 413, "Request too large.");
    conn.bodyNeeded = head.contentLength;
    Enter(conn, kBody);
    // A client that asked first holds its body back until told to go on; one whose body is already
    // here needs no such word.
    if (head.expectContinue && conn.in.size() < conn.bodyNeeded) {
      static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      [[maybe_unused]] ssize_t sent = send(conn.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
    }
  }
  // Reached at once after a head with no body, as bodyNeeded is then 0. With 25 bytes in hand and
  // 10 needed, 10 become the body and 15 stay for the next head.
  if (conn.state == kBody && conn.in.size() >= conn.bodyNeeded) {
    conn.req.body = conn.in.substr(0, conn.bodyNeeded);
    conn.in.erase(0, conn.bodyNeeded);
    ParseMultipart(conn.req);  // a body that is no form leaves req.files empty
    Dispatch(conn);
  }
}

void HttpFront::Dispatch(Connection& conn) {
  // Handling watches for no input, so requests sent ahead wait and replies keep their order.
  Enter(conn, kHandling);
  const Handler* handler = routes_.Find(&conn.req);
  auto req = std::make_shared<const Request>(std::move(conn.req));
  auto completion = std::make_shared<Completion>(hooks_, mailbox_, conn.id, req);
  if (handler == nullptr) {
    // Through the mailbox like any reply, so that a run of requests sent back to back is
    // answered one loop turn each rather than in one deep call chain.
    Response missing;
    missing.status = 404;
    return completion->Send(std::move(missing));
  }
  std::shared_ptr<Hooks> hooks = hooks_;
  // The job holds the request and completion but never the connection, which the loop may close
  // meanwhile. handler points into routes_, so the table must not change while jobs run.
  workers_->TrySubmit([handler, req, completion, hooks] {
    Response res;
    // A handler that answers later takes this and calls it from any thread. It keeps the
    // completion alive, so dropping it unused sends the server error.
    res.makeLater = [completion] { return Finish([completion](Response r) { completion->Send(std::move(r)); }); };
    try {
      (*handler)(*req, res);
    } catch (...) {
      // Replaces whatever the handler had filled in before it threw; the exception hook may then
      // change this reply.
      res = Completion::ServerError();
      if (hooks->onException) hooks->onException(*req, res, std::current_exception());
    }
    if (!res.deferred()) completion->Send(std::move(res));
  });
}

// A refusal from the front itself; the connection ends after it.
void HttpFront::Refuse(Connection& conn, int status, const std::string& message) {
  Request req = std::move(conn.req);
  // Set again because a head that failed to parse never reached the line in Process that sets it,
  // and the hooks may want it.
  req.remoteAddr = conn.address;
  req.keepAlive = false;
  Response res;
  res.status = status;
  res.SetContent(message, "text/plain; charset=utf-8");
  res.close = true;
  ReplyNow(conn, req, std::move(res));
}

void HttpFront::ReplyNow(Connection& conn, Request& req, Response res) {
  bool keepAlive = false;
  std::string bytes = hooks_->Finalize(req, res, &keepAlive);
  StartWrite(conn, std::move(bytes), !keepAlive);
}

// Replies from the workers.
void HttpFront::Drain() {
  std::vector<Mailbox::Letter> letters;
  {
    std::lock_guard lock(mailbox_->mutex);
    // Swapping keeps the lock short, so workers can post while these replies are being sent.
    letters.swap(mailbox_->letters);
  }
  for (Mailbox::Letter& letter : letters) {
    auto it = conns_.find(letter.id);
    if (it == conns_.end() || it->second->state != kHandling) continue;  // gone meanwhile
    StartWrite(*it->second, std::move(letter.bytes), letter.close);
  }
}

void HttpFront::StartWrite(Connection& conn, std::string bytes, bool close) {
  Enter(conn, kWriting);
  conn.out = std::move(bytes);
  conn.outAt = 0;
  conn.closeAfterWrite = close;
  WriteTo(conn);
}

// Sends as much as the socket takes and goes on at the next EPOLLOUT. It may close and so destroy
// conn, directly or further down the chain, so callers must not touch conn afterwards.
void HttpFront::WriteTo(Connection& conn) {
  if (conn.state != kWriting) return;
  while (conn.outAt < conn.out.size()) {
    ssize_t n = send(conn.fd, conn.out.data() + conn.outAt, conn.out.size() - conn.outAt, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return Watch(conn, EPOLLOUT);
    if (n <= 0) return Close(conn.id);
    // Progress does not restart the clock: writeTimeout covers the whole reply.
    conn.outAt += static_cast<size_t>(n);
  }
  AfterReply(conn);
}

void HttpFront::AfterReply(Connection& conn) {
  conn.out.clear();
  if (conn.closeAfterWrite || stop_) {
    // Only the sending side ends here. The client sees the end of the reply, while ReadFrom drops
    // what it still sends until it closes or kDrainFor has passed.
    shutdown(conn.fd, SHUT_WR);
    conn.in.clear();
    return Enter(conn, kDraining);
  }
  Enter(conn, kHead);
  Process(conn);  // a request sent right behind the last one
}

// Ends connections that overstay: a head or body too slow, a reply not taken, a drain done.
void HttpFront::Sweep() {
  if (acceptPaused_) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kListenId;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
    acceptPaused_ = false;
  }
  auto now = Clock::now();
  // Ids are gathered first, because Close erases from conns_ and would upset the loop over it.
  std::vector<uint64_t> expired;
  std::vector<uint64_t> late;
  for (auto& [id, conn] : conns_) {
    auto age = now - conn->since;
    switch (conn->state) {
      case kHead:
        // A connection that has sent nothing is closed quietly; one with part of a head gets a
        // 408.
        if (age > limits_.headTimeout) (conn->in.empty() ? expired : late).push_back(id);
        break;
      case kBody:
        if (age > limits_.bodyTimeout) late.push_back(id);
        break;
      case kWriting:
        if (age > limits_.writeTimeout) expired.push_back(id);
        break;
      case kDraining:
        if (age > kDrainFor) expired.push_back(id);
        break;
      default:
        break;
    }
  }
  for (uint64_t id : expired) Close(id);
  for (uint64_t id : late) {
    auto it = conns_.find(id);
    if (it != conns_.end()) Refuse(*it->second, 408, "Request timeout.");
  }
}

// Changes state, keeps the waiting lists and the epoll interest in step.
void HttpFront::Enter(Connection& conn, int state) {
  bool waiting = state == kHead || state == kBody;
  AddressUse& use = addresses_[conn.address];
  // The old entries go while since still has the value they were filed under. Moving from kHead to
  // kBody files the connection afresh, as the newest one waiting.
  if (conn.waiting) {
    waiting_.erase({conn.since, conn.id});
    use.waiting.erase({conn.since, conn.id});
  }
  conn.state = state;
  conn.since = Clock::now();
  conn.waiting = waiting;
  if (waiting) {
    waiting_.insert({conn.since, conn.id});
    use.waiting.insert({conn.since, conn.id});
  }
  uint32_t events = state == kHandling ? 0u : state == kWriting ? uint32_t{EPOLLOUT} : uint32_t{EPOLLIN};
  Watch(conn, events);
}

void HttpFront::Watch(Connection& conn, uint32_t events) {
  if (conn.registered && conn.watched == events) return;
  epoll_event ev{};
  ev.events = events;
  ev.data.u64 = conn.id;
  epoll_ctl(epollFd_, conn.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, conn.fd, &ev);
  conn.registered = true;
  conn.watched = events;
}

void HttpFront::Close(uint64_t id) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  Connection& conn = *it->second;
  auto use = addresses_.find(conn.address);
  if (conn.waiting) {
    waiting_.erase({conn.since, conn.id});
    use->second.waiting.erase({conn.since, conn.id});
  }
  // Dropping the record at zero keeps addresses_ from growing with every client ever seen.
  if (--use->second.count == 0) addresses_.erase(use);
  close(conn.fd);  // also takes it out of epoll
  conns_.erase(it);
  open_ = conns_.size();
}

}  // namespace backup
