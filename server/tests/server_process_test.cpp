// The server program itself: its command line, and that an acknowledged upload survives
// the process being killed outright.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "server/tests/backend_fixture.h"

extern char** environ;

namespace backup {
namespace {

// One run of idlemine-backup-server on a free port, its log in a file.
class ServerProcess {
 public:
  ServerProcess(const std::vector<std::string>& args, const std::string& logPath) : log_(logPath) {
    std::vector<std::string> all = {BACKUP_SERVER_BINARY, "--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ServerProcess() { Kill(); }

  // The port from the "listening on" line; -1 if the program ended or never said so.
  int WaitForPort() {
    static const std::regex kListening(R"(listening on [0-9.]+:([0-9]+))");
    for (int i = 0; i < 3000; ++i) {  // generous: the machine may be busy
      std::smatch match;
      std::string log = Log();
      if (std::regex_search(log, match, kListening)) return std::stoi(match[1]);
      if (Exited()) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // The exit code once the program has ended by itself.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  bool Exited() {
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
  }

  std::string log_;
  pid_t pid_ = -1;
};

class ServerProgram : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (IsSkipped()) return;
    folder_ = place_.folder();
    secretFile_ = folder_ + "/secret";
    std::ofstream(secretFile_) << kSecret << "\n";  // a line end after it, as editors leave
  }
  std::vector<std::string> Args() const {
    return {"--db", db_, "--secret-file", secretFile_, "--pbkdf2-iterations", "1000"};
  }

  std::string folder_;
  std::string secretFile_;
};

TEST_P(ServerProgram, AnAcknowledgedUploadSurvivesKill9) {
  const std::string document = "<?xml version='1.0' encoding='utf-8'?>\n<rows>\n</rows>";
  {
    ServerProcess server(Args(), folder_ + "/first.log");
    int port = server.WaitForPort();
    ASSERT_GT(port, 0) << server.Log();
    ASSERT_EQ(BackupClient(port, kSecret).Upload("kept", "pw", document).body, "Uploaded!");
    server.Kill();
  }
  ServerProcess again(Args(), folder_ + "/second.log");
  int port = again.WaitForPort();
  ASSERT_GT(port, 0) << again.Log();
  BackupClient client(port, kSecret);
  EXPECT_EQ(client.IdCheck("kept", "pw").body, "download_ok");
  EXPECT_EQ(client.Fetch("kept").body, document);
  EXPECT_EQ(again.Log().find("pw&"), std::string::npos);
}

TEST_P(ServerProgram, AcknowledgedScoresAndSlotWritesSurviveKill9) {
  std::string token;
  {
    ServerProcess server(Args(), folder_ + "/first.log");
    int port = server.WaitForPort();
    ASSERT_GT(port, 0) << server.Log();
    PlayClient player(port);
    ASSERT_EQ(player.SignIn("kept", "pw").result(), "created");
    ASSERT_EQ(player.Score("leaderboard_highest_level", 42).result(), "ok");
    ASSERT_EQ(player.WriteSlot(0, "42_1_0_").result(), "ok");
    token = player.token;
    server.Kill();
  }
  ServerProcess again(Args(), folder_ + "/second.log");
  int port = again.WaitForPort();
  ASSERT_GT(port, 0) << again.Log();
  PlayClient player(port);
  player.token = token;
  EXPECT_EQ(player.Board("leaderboard_highest_level").top, std::vector<std::string>{"1 kept 42"});
  PlayReply slot = player.ReadSlot();
  EXPECT_EQ(slot.get("data"), "42_1_0_");
  EXPECT_EQ(slot.get("version"), "1");
  // Neither log holds the token or the password.
  EXPECT_EQ(again.Log().find(token), std::string::npos);
  EXPECT_EQ(again.Log().find("pw"), std::string::npos);
}

TEST_P(ServerProgram, RefusesAPortThatAnotherServerHolds) {
  ServerProcess first(Args(), folder_ + "/first.log");
  const int port = first.WaitForPort();
  ASSERT_GT(port, 0) << first.Log();
  std::vector<std::string> args = Args();
  args.insert(args.end(), {"--port", std::to_string(port)});
  ServerProcess second(args, folder_ + "/second.log");
  EXPECT_EQ(second.WaitForPort(), -1);  // it ended instead of listening
  EXPECT_NE(second.Log().find("cannot listen"), std::string::npos) << second.Log();
}

TEST_P(ServerProgram, RefusesToStartWithoutASecret) {
  std::ofstream(secretFile_, std::ios::trunc) << "\n";
  ServerProcess empty(Args(), folder_ + "/empty.log");
  EXPECT_EQ(empty.Wait(), 2);
  EXPECT_NE(empty.Log().find("empty"), std::string::npos) << empty.Log();
  ServerProcess none({"--db", db_}, folder_ + "/none.log");
  EXPECT_EQ(none.Wait(), 2);
  EXPECT_NE(none.Log().find("--secret-file"), std::string::npos) << none.Log();
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProgram,
                         testing::Values(Backend::kSqlite, Backend::kPostgres), BackendName);

}  // namespace
}  // namespace backup
