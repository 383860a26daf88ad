// The message-sending buttons, the pointer box, the panel tween and the typewriter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/widgets/bn_send_message.h"
#include "platform/widgets/bn_send_message_find_with_str.h"
#include "platform/widgets/bn_send_message_loop.h"
#include "platform/widgets/bn_send_message_with_int.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/mouse_down_send_message.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/type_writer_effect.h"
#include "platform/world.h"
#include "support/scene_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A manager stand-in that notes every call it receives, with the game time.
class Recorder : public eng::Component {
  IM_COMPONENT(Recorder)
 public:
  std::vector<std::string> calls;
  std::vector<double> times;
  void Hit() { Note("Hit"); }
  void HitInt(int v) { Note("HitInt " + std::to_string(v)); }
  void HitStr(std::string v) { Note("HitStr " + v); }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("Hit", &Recorder::Hit), eng::Msg("HitInt", &Recorder::HitInt),
                                     eng::Msg("HitStr", &Recorder::HitStr)};
    return &t;
  }

 private:
  void Note(std::string c) {
    calls.push_back(std::move(c));
    times.push_back(eng::GameTime());
  }
};

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() : w(eng::OpenSqliteStore(":memory:", &err), 1) {
    eng::SetLogToStderr(false);
    target = w.CreateObject("Target");
    recorder = target->AddComponent<Recorder>();
  }
  // A 100 x 100 button in the middle of the screen.
  eng::GameObject* MakeButton(const std::string& name) {
    eng::GameObject* b = w.CreateObject(name);
    b->size = {100, 100};
    b->AddComponent<eng::Button>();
    return b;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Frame(kFrame);
  }
  void Press() {
    w.input().pointer = {360, 640};
    w.input().primaryDown = w.input().primaryHeld = true;
    w.Frame(kFrame);
  }
  void Release() {
    w.input().primaryUp = true;
    w.input().primaryHeld = false;
    w.Frame(kFrame);
  }

  std::string err;
  eng::World w;
  eng::GameObject* target;
  Recorder* recorder;
};

TEST_F(WidgetTest, TapButtonsCallTheirTargetWithTheirValue) {
  eng::GameObject* plain = MakeButton("Bn_Plain");
  auto* send = plain->AddComponent<eng::BN_SendMessage>();
  send->_sendMessageTarget = target;
  send->_message = "Hit";
  eng::GameObject* withInt = MakeButton("Bn_Int");
  auto* sendInt = withInt->AddComponent<eng::BN_SendMessageWithInt>();
  sendInt->_sendMessageTarget = target;
  sendInt->_message = "HitInt";
  sendInt->_value = 7;
  eng::GameObject* byName = MakeButton("Bn_Str");
  auto* sendStr = byName->AddComponent<eng::BN_SendMessageFindWithStr>();
  sendStr->_sendMessageTargetName = "Target";
  sendStr->_message = "HitStr";
  sendStr->_value = "kr";
  Frames(1);

  for (auto* b : {plain, withInt, byName}) w.ClickButton(b);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Hit", "HitInt 7", "HitStr kr"}));

  eng::ClearLogLines();
  sendStr->_sendMessageTargetName = "Nowhere";
  send->_message = "NoSuchOperation";
  w.ClickButton(byName);
  w.ClickButton(plain);
  EXPECT_EQ(recorder->calls.size(), 3u);
  EXPECT_TRUE(eng::LogContains("Nowhere"));
  EXPECT_TRUE(eng::LogContains("NoSuchOperation"));
}

class HoldToRepeatTest : public WidgetTest {
 protected:
  HoldToRepeatTest() {
    button = MakeButton("Bn_Hold");
    loop = button->AddComponent<eng::BN_SendMessageLoop>();
    loop->_sendMessageTarget = target;
    loop->_message = "Hit";
    Frames(1);
  }
  // Call times measured from the press.
  std::vector<double> Offsets(double pressedAt) {
    std::vector<double> out;
    for (double t : recorder->times) out.push_back(t - pressedAt);
    return out;
  }
  eng::GameObject* button;
  eng::BN_SendMessageLoop* loop;
};

TEST_F(HoldToRepeatTest, HoldingCallsAtOnceThenAfterTheFirstAndLoopDelays) {
  Press();
  const double pressedAt = w.time();
  Frames(118);  // held 2 s in all
  Release();
  Frames(120);
  const std::vector<double> expected{0, 1.1, 1.5, 1.9};
  const std::vector<double> got = Offsets(pressedAt);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], kFrame * 1.01) << i;
  EXPECT_EQ(w.audio().played().size(), 0u);
}

TEST_F(HoldToRepeatTest, SecondPressWhileHeldIsIgnored) {
  Press();
  Frames(30);
  // As the bound press event would deliver it.
  eng::SendMessage(button, "OnPressDown");
  Frames(88);
  eng::SendMessage(button, "OnPressUp");
  Frames(120);
  EXPECT_EQ(recorder->calls.size(), 4u);
}

TEST_F(HoldToRepeatTest, TapShorterThanATenthCallsOnce) {
  Press();
  Frames(3);
  Release();
  Frames(180);
  EXPECT_EQ(recorder->calls.size(), 1u);
  EXPECT_FALSE(loop->_pressToggle);
}

TEST_F(WidgetTest, PointerDownOnTheObjectBoxSendsTheMessage) {
  // A field object at (100, 200), 50 x 50 at scale 2: a 100 x 100 box around screen (460, 440).
  eng::GameObject* rock = w.CreateObject("Rock");
  rock->localPosition = {100, 200, 0};
  rock->localScale = {2, 2, 1};
  rock->size = {50, 50};
  auto* md = rock->AddComponent<eng::MouseDown_SendMessage>();
  md->_sendMessageTarget = target;
  md->_message = "Hit";
  Frames(1);
  struct Case {
    eng::Vec2 pointer;
    bool down;
    bool hits;
  };
  const Case cases[] = {
      {{460, 440}, true, true},  {{509, 489}, true, true},  {{411, 391}, true, true},
      {{515, 440}, true, false}, {{460, 495}, true, false}, {{460, 440}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
    const size_t before = recorder->calls.size();
    w.input().pointer = c.pointer;
    w.input().primaryDown = c.down;
    w.input().primaryHeld = true;
    Frames(2);  // only the frame it went down counts
    EXPECT_EQ(recorder->calls.size() - before, c.hits ? 1u : 0u);
  }
}

TEST_F(WidgetTest, TweenButtonShowsAndHidesThePanel) {
  eng::GameObject* panel = w.CreateObject("Panel_Option");
  auto* tween = panel->AddComponent<eng::Tween>();
  tween->from = {0, 2000, 0};
  tween->to = {0, 0, 0};
  eng::GameObject* bn = MakeButton("Bn_Option");
  bn->AddComponent<eng::BN_Tween>()->target = panel;
  Frames(1);

  eng::SendMessage(bn, "PlayTween");
  Frames(30);
  EXPECT_TRUE(tween->shown());
  EXPECT_EQ(panel->localPosition.y, 0.0f);
  eng::SendMessage(bn, "BackTween");
  Frames(30);
  EXPECT_FALSE(tween->shown());
  EXPECT_EQ(panel->localPosition.y, 2000.0f);
  // Played again it starts from the hidden end, not from where it is.
  eng::SendMessage(bn, "PlayTween");
  EXPECT_EQ(panel->localPosition.y, 2000.0f);
}

TEST_F(WidgetTest, TypewriterShowsCodePointPrefixesOneDelayEach) {
  struct Case {
    std::string text;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"abc", {"", "a", "ab", "abc"}},
      {"", {""}},
      {"안녕", {"", "안", "안녕"}},
      {"Aé日😀", {"", "A", "Aé", "Aé日", "Aé日😀"}},
  };
  eng::GameObject* obj = w.CreateObject("Intro");
  auto* label = obj->AddComponent<eng::Label>();
  auto* tw = obj->AddComponent<eng::TypeWriterEffect>();
  tw->uiText = label;
  tw->delay = 0.1f;  // six frames
  Frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    label->text = "previous line";
    eng::SendMessage(obj, "ShowText", eng::Arg(c.text));
    std::vector<std::string> seen{label->text};
    int frames = 0;
    while (tw->RoutineCount() > 0 && frames < 1000) {
      w.Frame(kFrame);
      ++frames;
      if (label->text != seen.back()) seen.push_back(label->text);
    }
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(tw->currentText, c.text);
    EXPECT_EQ(frames, static_cast<int>(c.shown.size()) * 6);  // (n + 1) delays
  }
}

}  // namespace

namespace {

class TypewriterPace : public imtest::SceneFixture {};

// At 60 frames a second a 0.02 s wait takes two frames; the line still takes (n + 1) delays.
TEST_F(TypewriterPace, KeepsToTheClockAndANewTextStopsTheOldOne) {
  eng::World& w = world();
  eng::GameObject* obj = w.CreateObject("Intro");
  auto* label = obj->AddComponent<eng::Label>();
  auto* tw = obj->AddComponent<eng::TypeWriterEffect>();
  tw->uiText = label;
  RunFrames(1);
  const std::string line(49, 'a');  // 50 delays: one second
  eng::SendMessage(obj, "ShowText", eng::Arg(line));
  RunSeconds(0.9);
  EXPECT_GT(label->text.size(), 40u);
  EXPECT_LT(label->text.size(), 49u);
  RunSeconds(0.12);
  EXPECT_EQ(label->text, line);
  EXPECT_EQ(tw->RoutineCount(), 0u);

  tw->delay = 0.1f;
  eng::SendMessage(obj, "ShowText", eng::Arg(std::string("abcdefgh")));
  RunFrames(2);
  eng::SendMessage(obj, "ShowText", eng::Arg(std::string("xyz")));
  for (int f = 0; f < 60; ++f) {
    RunFrames(1);
    ASSERT_EQ(std::string("xyz").rfind(label->text, 0), 0u) << "frame " << f << ": " << label->text;
  }
  EXPECT_EQ(label->text, "xyz");
  EXPECT_EQ(tw->RoutineCount(), 0u);
}

}  // namespace
