// The interface kit's small widgets on throwaway scenes: toggle, message box, text input,
// spinner, price button and panel frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/tween.h"
#include "platform/world.h"
#include "support/null_canvas.h"
#include "support/recording_canvas.h"
#include "support/scene_fixture.h"
#include "ui/message_box.h"
#include "ui/panel_frame.h"
#include "ui/price_button.h"
#include "ui/spinner.h"
#include "ui/text_field.h"
#include "ui/toggle.h"

namespace {

// Notes the messages the widgets send it.
class Receiver : public eng::Component {
  IM_COMPONENT(Receiver)
 public:
  std::vector<std::string> heard;
  void Switched(int on) { heard.push_back("Switched " + std::to_string(on)); }
  void Confirmed() { heard.push_back("Confirmed"); }
  void Declined() { heard.push_back("Declined"); }
  // Ties the names a widget is given as text, such as a toggle's message "Switched", to the
  // methods above. The table is static: built on the first call and shared by all receivers, so
  // the returned pointer stays valid.
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("Switched", &Receiver::Switched),
                                     eng::Msg("Confirmed", &Receiver::Confirmed),
                                     eng::Msg("Declined", &Receiver::Declined)};
    return &t;
  }
};

class WidgetsTest : public imtest::SceneFixture {
 protected:
  // Loads a scene made of the receiver and whatever content adds, then runs one frame. The
  // receiver is created first because content may already point widgets at receiver->gameObject().
  // Content runs during LoadSceneNow, so pointers it stores in a test's locals are set once Build
  // returns.
  void Build(const std::function<void(eng::World&)>& content) {
    RegisterScene("Kit", [this, content](eng::World& w) {
      receiver = eng::CreateObject(w, "Receiver")->AddComponent<Receiver>();
      content(w);
    });
    LoadSceneNow("Kit");
    RunFrames(1);
  }
  Receiver* receiver = nullptr;
};

TEST_F(WidgetsTest, ToggleFlipsOnTapReportsAndShowsItsState) {
  ui::Toggle* t = nullptr;
  std::vector<bool> changes;
  Build([&](eng::World& w) {
    t = ui::BuildToggle(w, "Bn_SoundToggle", nullptr, {0, 0, 0}, {96, 48}, true);
    t->target = receiver->gameObject();
    t->message = "Switched";
    t->onChanged = [&](bool on) { changes.push_back(on); };
  });
  eng::GameObject* knob = Obj("Bn_SoundToggle/Knob");
  EXPECT_FLOAT_EQ(knob->localPosition.x, 24);  // shown on from the start, without a report
  EXPECT_TRUE(receiver->heard.empty());
  Tap(360, 640);
  // The state flips with the tap itself; the knob needs kSlideSeconds to follow, hence the wait,
  // with 0.05 s to spare, before its place is checked.
  EXPECT_FALSE(t->isOn);
  RunSeconds(ui::Toggle::kSlideSeconds + 0.05);
  EXPECT_FLOAT_EQ(knob->localPosition.x, -24);
  Tap(360, 640);
  EXPECT_TRUE(t->isOn);
  // The bool arrives at the receiver as an int, so off is heard as 0 and on as 1.
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"Switched 0", "Switched 1"}));
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  // Set from code differs from a tap in two ways checked here: the knob is at its new place
  // without any frame run, and the receiver hears nothing, its count staying at 2.
  t->Set(false);
  EXPECT_FLOAT_EQ(knob->localPosition.x, -24);
  EXPECT_EQ(receiver->heard.size(), 2u);
}

TEST_F(WidgetsTest, MessageBoxTrapsPressesAndReportsItsButtons) {
  ui::MessageBox* box = nullptr;
  int beneath = 0, oks = 0, cancels = 0;
  Build([&](eng::World& w) {
    eng::GameObject* bn = eng::CreateObject(w, "Bn_Beneath");
    // As large as the screen, so a press that the box lets through is counted wherever it lands.
    bn->size = {720, 1280};
    bn->AddComponent<eng::Button>()->onClick.push_back([&] { ++beneath; });
    box = ui::BuildMessageBox(w, "Panel_Message");
    box->onOk = [&] { ++oks; };
    box->onCancel = [&] { ++cancels; };
    box->target = receiver->gameObject();
    box->okMessage = "Confirmed";
    box->cancelMessage = "Declined";
  });
  EXPECT_FALSE(box->shown());
  Tap(360, 100);
  EXPECT_EQ(beneath, 1);  // closed, it takes nothing

  box->Show("Saved.");
  RunFrames(1);
  EXPECT_TRUE(box->shown());
  EXPECT_EQ(Obj("Panel_Message/Card/Label_Message")->GetComponent<eng::Label>()->text, "Saved.");
  EXPECT_FALSE(Obj("Bn_Panel_MessageCancel")->activeSelf());
  Tap(360, 100);   // on the veil
  Tap(360, 1200);  // on the veil, below the card
  EXPECT_EQ(beneath, 1);
  // The box must still be open here: the two presses on the veil were swallowed without closing
  // it.
  Tap(Obj("Bn_Panel_MessageOk"));
  EXPECT_FALSE(box->shown());
  EXPECT_EQ(oks, 1);

  box->Ask("Restore?");
  RunFrames(1);
  EXPECT_TRUE(Obj("Bn_Panel_MessageCancel")->activeInHierarchy());
  // The two buttons side by side, not over each other.
  EXPECT_LT(ScreenCentre(Obj("Bn_Panel_MessageOk")).x + 100, ScreenCentre(Obj("Bn_Panel_MessageCancel")).x - 100 + 1);
  Tap(Obj("Bn_Panel_MessageCancel"));
  EXPECT_FALSE(box->shown());
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 1);
  // Each button both runs its callback and sends its message, one of each per press.
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"Confirmed", "Declined"}));
  // Still the single tap from before the box opened: the presses that closed it did not fall
  // through to the button beneath.
  EXPECT_EQ(beneath, 1);
}

class TextInputTest : public WidgetsTest {
 protected:
  void SetUp() override {
    Build([&](eng::World& w) {
      a = ui::BuildTextField(w, "Input_SaveId", nullptr, {0, 200, 0}, {400, 60}, "id");
      // The last two arguments make this a password field that holds at most four characters, the
      // limit the typing test runs into.
      b = ui::BuildTextField(w, "Input_SavePw", nullptr, {0, 0, 0}, {400, 60}, "password", true, 4);
    });
  }
  eng::TextInput* a = nullptr;
  eng::TextInput* b = nullptr;
};

TEST_F(TextInputTest, ATapFocusesOneFieldAtATimeAndAPressElsewhereEndsIt) {
  EXPECT_EQ(eng::TextInput::Focused(), nullptr);
  Tap(a->gameObject());
  EXPECT_TRUE(a->focused());
  EXPECT_EQ(eng::TextInput::Focused(), a);
  Tap(b->gameObject());
  EXPECT_FALSE(a->focused());
  EXPECT_EQ(eng::TextInput::Focused(), b);
  Tap(360, 1200);  // nothing there
  EXPECT_EQ(eng::TextInput::Focused(), nullptr);
  Tap(a->gameObject());
  // Focus has to go as soon as the field is switched off, since no frame runs before the check;
  // otherwise typing would still go to a hidden field.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(eng::TextInput::Focused(), nullptr);
  // A message box over the fields takes the keyboard away from them.
  Tap(b->gameObject());
  ui::BuildMessageBox(world(), "Panel_Message")->Show("Saved.");
  EXPECT_EQ(eng::TextInput::Focused(), nullptr);
}

TEST_F(TextInputTest, TypingKeepsToTheLengthInCharactersAndDropsControls) {
  b->Insert("é\tx\n");
  EXPECT_EQ(b->text, "éx");
  // Two of the four places are taken by é and x, so the first two characters go in and the third
  // is dropped, rather than the whole insert being refused.
  b->Insert("日本語");
  EXPECT_EQ(b->text, "éx日本");  // four characters, nine bytes
  // Backspace takes a whole character, here three bytes of UTF-8. Removing a single byte would
  // leave broken text.
  b->Backspace();
  EXPECT_EQ(b->text, "éx日");
  b->Backspace();
  b->Backspace();
  EXPECT_EQ(b->text, "é");
  b->Backspace();
  // One press more than there are characters: on an empty text Backspace does nothing.
  b->Backspace();
  EXPECT_EQ(b->text, "");
}

TEST_F(TextInputTest, TheCaretBlinksFromTheFocusAndShowsAfterEachKeystroke) {
  EXPECT_FALSE(a->CaretVisible(time()));
  Tap(a->gameObject());
  // CaretVisible takes the time as an argument, so moments after the focus can be asked about
  // without running frames. Shown at 0.2, hidden at 0.7 and shown again at 1.2 fits a blink of one
  // second, half of it visible.
  const double t0 = time();
  EXPECT_TRUE(a->CaretVisible(t0 + 0.2));
  EXPECT_FALSE(a->CaretVisible(t0 + 0.7));
  EXPECT_TRUE(a->CaretVisible(t0 + 1.2));
  RunSeconds(0.7);
  EXPECT_FALSE(a->CaretVisible(time()));
  // By now the caret is in its hidden part; the keystroke restarts the blink, which makes it
  // visible at the very same time().
  a->Insert("x");
  EXPECT_TRUE(a->CaretVisible(time()));
}

TEST_F(WidgetsTest, SpinnerLeadsWithADotThatGoesRoundWithGameTime) {
  ui::Spinner* s = nullptr;
  Build([&](eng::World& w) { s = ui::BuildSpinner(w, "Spinner", nullptr, {0, 0, 0}, 100); });
  EXPECT_EQ(s->HeadDot(0), 0);
  // One turn takes a second: 0.55 s is on dot 5, just past halfway, and 1.05 s has wrapped round
  // to dot 0.
  EXPECT_EQ(s->HeadDot(0.55), 5);
  EXPECT_EQ(s->HeadDot(1.05), 0);
  // Draws the spinner alone at a chosen time and returns the centre of its largest circle, which
  // is how the leading dot is recognised. Setting ctx.time by hand avoids running frames to reach
  // that moment.
  auto headAt = [&](double t) {
    imtest::RecordingCanvas canvas;
    eng::DrawContext ctx(canvas);
    ctx.time = t;
    s->Draw(ctx);
    EXPECT_EQ(canvas.circles.size(), 2u * ui::Spinner::kDots);
    const imtest::RecordingCanvas::Circle* head = &canvas.circles[0];
    for (auto& c : canvas.circles) {
      EXPECT_LE(std::abs(c.cx - 360) + c.r, 52.0f);  // inside its box
      if (c.r > head->r) head = &c;
    }
    return eng::Point{head->cx, head->cy};
  };
  // Quarter turns: screen y grows downwards, so above, right of and then below the centre (360,
  // 640) means clockwise from the top.
  const eng::Point top = headAt(0), right = headAt(0.25), bottom = headAt(0.5);
  EXPECT_LT(top.y, 640);
  EXPECT_GT(right.x, 360);
  EXPECT_GT(bottom.y, 640);
}

TEST_F(WidgetsTest, PriceButtonFaceShowsWhetherTheTapCanBuy) {
  ui::PriceButtonParts p;
  Build([&](eng::World& w) {
    p = ui::BuildPriceButton(w, "Bn_Buy", nullptr, {0, 0, 0}, {176, 58}, "Buy", ui::Currency::Gold, "1,000");
  });
  EXPECT_EQ(Obj("Bn_Buy/Label_Price")->GetComponent<eng::Label>()->text, "1,000");
  // Packs the face colour into one number, red in the high byte, so that it compares with hex
  // constants as the looks write them.
  auto face = [&] {
    const eng::Color c = p.look->FaceColor();
    return (c.r << 16) | (c.g << 8) | c.b;
  };
  const int affordable = face();
  EXPECT_EQ(affordable, 0x4cae3a);
  p.look->affordable = false;
  const int outOfReach = face();
  EXPECT_NE(outOfReach, affordable);
  p.button->GetComponent<eng::Button>()->interactable = false;
  // affordable is still false here, so this also shows that the grey of a button that cannot be
  // pressed wins over the out-of-reach colour.
  EXPECT_EQ(face(), 0x6e6862);
}

TEST_F(WidgetsTest, PanelFrameCloseButtonHidesItsPanel) {
  eng::GameObject* sliding = nullptr;
  eng::GameObject* plain = nullptr;
  Build([&](eng::World& w) {
    ui::PanelFrameLook look;
    look.bodyTop = 200;
    look.bodyBottom = -200;
    sliding = eng::CreateObject(w, "Panel_Sliding");
    sliding->size = {720, 480};
    auto* tween = sliding->AddComponent<eng::Tween>();
    // The resting place off the screen: closing has to play the tween back to it, whereas the
    // plain panel below, having no tween, is simply made inactive.
    tween->from = {0, -1500, 0};
    tween->to = {0, 0, 0};
    ui::PanelFrame f = ui::AddPanelFrame(w, sliding, "Bn_CloseSlidingPanel", "Sliding", look);
    EXPECT_EQ(f.title->text, "Sliding");
    plain = eng::CreateObject(w, "Panel_Plain");
    plain->size = {720, 480};
    ui::AddPanelFrame(w, plain, "Bn_ClosePlainPanel", "Plain", look);
  });
  sliding->GetComponent<eng::Tween>()->PlayForward();
  RunSeconds(0.5);
  ASSERT_EQ(sliding->localPosition.y, 0);
  Click("Bn_CloseSlidingPanel");
  RunSeconds(0.5);
  EXPECT_EQ(sliding->localPosition.y, -1500);
  Click("Bn_ClosePlainPanel");
  EXPECT_FALSE(plain->activeSelf());
}

}  // namespace

namespace {

// Ten pixels wide a byte and 1.2 lines of height a line, as a font would measure; remembers
// the size each text is drawn at.
class SizingCanvas : public imtest::RecordingCanvas {
 public:
  std::vector<float> sizes;
  void Text(std::string_view, float, float, float size, eng::Color, eng::TextAlign, float) override {
    sizes.push_back(size);
  }
  // Counts bytes, not characters, and starts at one line, so an empty text is still a line high.
  // "ab\nc" at size 20 gives 20 by 48: the wider line has two bytes of 10, and two lines are 24
  // each.
  eng::Point MeasureText(std::string_view s, float size) override {
    float widest = 0, line = 0, lines = 1;
    for (char c : s) {
      if (c == '\n') ++lines, line = 0;
      else widest = std::max(widest, line += size / 2);
    }
    return {widest, 1.2f * size * lines};
  }
};

}  // namespace

// A wrapped text that would run out of its box is drawn smaller, one that fits keeps its size.
TEST_F(WidgetsTest, WrappedLabelsShrinkOnlyWhenTheyWouldLeaveTheirBox) {
  eng::Label* label = nullptr;
  Build([&](eng::World& w) {
    eng::GameObject* o = eng::CreateObject(w, "Label_Wrapped");
    // At size 20 a line holds 20 bytes and is 24 px high, so two lines fit into 60 px and three do
    // not. The short text is 14 bytes, one line; the long one is 77, at least four lines or 96 px.
    o->size = {200, 60};
    label = o->AddComponent<eng::Label>();
    label->fontSize = 20;
    label->wrap = true;
    label->shadow = false;
  });
  auto drawnAt = [&](const std::string& text) {
    label->text = text;
    SizingCanvas canvas;
    eng::DrawContext ctx(canvas);
    label->Draw(ctx);
    // Zero stands for nothing drawn, which fails the first check and the lower bound of the last.
    return canvas.sizes.empty() ? 0.0f : canvas.sizes.back();
  };
  EXPECT_FLOAT_EQ(drawnAt("one short line"), 20);
  const float longer = drawnAt("a much longer text that takes three or four lines at its own size in this box");
  EXPECT_LT(longer, 20);
  EXPECT_GE(longer, 12);  // never below 60 % of its size
}

// A part of the screen marked as a kept picture reaches the canvas as one picture, named by
// what it draws relative to where it is: the same while nothing on it changes or it only
// moves, another once a text on it changes. A part inside it is simply part of it.
TEST_F(WidgetsTest, KeptPartReachesTheCanvasAsOnePictureNamedByWhatItDraws) {
  eng::GameObject* panel = nullptr;
  eng::Label* label = nullptr;
  Build([&](eng::World& w) {
    panel = eng::CreateObject(w, "Panel_Kept");
    panel->size = {300, 200};
    panel->keptPicture = true;
    eng::GameObject* inner = eng::CreateObject(w, "Inner", panel);
    inner->keptPicture = true;
    inner->size = {200, 40};
    label = inner->AddComponent<eng::Label>();
    label->text = "Level 1";
  });
  struct Parts : imtest::NullCanvas {
    std::vector<uint64_t> keys;
    int texts = 0;
    void Text(std::string_view, float, float, float, eng::Color, eng::TextAlign, float) override { ++texts; }
    // Notes the key and then paints the layer's content into this same canvas. That way the texts
    // inside are counted, and a nested layer handed over separately would add a second key and
    // fail the count of one in draw.
    void DrawLayer(uint64_t key, eng::Point, const Paint& paint) override {
      keys.push_back(key);
      paint(*this);
    }
  };
  auto draw = [&] {
    Parts canvas;
    world().Draw(canvas);
    EXPECT_EQ(canvas.keys.size(), 1u);
    EXPECT_GE(canvas.texts, 1);
    return canvas.keys.empty() ? 0 : canvas.keys[0];
  };
  const uint64_t first = draw();
  EXPECT_EQ(draw(), first);
  // Moves the whole panel, inner part included; a key made from screen positions would change
  // here.
  panel->localPosition.x += 37;
  EXPECT_EQ(draw(), first);
  label->text = "Level 2";
  EXPECT_NE(draw(), first);
}
