/*
 * Checks the two text formats of a headless run: the timed script that goes in and the scene dump
 * that comes out. The script test parses one text holding good and bad lines and looks at both the
 * action list and the error list. The dump tests register a scene under a name, load it, and
 * search the dumped text for whole object lines, tabs included. A change to the dump's field
 * order, separators or number format therefore breaks them.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/dump.h"
#include "platform/backends/headless/script.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/object_link.h"
#include "platform/widgets/text_input.h"
#include "support/scene_fixture.h"

namespace {

TEST(HeadlessScript, ParsesActionsInTimeOrderAndReportsBadLines) {
  std::vector<eng::ScriptError> errors;
  const auto actions = eng::ParseScript(
      "# a comment\n"
      "\n"
      "2.5 tap 100 200\n"
      "1 input Input_SaveId my id  with spaces\r\n"
      "x tap 1 2\n"
      "3 jump\n"
      "4 tap 5\n"
      "1 focus lost\n",
      &errors);
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].verb, "input");
  // The rest of the line keeps its double space, since typed text may contain one, while the
  // carriage return of a Windows line end is removed.
  EXPECT_EQ(actions[0].rest, "Input_SaveId my id  with spaces");
  EXPECT_EQ(actions[1].verb, "focus");  // same time as the input: kept in file order
  EXPECT_EQ(actions[2].verb, "tap");
  // The tap stands first in the text but comes last here, because actions are sorted by time.
  EXPECT_DOUBLE_EQ(actions[2].time, 2.5);
  EXPECT_EQ(actions[2].args, (std::vector<std::string>{"100", "200"}));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].line, 5);
  EXPECT_EQ(errors[0].text, "x tap 1 2");
  EXPECT_EQ(errors[1].line, 6);
  // The verb is known here, but a tap needs two coordinates and this one has a single number.
  EXPECT_EQ(errors[2].line, 7);
}

class DumpTest : public imtest::SceneFixture {};

TEST_F(DumpTest, OneLinePerObjectWithItsFields) {
  RegisterScene("D", [](eng::World& w) {
    eng::GameObject* panel = eng::CreateObject(w, "Panel");
    panel->localPosition = {0, 2000, 0};
    eng::GameObject* label = eng::CreateObject(w, "Label_A", panel);
    // The text holds a backslash, a line break and a tab. The dump must escape all three, or the
    // text would break the one-line record or pass for a field separator.
    label->AddComponent<eng::Label>("a\\b\nc\td", 20, eng::ColorF{1, 0.5f, 0, 1});
    eng::GameObject* bn = eng::CreateObject(w, "Bn_B", panel);
    bn->AddComponent<eng::Image>(eng::ColorF{0.5f, 0.5f, 0.5f, 1})->fillAmount = 0.25f;
    bn->AddComponent<eng::Button>()->interactable = false;
    bn->AddComponent<eng::ObjectLink>();  // plain data: not listed as switchable
    // Switching off the object turns its own column to 0, while enabled.Image and enabled.Button
    // stay 1, as those are the components' own switches.
    bn->SetActive(false);
  });
  LoadSceneNow("D");
  const std::string dump = eng::DumpScene(world());
  EXPECT_NE(dump.find("Panel\t1\tpos=0,2000,0\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Panel/Label_A\t1\tpos=0,0,0\ttext=a\\\\b\\nc\\td\tcolor=1,0.5,0,1\tenabled.Label=1\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("Panel/Bn_B\t0\tpos=0,0,0\tcolor=0.5,0.5,0.5,1\tfill=0.25\tinteractable=0\tenabled.Image=1"
                      "\tenabled.Button=1\n"),
            std::string::npos)
      << dump;
}

TEST_F(DumpTest, APasswordFieldIsWrittenAsTheScreenShowsIt) {
  RegisterScene("D", [](eng::World& w) {
    auto* id = eng::CreateObject(w, "Input_Id")->AddComponent<eng::TextInput>();
    id->text = "Miner_7";
    auto* pw = eng::CreateObject(w, "Input_Pw")->AddComponent<eng::TextInput>();
    pw->password = true;
    // The accented letter takes two bytes in UTF-8, so a mask counted in bytes would show seven
    // stars.
    pw->text = "s3cr\xc3\xa9t";  // six characters, seven bytes
  });
  LoadSceneNow("D");
  const std::string dump = eng::DumpScene(world());
  EXPECT_NE(dump.find("Input_Id\t1\tpos=0,0,0\ttext=Miner_7"), std::string::npos) << dump;
  // The tab after the stars pins the count to exactly six.
  EXPECT_NE(dump.find("Input_Pw\t1\tpos=0,0,0\ttext=******\t"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("s3cr"), std::string::npos) << "a dump file never keeps a typed password";
}

}  // namespace
