// The first-run intro: the device language's lines, one line per press, then "Main".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/language_data_load.h"
#include "platform/log.h"
#include "platform/widgets/label.h"
#include "platform/widgets/type_writer_effect.h"
#include "platform/world.h"
#include "shell/intro_lines.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"

namespace {

const char* const kLanguages[] = {"English", "Korean",  "Japanese",           "Spanish", "Italian",
                                  "German",  "French",  "Portuguese",         "Russian", "Finnish",
                                  "Czech",   "ChineseTraditional"};

class IntroTest : public imtest::SceneFixture {
 protected:
  // A first launch on a device set to `language`, up to the intro's first frame.
  void Launch(const std::string& language) {
    world().deviceLanguage = language;
    shell::RegisterGameScenes(world());
    LoadSceneNow(shell::kStartupScene);
    RunFrames(2);
    ASSERT_EQ(activeScene(), shell::kIntroScene);
  }
  eng::GameObject* NextButton() { return eng::FindObject(world(), "Bn_NextMessage"); }
  bool NextShown() {
    eng::GameObject* b = NextButton();
    return b && b->activeInHierarchy();
  }
  std::string DialogText() { return Obj("Label_DialogText")->GetComponent<eng::Label>()->text; }
  bool Typing() { return Obj("IntroMgr")->GetComponent<eng::TypeWriterEffect>()->RoutineCount() > 0; }

  // Each line as it stands once typed, pressing next after each, until "Main" is loaded.
  std::vector<std::string> ReadAllLines() {
    std::vector<std::string> read;
    while (activeScene() == shell::kIntroScene && read.size() < 10) {
      if (!RunUntil([&] { return NextShown() && !Typing(); }, 600)) break;
      read.push_back(DialogText());
      Tap(NextButton());
    }
    RunUntil([&] { return activeScene() == shell::kMainScene; }, 120);
    return read;
  }
};

TEST_F(IntroTest, FirstLaunchInCzechShowsTheCzechLinesAndLaterLaunchesGoStraightToMain) {
  Launch("Czech");
  const std::vector<std::string> read = ReadAllLines();
  ASSERT_EQ(read.size(), 7u);
  EXPECT_EQ(read, shell::IntroLines("Czech"));
  EXPECT_EQ(read[0], "Jsem statečný voják!");
  EXPECT_EQ(activeScene(), shell::kMainScene);
  // The game itself speaks Czech too, and nothing was stored about the language.
  EXPECT_EQ(LanguageDataLoad::_languageDataLoad->_currentLanguage, "Czech");
  EXPECT_FALSE(prefs().HasKey("CurrentLanguage"));

  eng::ClearLogLines();
  LoadSceneNow(shell::kStartupScene);
  RunFrames(2);
  EXPECT_EQ(activeScene(), shell::kMainScene);
  EXPECT_FALSE(Logged("Scene loaded: Intro"));
}

TEST_F(IntroTest, ADeviceInSimplifiedChineseGetsTheEnglishLines) {
  Launch("ChineseSimplified");
  RunUntil([&] { return NextShown() && !Typing(); });
  EXPECT_EQ(DialogText(), "I'm a brave solder!");
  const std::vector<std::string> rest = ReadAllLines();
  ASSERT_EQ(rest.size(), 7u);
  EXPECT_EQ(rest[2], "Wait a moment! \nWhy should I do that??");
  EXPECT_EQ(rest[6], "Hahaha! \nI'll be the best rich man instead of a solder!");
  EXPECT_EQ(activeScene(), shell::kMainScene);
}

TEST_F(IntroTest, EachPressAdvancesExactlyOneLine) {
  Launch("English");
  const auto& lines = shell::IntroLines("English");
  // The box comes after 1 s, the first line 0.2 s later, its next button 1 s after that.
  RunSeconds(0.95);
  EXPECT_FALSE(Obj("MessageGroup")->activeInHierarchy());
  RunSeconds(0.1);
  EXPECT_TRUE(Obj("MessageGroup")->activeInHierarchy());
  RunSeconds(1.05);
  EXPECT_FALSE(NextShown());
  RunSeconds(0.1);
  ASSERT_TRUE(NextShown());

  // Two presses in the same frame, and one on the hidden button, count as one.
  eng::ClickButton(NextButton());
  eng::ClickButton(NextButton());
  RunFrames(1);
  EXPECT_FALSE(NextShown());
  eng::ClickButton(NextButton());
  RunSeconds(0.25);
  EXPECT_EQ(DialogText().rfind(lines[1].substr(0, 1), 0), 0u) << DialogText();
  RunSeconds(2);
  EXPECT_EQ(DialogText(), lines[1]);
  // Waiting longer shows nothing new.
  RunSeconds(5);
  EXPECT_EQ(DialogText(), lines[1]);
  EXPECT_TRUE(NextShown());
}

TEST_F(IntroTest, APressWhileALineIsStillTypingStartsTheNextLineCleanly) {
  Launch("English");
  const auto& lines = shell::IntroLines("English");
  RunUntil([&] { return NextShown(); });
  Tap(NextButton());
  // Line 2 is long: its button comes before its last letters.
  ASSERT_TRUE(RunUntil([&] { return NextShown(); }));
  ASSERT_TRUE(Typing());
  Tap(NextButton());
  // Once the third line has begun, the label shows only its beginnings.
  bool begun = false;
  for (int f = 0; f < 120; ++f) {
    RunFrames(1);
    const std::string shown = DialogText();
    begun = begun || (!shown.empty() && lines[1].rfind(shown, 0) != 0);
    if (begun) {
      ASSERT_EQ(lines[2].rfind(shown, 0), 0u) << "frame " << f << ": " << shown;
    }
  }
  EXPECT_TRUE(begun);
  EXPECT_EQ(DialogText(), lines[2]);
}

TEST_F(IntroTest, AfterTheLastLineMainIsLoadedAndTheIntroMusicIsGone) {
  Launch("Japanese");
  eng::GameObject* bgm = eng::FindObject(world(), "BGM");
  ASSERT_NE(bgm, nullptr);
  EXPECT_EQ(bgm->parent(), world().sceneRoot());
  EXPECT_EQ(ReadAllLines().size(), 7u);
  ASSERT_EQ(activeScene(), shell::kMainScene);
  EXPECT_TRUE(Logged("Next!!"));
  EXPECT_TRUE(Logged("Scene loaded: Main"));
  // The only music now is the game's own, under its controller.
  for (eng::GameObject* root : {world().sceneRoot(), eng::PersistentRoot()})
    for (auto& ch : root->children()) EXPECT_NE(ch->name, "BGM");
  RunFrames(2);
  EXPECT_NE(world().FindByPath("SystemMgr/BGM"), nullptr);
}

TEST(IntroLines, EveryLanguageHasSevenLinesWithTheThirdAndSeventhInTwoPieces) {
  const auto& english = shell::IntroLines("English");
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const auto& lines = shell::IntroLines(language);
    ASSERT_EQ(lines.size(), 7u);
    if (std::string(language) != "English") {
      EXPECT_NE(lines, english);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      const size_t br = lines[i].find('\n');
      if (i == 2 || i == 6) {
        ASSERT_NE(br, std::string::npos) << i;
        EXPECT_GT(br, 0u);
        EXPECT_LT(br + 1, lines[i].size());
        EXPECT_EQ(lines[i].find('\n', br + 1), std::string::npos);
      } else {
        EXPECT_EQ(br, std::string::npos) << i;
      }
    }
  }
  for (const char* other : {"ChineseSimplified", "", "english", "Klingon"}) EXPECT_EQ(shell::IntroLines(other), english);
}

}  // namespace
