/*
 * Builds a private PostgreSQL cluster and takes it down again. Start finds the server binaries,
 * makes a temporary folder and gives both to a new object, whose Init runs initdb and pg_ctl
 * there; the destructor stops the server and deletes the folder, also after an Init that failed
 * halfway. When the process runs as root the tools run as the postgres user, who must then exist
 * and own the folder. Start and Init report the failures they check for through whyNot, while
 * Execute throws.
 */
#include "server/testing/throwaway_cluster.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace backup {
namespace fs = std::filesystem;
namespace {

// The folder of initdb and pg_ctl: on PATH, or Debian's versioned folder (newest first).
std::string FindServerBin() {
  if (const char* path = std::getenv("PATH")) {
    std::string paths = path;
    // The <= lets the last entry be read even when it is empty; end is then the string's size, so
    // the next start lies past it and the loop ends.
    for (size_t start = 0, end; start <= paths.size(); start = end + 1) {
      end = paths.find(':', start);
      if (end == std::string::npos) end = paths.size();
      fs::path dir = paths.substr(start, end - start);
      if (!dir.empty() && fs::exists(dir / "initdb") && fs::exists(dir / "pg_ctl")) return dir;
    }
  }
  std::string best;
  long bestVersion = -1;
  std::error_code ec;
  // With an error_code a missing folder gives an empty range where the other form would throw, and
  // the result stays empty.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    fs::path bin = entry.path() / "bin";
    // Compared as numbers, since as text 9 would sort above 16. A name without leading digits
    // counts as 0, which still beats the initial -1.
    long version = std::strtol(entry.path().filename().c_str(), nullptr, 10);
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && version > bestVersion) {
      best = bin;
      bestVersion = version;
    }
  }
  return best;
}

// The end of a tool's log, so a skip message says why.
std::string TailOf(const std::string& path) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  int port = -1;
  // The zeroed address asks for port 0, for which the system picks an unused port; getsockname
  // reads back which one.
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

// initdb refuses to run as root, so as root the cluster belongs to the postgres user.
bool AsRoot() { return geteuid() == 0; }

// Runs a program to its end with output to the log file; true when it exits with 0.
bool RunTool(std::vector<std::string> args, const std::string& cwd, const std::string& log) {
  // Everything after -- belongs to the command, so runuser does not take the tool's own options
  // for its own.
  if (AsRoot()) args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
  pid_t pid = fork();
  if (pid == 0) {
    // Appending lets initdb and pg_ctl share one log. If the log cannot be opened, the tool still
    // runs, with the output it inherited.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    // The child leaves through _exit, which skips the exit handlers and the stdio buffers it
    // copied from the parent. The parent counts 126 and 127 as failures like any other code but 0.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
  // A tool ended by a signal has no exit code, so it is ruled out first.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::unique_ptr<ThrowawayCluster> ThrowawayCluster::Start(bool durable, std::string* whyNot) {
  std::string bin = FindServerBin();
  if (bin.empty()) {
    *whyNot = "PostgreSQL server binaries (initdb, pg_ctl) are not installed";
    return nullptr;
  }
  // Init relies on this check when it reads the postgres user's ids.
  if (AsRoot() && getpwnam("postgres") == nullptr) {
    *whyNot = "running as root and there is no postgres user to own the cluster";
    return nullptr;
  }
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/idlemine-pg-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    *whyNot = "cannot make a temporary folder";
    return nullptr;
  }
  // make_unique cannot reach the private constructor. From here on the object owns the folder, so
  // a null return after a failed Init still removes it.
  std::unique_ptr<ThrowawayCluster> cluster(new ThrowawayCluster(bin, folder));
  if (!cluster->Init(durable, whyNot)) return nullptr;
  return cluster;
}

bool ThrowawayCluster::Init(bool durable, std::string* whyNot) {
  const std::string data = folder_ + "/data";
  const std::string log = folder_ + "/tools.log";
  // mkdtemp makes the folder accessible to its owner alone; 0755 lets other users enter and read
  // it.
  chmod(folder_.c_str(), 0755);
  if (AsRoot()) {
    const passwd* pg = getpwnam("postgres");
    if (chown(folder_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
      *whyNot = "cannot hand the temporary folder to the postgres user";
      return false;
    }
  }
  // Trust authentication and the superuser name given here are what let uri_ connect as postgres
  // without a password.
  if (!RunTool({bin_ + "/initdb", "-D", data, "-U", "postgres", "-A", "trust", "-E", "UTF8",
                "--locale=C", "--no-sync"},
               folder_, log)) {
    *whyNot = "initdb failed: " + TailOf(log);
    return false;
  }
  // A port that was free a moment ago may be taken by the time the server binds it.
  for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
    // Each attempt takes a new port, and uri_ is rebuilt with it, so after a success it names the
    // port the server is on.
    int port = FreePort();
    std::string settings = "-p " + std::to_string(port) + " -k " + folder_ +
                           " -c listen_addresses=127.0.0.1" + (durable ? "" : " -c fsync=off");
    // -w waits until the server is ready, for at most the 60 seconds of -t, so a true result means
    // that uri_ can be used at once.
    running_ = RunTool({bin_ + "/pg_ctl", "-D", data, "-l", folder_ + "/server.log", "-w", "-t",
                        "60", "-o", settings, "start"},
                       folder_, log);
    uri_ = "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/postgres";
  }
  if (!running_) *whyNot = "pg_ctl start failed: " + TailOf(folder_ + "/server.log");
  return running_;
}

ThrowawayCluster::~ThrowawayCluster() {
  if (running_) {
    // Immediate mode skips the orderly shutdown, which costs nothing since the data is deleted
    // next. -w holds the deletion back until the server has stopped.
    RunTool({bin_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-w", "stop"}, folder_,
            folder_ + "/tools.log");
  }
  std::error_code ec;
  // The error_code form reports a failed removal without an exception, which must not leave a
  // destructor.
  fs::remove_all(folder_, ec);
}

void ThrowawayCluster::Execute(const std::string& sql) const {
  PGconn* conn = PQconnectdb(uri_.c_str());
  std::string error;
  if (PQstatus(conn) != CONNECTION_OK) {
    error = PQerrorMessage(conn);
  } else {
    // Silences notices such as the one DROP TABLE IF EXISTS gives for a missing table, which libpq
    // would print to stderr.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(conn, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) error = PQerrorMessage(conn);
    PQclear(result);
  }
  PQfinish(conn);
  // Thrown only after the result and the connection are released; the string holds its own copy of
  // libpq's message.
  if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace backup
