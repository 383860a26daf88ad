// The welcome-back report, played by headless scripts as a player's return comes: the
// focus goes, the wall clock jumps (`clock +S`), the focus comes back. Below three minutes
// nothing is paid and nothing reports; from there the payout's two-second message shows
// first, then the report with the minutes, the gold and the conquest gain, which stays
// until it is tapped (or the back key closes it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/save_keys.h"
#include "platform/backends/front_end.h"
#include "platform/pref_store.h"
#include "platform/wall_clock.h"
#include "shell/shell_scene_fixture.h"
#include "support/picture_check.h"

namespace imtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "Panel_WelcomeBack";
constexpr const char* kPopup = "Popups/DelayTimeGoldPlace/Label_DelayTimeGold";
constexpr const char* kGold = "Panel_WelcomeBack/Card/Row_GoldPaid/Label_GoldPaid";
constexpr const char* kTime = "Panel_WelcomeBack/Card/Row_TimeAway/Label_TimeAway";
constexpr const char* kConquest = "Panel_WelcomeBack/Card/Row_ConquestGain/Label_ConquestGain";

struct Line {
  bool active = false;
  std::string pos, text;
};

// A dump's objects by path: whether each is active, its position and its text.
std::map<std::string, Line> ReadDump(const fs::path& file) {
  std::map<std::string, Line> out;
  std::ifstream in(file);
  for (std::string row; std::getline(in, row);) {
    std::stringstream fields(row);
    std::string path, active, field;
    std::getline(fields, path, '\t');
    std::getline(fields, active, '\t');
    Line& l = out[path];
    l.active = active == "1";
    while (std::getline(fields, field, '\t')) {
      if (field.rfind("pos=", 0) == 0) l.pos = field.substr(4);
      if (field.rfind("text=", 0) == 0) l.text = field.substr(5);
    }
  }
  return out;
}

class WelcomeBackTest : public ShellSceneFixture {
 protected:
  void SetUp() override {
    ShellSceneFixture::SetUp();
    dir_ = fs::temp_directory_path() / ("idlemine-welcome-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Last seen at the fixture's first instant; the first country conquered to level 3.
    prefs().SetString(keys::kLastPlayTime, eng::FormatLocalTime(kWallStart));
    prefs().SetString(keys::kInstallConquest, "1");
    prefs().SetInt(keys::Indexed(keys::kConquestLv, 0), 3);
    prefs().SetString(keys::Indexed(keys::kConquestContryCount, 0), "0");
    OpenMain();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays the script (its times from the start of the run; "DIR/" names the test's folder).
  void Play(std::string script, double seconds) {
    for (size_t at; (at = script.find("DIR/")) != std::string::npos;) script.replace(at, 4, dir_.string() + "/");
    eng::FrontEndOptions opt;
    opt.seconds = seconds;
    opt.scriptText = script;
    testing::internal::CaptureStdout();
    EXPECT_EQ(eng::RunHeadless(world(), opt), 0);
    testing::internal::GetCapturedStdout();
  }
  std::map<std::string, Line> Dump(const char* name) { return ReadDump(dir_ / name); }

  fs::path dir_;
};

TEST_F(WelcomeBackTest, TwoMinutesAwayPayNothingAndReportNothing) {
  Play("2 focus lost\n2.5 clock +120\n3 focus gained\n3.5 dump DIR/a.txt\n6 dump DIR/b.txt\n", 6.5);
  for (const char* when : {"a.txt", "b.txt"}) {
    SCOPED_TRACE(when);
    auto d = Dump(when);
    ASSERT_TRUE(d.count(kPanel));
    EXPECT_FALSE(d[kPanel].active);
    EXPECT_EQ(d[kPopup].pos, "0,2000,0");  // the message does not show either
  }
}

TEST_F(WelcomeBackTest, TenMinutesAwayShowTheMessageThenAReportThatStaysUntilTapped) {
  // Away from 2 s to 3 s of game time plus ten minutes of wall clock: 601 s, 10.02 minutes.
  Play("2 focus lost\n2.5 clock +600\n3 focus gained\n"
       "4 dump DIR/message.txt\n5.5 dump DIR/report.txt\n20 dump DIR/later.txt\n"
       "20.5 tap 360 900\n21 dump DIR/tapped.txt\n"
       "22 focus lost\n22.5 clock +600\n23 focus gained\n26 key back\n26.5 dump DIR/back.txt\n",
       27);
  auto message = Dump("message.txt");
  EXPECT_EQ(message[kPopup].pos, "0,0,0");
  EXPECT_FALSE(message[kPanel].active) << "the report waits for the message";

  auto report = Dump("report.txt");
  EXPECT_EQ(report[kPopup].pos, "0,2000,0");
  ASSERT_TRUE(report[kPanel].active);
  // A new game's hero: 2 gold a trip, one unit: 2 x 10.02 x 1 x 0.5 = 10 gold; the country
  // of level 3 gains 3 x 10 whole minutes.
  EXPECT_EQ(report[kTime].text, "10 min");
  EXPECT_EQ(report[kGold].text, "+10");
  EXPECT_EQ(report[kConquest].text, "+30 pt");
  EXPECT_EQ(report["Panel_WelcomeBack/Card/Bn_CloseWelcomeBack/Label_Caption"].text, "OK");
  EXPECT_EQ(prefs().GetString(keys::Indexed(keys::kConquestContryCount, 0)), "60");  // both absences

  EXPECT_TRUE(Dump("later.txt")[kPanel].active) << "it stays until tapped";
  EXPECT_FALSE(Dump("tapped.txt")[kPanel].active);
  EXPECT_FALSE(Dump("back.txt")[kPanel].active) << "the back key closes it";
  EXPECT_EQ(State(), GameState::Main);
}

// The report as a player sees it, over the dimmed main screen, checked against its picture.
using WelcomeBackScreenshot = WelcomeBackTest;
TEST_F(WelcomeBackScreenshot, ReportOverTheMainScreen) {
  Play("2 focus lost\n2.5 clock +600\n3 focus gained\n", 5.5);
  ASSERT_TRUE(Obj(kPanel)->activeInHierarchy());
  EXPECT_TRUE(PictureMatches(world(), "welcome_back"));
}

}  // namespace
}  // namespace imtest
