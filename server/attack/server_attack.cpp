// server_attack: the hostile cases against a running idlemine-backup-server, on each
// storage backend, with the figures. Each backend gets a server process of its own (a
// SQLite file; a throwaway PostgreSQL cluster), or --port attacks one already running.
//
//   server_attack [--short] [--backend sqlite|postgres|both] [--port N --secret-file F]
//
// The cases: slow and idle connections (a real request beside 1,000 silent or trickling
// ones, from one address and from many), oversize uploads (a 10 GB Content-Length),
// password guessing and upload floods, and the double restore. Every figure that has a
// baseline is a ratio to it, measured in the same run. Exits 1 when a case fails its goal.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/server_options.h"
#include "server/testing/backup_client.h"
#include "server/testing/crowd.h"
#include "server/testing/raw_connection.h"
#include "server/testing/throwaway_cluster.h"

extern char** environ;

namespace backup {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Takes its own copy because it sorts. With an even count it returns the upper of the two middle
// values: {1, 2, 3, 4} gives v[2], which is 3. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Settings {
  bool shortRun = false;
  std::string backend = "both";
  int port = 0;  // attack this running server instead of starting one
  std::string secretFile;
};

// How large each case is: the full attack, or a few seconds of it for the test suite.
struct Scale {
  int crowd;
  int realRequests;
  int oversize;
  int guessAddresses;
  int guessesPerAddress;
  std::chrono::milliseconds guessWindow;
  int uploadClients;
  std::chrono::milliseconds uploadFor;
};

// The values fill Scale by position, so a new or moved field must change both lines. The password
// case offers guessAddresses times guessesPerAddress guesses: 8 * 10 = 80 in the short run, 40 *
// 10 = 400 in the full one.
Scale ScaleOf(bool shortRun) {
  if (shortRun) return {300, 30, 8, 8, 10, 2000ms, 4, 1000ms};
  return {1000, 200, 8, 40, 10, 8800ms, 16, 20000ms};
}

// Collects the verdict across cases and backends: one failed check sets failed_ for good, and main
// turns it into the exit code. A check that passes prints nothing.
class Report {
 public:
  void Line(const std::string& text) { std::cout << "  " << text << "\n" << std::flush; }
  void Check(bool ok, const std::string& what) {
    if (!ok) {
      failed_ = true;
      std::cout << "  FAILED: " << what << "\n" << std::flush;
    }
  }
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

std::string Fixed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// One server process with its log in a file; killed when it goes.
class ServerProcess {
 public:
  // The server is started on port 0 and the port it really got is read back from its log, so
  // WaitForPort has to come before any client.
  ServerProcess(const std::vector<std::string>& args, const std::string& log) : log_(log) {
    std::vector<std::string> all = {BACKUP_SERVER_BINARY, "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv borrows the characters of the strings in `all`, which must stay alive and unchanged
    // until the spawn; the list ends with a null pointer, as exec requires.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's standard error, the stream WaitForPort searches. O_TRUNC empties
    // an older log, so a stale port cannot be matched.
    posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
  }
  // Waits for the child to exit after SIGTERM, so the caller can remove the files and the database
  // behind it once this object is gone. A pid_ of -1 means there is nothing left to stop.
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int WaitForPort() {
    static const std::regex kListening(R"(listening on [0-9.]+:([0-9]+))");
    // Rereads the whole log up to 3000 times with 10 ms between, so about 30 s at least before
    // giving up. After a timeout pid_ stays set and the destructor still ends the process.
    for (int i = 0; i < 3000; ++i) {
      std::ifstream in(log_);
      std::stringstream text;
      text << in.rdbuf();
      // The match refers into this string, so it needs a name and must outlive the use of
      // match[1].
      std::string log = text.str();
      std::smatch match;
      if (std::regex_search(log, match, kListening)) return std::stoi(match[1]);
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        // waitpid has already reaped the child here. Clearing pid_ keeps the destructor from
        // signalling a process number that the system may have given to another process.
        pid_ = -1;
        std::cerr << log;
        return -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

 private:
  std::string log_;
  pid_t pid_ = -1;
};

class Attack {
 public:
  Attack(int port, std::string secret, Scale scale, Report& report)
      : port_(port), secret_(std::move(secret)), scale_(scale), report_(report) {}

  // The unloaded median comes first because the later ratios divide by it. Guessing and
  // DoubleRestore take no baseline: they are judged by the answers, not by speed.
  void Run() {
    double unloaded = Unloaded();
    report_.Line("a real request unloaded (fresh connection): median " + Fixed(unloaded * 1e3, 2) + " ms");
    SlowConnections(unloaded);
    Oversize(unloaded);
    Guessing();
    UploadFlood(unloaded);
    DoubleRestore();
  }

 private:
  // The server keeps its limits by client address, so the cases use separate 127.0.x ranges (2 for
  // oversize, 3 and 4 for guessing, 5 for the flood, 6 for the restore). Sharing one would charge
  // a case for the requests of another.
  BackupClient Client(const std::string& from = "127.0.0.1") const { return BackupClient(port_, secret_, from); }

  // A real request (the post file) on a fresh connection, as the game sends them; seconds,
  // or 1e9 when it failed.
  double RealRequest() const {
    auto start = Clock::now();
    Reply reply = Client().Get("/post.xml");
    double took = Seconds(Clock::now() - start);
    // A 404 counts as served, since the server gives it when it has no post file. Other statuses
    // become 1e9 seconds, which lifts the worst time past every goal even if a single request
    // fails.
    return reply.status == 200 || reply.status == 404 ? took : 1e9;
  }
  double Unloaded() const {
    std::vector<double> times;
    for (int i = 0; i < std::max(30, scale_.realRequests); ++i) times.push_back(RealRequest());
    return Median(times);
  }
  std::vector<double> RealRequests(int n) const {
    std::vector<double> times;
    for (int i = 0; i < n; ++i) times.push_back(RealRequest());
    return times;
  }

  // Runs four crowds one after the other: silent and trickling, each from one address and from
  // many. Each Crowd object lives for one pass of the inner loop, so the shapes are measured
  // apart.
  void SlowConnections(double unloaded) {
    report_.Line("slow and idle connections (" + std::to_string(scale_.crowd) + " open beside the real request):");
    for (bool many : {false, true}) {
      for (bool trickle : {false, true}) {
        CrowdShape shape;
        shape.connections = scale_.crowd;
        shape.manyAddresses = many;
        shape.trickle = trickle;
        Crowd crowd(port_, shape);
        // A pause before measuring, so that the figures describe the standing crowd rather than
        // its arrival.
        std::this_thread::sleep_for(200ms);
        std::vector<double> times = RealRequests(scale_.realRequests);
        double median = Median(times), worst = *std::max_element(times.begin(), times.end());
        std::string name = std::string(trickle ? "trickling" : "silent") + (many ? ", many addresses" : ", one address");
        report_.Line("  " + name + ": median " + Fixed(median / unloaded, 2) + "x unloaded, worst " +
                     Fixed(worst * 1e3, 1) + " ms");
        // The goal is on the worst time, not the median: with 200 requests one failure hardly
        // moves the median, but it makes the worst 1e9 and fails the case.
        report_.Check(worst < 1.0, name + ": a real request took " + Fixed(worst, 2) + " s");
      }
    }
  }

  // Each upload announces 10,000,000,000 bytes but sends only 4096 of them, so a quick 413 shows
  // that the server decides from the header instead of waiting for the body.
  void Oversize(double unloaded) {
    std::vector<RawConnection> uploads;
    std::vector<double> refusedAfter;
    std::string head = "POST /usergamedata/dataupload.php?saveid=big HTTP/1.1\r\nHost: x\r\n"
                       "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 10000000000\r\n\r\n";
    for (int i = 0; i < scale_.oversize; ++i) {
      RawConnection conn(port_, "127.0.2." + std::to_string(i + 1));
      auto start = Clock::now();
      conn.Send(head + std::string(4096, 'x'));
      // The 12 is the length of "HTTP/1.1 413", the prefix compared below; the rest of the reply
      // does not matter. Any other reply, or none, is recorded as 1e9 seconds.
      std::string reply = conn.Receive(5s, 12);
      refusedAfter.push_back(reply.rfind("HTTP/1.1 413", 0) == 0 ? Seconds(Clock::now() - start) : 1e9);
      // Keeps this side of the connection open, so the real requests below are measured while all
      // the uploads are still held.
      uploads.push_back(std::move(conn));
    }
    double worst = *std::max_element(refusedAfter.begin(), refusedAfter.end());
    double median = Median(RealRequests(scale_.realRequests));
    report_.Line("oversize uploads (" + std::to_string(scale_.oversize) + " announcing 10 GB): 413 after at most " +
                 Fixed(worst * 1e3, 1) + " ms; a real request meanwhile " + Fixed(median / unloaded, 2) + "x unloaded");
    report_.Check(worst < 1.0, "an oversize upload was not refused within 1 s");
  }

  // Strangers from many addresses guess at one save while its owner logs in from an address of its
  // own. The save is uploaded first, because an unknown id is answered "There is no data." without
  // any password check.
  void Guessing() {
    Client().Upload("owned_save", "owner_pw", "<?xml version='1.0'?>\n<rows></rows>");
    std::atomic<int> wrong{0}, limited{0}, busy{0}, other{0};
    auto start = Clock::now();
    std::vector<std::thread> strangers;
    for (int a = 0; a < scale_.guessAddresses; ++a) {
      strangers.emplace_back([&, a] {
        BackupClient stranger = Client("127.0.3." + std::to_string(a + 1));
        // The window is looked at only between guesses. A guess already sent is waited for, and
        // the server may hold it back on purpose, so the time taken can exceed guessWindow.
        for (int g = 0; g < scale_.guessesPerAddress && Clock::now() - start < scale_.guessWindow; ++g) {
          Reply r = stranger.IdCheck("owned_save", "guess" + std::to_string(g));
          // The conditional picks which counter to increment. A wrong password is recognised by
          // its body because it comes with status 200; the limits are recognised by status.
          ++(r.body == "The password is incorrect." ? wrong : r.status == 429 ? limited : r.status == 503 ? busy : other);
        }
      });
    }
    // The owner arrives a third of the way in, at about 2.9 s of the 8.8 s window, when the
    // guessing has already had time to use up the limits on this save.
    std::this_thread::sleep_for(scale_.guessWindow / 3);
    auto ownerStart = Clock::now();
    Reply owner = Client("127.0.4.1").IdCheck("owned_save", "owner_pw");
    double ownerWait = Seconds(Clock::now() - ownerStart);
    for (auto& t : strangers) t.join();
    double took = Seconds(Clock::now() - start);
    // This is the number on offer, an upper bound: the window can end a stranger's loop before its
    // last guess.
    int tried = scale_.guessAddresses * scale_.guessesPerAddress;
    report_.Line("password guessing (" + std::to_string(tried) + " guesses offered from " +
                 std::to_string(scale_.guessAddresses) + " addresses within " +
                 Fixed(Seconds(scale_.guessWindow), 1) + " s): " + std::to_string(wrong.load()) +
                 " answered, " + std::to_string(limited.load()) + " refused by the address limit, " +
                 std::to_string(busy.load()) + " busy, over " + Fixed(took, 1) + " s; the owner, meanwhile: \"" +
                 owner.body + "\" after " + Fixed(ownerWait, 2) + " s");
    report_.Check(owner.body == "download_ok", "the owner was not let in");
    report_.Check(wrong < tried, "every guess was answered");
    // Free the save again for nobody: the owner's reservation simply runs out.
  }

  // Every upload uses a new id, built from the client and a running number. A repeated id would be
  // answered "AlreadyName" before the address limit and the password hash, and would put no such
  // load on the server.
  void UploadFlood(double unloaded) {
    std::atomic<int> saved{0}, limited{0}, busy{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> clients;
    const std::string document(60 * 1024, 'x');
    for (int c = 0; c < scale_.uploadClients; ++c) {
      clients.emplace_back([&, c] {
        BackupClient client = Client("127.0.5." + std::to_string(c + 1));
        for (int i = 0; !done; ++i) {
          Reply r = client.Upload("flood_" + std::to_string(c) + "_" + std::to_string(i), "pw", document);
          // The last counter takes whatever is neither saved nor refused with 429, not just 503
          // answers.
          ++(r.body == "Uploaded!" ? saved : r.status == 429 ? limited : busy);
        }
      });
    }
    std::this_thread::sleep_for(scale_.uploadFor / 4);
    double median = Median(RealRequests(scale_.realRequests));
    // Counted from the end of the measurement, so the flood lasts uploadFor plus the time of the
    // real requests: 5 s, the measurement, then 15 s in the full run.
    std::this_thread::sleep_until(Clock::now() + scale_.uploadFor * 3 / 4);
    done = true;
    // The threads use this function's locals by reference, so they must be joined before it
    // returns. Each one finishes its current upload before it sees done.
    for (auto& t : clients) t.join();
    report_.Line("upload flood (" + std::to_string(scale_.uploadClients) + " clients, 60 KB saves, " +
                 Fixed(Seconds(scale_.uploadFor), 0) + " s): " + std::to_string(saved.load()) + " saved, " +
                 std::to_string(limited.load()) + " refused by the address limit, " + std::to_string(busy.load()) +
                 " busy; a real request meanwhile " + Fixed(median / unloaded, 2) + "x unloaded");
    // Each client has its own address, so the bound grows with the clients: 16 * 10 = 160 saves in
    // the full run, 4 * 10 = 40 in the short one.
    report_.Check(saved <= scale_.uploadClients * 10, "the upload limit let more through than it allows");
  }

  // Two installations restore one save, strictly in sequence because the order decides the
  // answers. A's id check reserves it, so B is turned away despite the right password, and A's
  // second check and fetch fail too. A's download check then retires the save.
  void DoubleRestore() {
    const std::string document = "<?xml version='1.0'?>\n<rows></rows>";
    BackupClient a = Client("127.0.6.1"), b = Client("127.0.6.2");
    // The expected answers need a store where this id has not been restored before: a completed
    // run leaves it marked as used.
    a.Upload("restored_once", "pw", document);
    std::string idA = a.IdCheck("restored_once", "pw").body;
    std::string idB = b.IdCheck("restored_once", "pw").body;
    int docA = a.Fetch("restored_once").status, docB = b.Fetch("restored_once").status;
    std::string againA = a.IdCheck("restored_once", "pw").body;
    int docAgain = a.Fetch("restored_once").status;
    // Declarators are evaluated left to right, so A reports first; the address that never got the
    // document must not receive a 200.
    Reply checkA = a.DownloadCheck("restored_once"), checkB = b.DownloadCheck("restored_once");
    report_.Line("double restore: id check A \"" + idA + "\", B \"" + idB + "\"; document A " + std::to_string(docA) +
                 ", B " + std::to_string(docB) + "; A again \"" + againA + "\", document " + std::to_string(docAgain) +
                 "; download check A " + std::to_string(checkA.status) + " \"" + checkA.body + "\", B " +
                 std::to_string(checkB.status));
    report_.Check(idA == "download_ok" && idB == "It is already used data." && docA == 200 && docB == 404 &&
                      againA == "It is already used data." && docAgain == 404 && checkA.body == "Checked." &&
                      checkB.status != 200,
                  "a save was served to two installations, or twice");
  }

  int port_;
  std::string secret_;
  Scale scale_;
  // Borrowed from the caller, so the Report must outlive the attack.
  Report& report_;
};

// Gives nothing for an unknown argument, or for an option whose value is missing because it comes
// last.
std::optional<Settings> Parse(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--short") {
      s.shortRun = true;
    } else if (arg == "--backend" && i + 1 < argc) {
      s.backend = argv[++i];
    } else if (arg == "--port" && i + 1 < argc) {
      s.port = std::atoi(argv[++i]);
    } else if (arg == "--secret-file" && i + 1 < argc) {
      s.secretFile = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  // An unknown backend name has to stop here: main would match it with neither backend, run no
  // case and report that every case held.
  if (s.backend != "sqlite" && s.backend != "postgres" && s.backend != "both") return std::nullopt;
  if (s.port != 0 && s.secretFile.empty()) return std::nullopt;
  return s;
}

// A server process over one backend, attacked; false when it would not start.
bool AttackBackend(const std::string& backend, const Settings& settings, Report& report) {
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char folder[] = "/tmp/idlemine-attack-XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  std::string dir = folder;
  std::unique_ptr<ThrowawayCluster> cluster;
  std::string db = dir + "/saves.sqlite3";
  if (backend == "postgres") {
    std::string why;
    cluster = ThrowawayCluster::Start(false, &why);
    if (!cluster) {
      std::cout << "== postgres: skipped (" << why << ")\n";
      std::filesystem::remove_all(dir);
      // A machine that cannot start a cluster skips this backend, which does not count as a
      // failure.
      return true;
    }
    db = cluster->uri();
  }
  const std::string secret = "k3y9";
  std::ofstream(dir + "/secret") << secret << "\n";
  // With this file in place the measured request is answered with a real document instead of a
  // 404.
  std::ofstream(dir + "/post.xml") << "<?xml version='1.0'?>\n<rows><Version Version='0.1.0' /></rows>";
  std::vector<std::string> args = {"--db", db, "--secret-file", dir + "/secret", "--post-file", dir + "/post.xml"};
  if (settings.shortRun) {
    // Seconds, not minutes: a cheaper hash and shorter guessing waits, the same rules.
    // Two hashing threads whatever the machine, so that the guessers and the owner fit
    // the queue on a small one too.
    args.insert(args.end(), {"--pbkdf2-iterations", "20000", "--guess-delay-ms", "100", "--guess-delay-cap-ms", "400",
                             "--hash-threads", "2"});
  }
  bool ok = true;
  {
    // The inner block ends the server before the cluster and the folder go; otherwise it would
    // lose its database while still running.
    ServerProcess server(args, dir + "/server.log");
    int port = server.WaitForPort();
    std::cout << "== " << backend << (settings.shortRun ? " (short)" : "") << "\n";
    if (port < 0) {
      report.Check(false, "the server did not start");
      ok = false;
    } else {
      Attack(port, secret, ScaleOf(settings.shortRun), report).Run();
    }
  }
  cluster.reset();
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing.
  std::filesystem::remove_all(dir, ec);
  return ok;
}

}  // namespace
}  // namespace backup

// Exits with 0 when every check passed, 1 when one failed and 2 for bad arguments or an unreadable
// secret file.
int main(int argc, char** argv) {
  using namespace backup;
  // A thousand connections need as many descriptors, the server's side too when in-process.
  rlimit files{};
  // Raising the soft limit up to the hard one needs no privileges, and the spawned servers inherit
  // it, so this comes before any of them starts.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  auto settings = Parse(argc, argv);
  if (!settings) {
    std::cerr << "usage: server_attack [--short] [--backend sqlite|postgres|both] [--port N --secret-file F]\n";
    return 2;
  }
  // Writing to a connection the server has already closed, as after a refusal, would otherwise
  // kill this process; now the write returns an error.
  signal(SIGPIPE, SIG_IGN);
  Report report;
  if (settings->port != 0) {
    std::string error;
    auto secret = ReadSecretFile(settings->secretFile, &error);
    if (!secret) {
      std::cerr << "server_attack: " << error << "\n";
      return 2;
    }
    std::cout << "== the server on port " << settings->port << "\n";
    Attack(settings->port, *secret, ScaleOf(settings->shortRun), report).Run();
  } else {
    for (const char* backend : {"sqlite", "postgres"}) {
      if (settings->backend == "both" || settings->backend == backend) AttackBackend(backend, *settings, report);
    }
  }
  std::cout << (report.failed() ? "server_attack: FAILED\n" : "server_attack: every case held\n");
  return report.failed() ? 1 : 0;
}
