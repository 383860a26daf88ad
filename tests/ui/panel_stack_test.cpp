// The panel stack: the order panels open in, the back key, what an open panel keeps from the
// screen beneath it, and a closed panel switched off.
#include "ui/panel_stack.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backends/headless/dump.h"
#include "platform/widgets/button.h"
#include "platform/widgets/tween.h"
#include "support/scene_fixture.h"

namespace {

// Counts the frames it is updated in.
class UpdateProbe : public eng::Component {
  IM_COMPONENT(UpdateProbe)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class PanelStackTest : public imtest::SceneFixture {
 protected:
  PanelStackTest() {
    world().RegisterScene("Stack", [this](eng::World& w) {
      // A button over the whole screen beneath the panels.
      eng::GameObject* beneath = w.CreateObject("Bn_Beneath");
      beneath->size = {720, 1280};
      beneath->AddComponent<eng::Button>()->onClick.push_back([this] { ++beneathClicks; });
      a = Panel(w, "Panel_A", {-100, 100, 0}, ui::Cover::Box);
      b = Panel(w, "Panel_B", {100, -100, 0}, ui::Cover::Screen);
    });
    world().LoadSceneNow("Stack");
    RunFrames(1);
  }

  // A 300 x 300 panel whose tween stays where it is: only being switched off keeps a closed
  // panel from being hit. Its close button sits at its centre.
  eng::GameObject* Panel(eng::World& w, const std::string& name, eng::Vec3 at, ui::Cover cover) {
    eng::GameObject* panel = w.CreateObject(name);
    panel->localPosition = at;
    panel->size = {300, 300};
    auto* tween = panel->AddComponent<eng::Tween>();
    tween->from = tween->to = at;
    panel->AddComponent<UpdateProbe>();
    eng::GameObject* close = w.CreateObject("Bn_Close" + name, panel);
    close->size = {40, 40};
    eng::ObjRef self = panel;
    close->AddComponent<eng::Button>()->onClick.push_back([self] { ui::PanelStack::Close(self.get()); });
    ui::PanelStack::Register(panel, close, cover);
    return panel;
  }

  void Back() {
    world().input().backReleased = true;
    RunFrames(1);
  }
  std::string HitName(float x, float y) {
    eng::Button* hit = world().HitTest({x, y});
    return hit ? hit->gameObject()->name : "-";
  }

  eng::GameObject* a = nullptr;
  eng::GameObject* b = nullptr;
  int beneathClicks = 0;
};

TEST_F(PanelStackTest, TheLastOpenedIsOnTopAndTheBackKeyClosesFromTheTop) {
  EXPECT_FALSE(ui::PanelStack::AnyOpen());
  EXPECT_EQ(ui::PanelStack::Top(), nullptr);
  ui::PanelStack::Open(a);
  ui::PanelStack::Open(b);
  RunSeconds(0.5);
  EXPECT_EQ(ui::PanelStack::Top(), b);
  EXPECT_TRUE(ui::PanelStack::IsOpen(a));

  Back();
  EXPECT_EQ(ui::PanelStack::Top(), a);
  EXPECT_FALSE(ui::PanelStack::IsOpen(b));
  Back();
  EXPECT_FALSE(ui::PanelStack::AnyOpen());
  RunSeconds(0.5);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  Back();  // nothing open: the key presses nothing
  EXPECT_EQ(beneathClicks, 0);

  // Opening a panel again brings it to the top.
  ui::PanelStack::Open(a);
  ui::PanelStack::Open(b);
  ui::PanelStack::Open(a);
  EXPECT_EQ(ui::PanelStack::Top(), a);
}

TEST_F(PanelStackTest, AnOpenPanelTakesThePressesOverItsArea) {
  struct Case {
    eng::GameObject* open;
    float x, y;
    const char* hit;  // "-": taken, by a panel's body or a veil
  };
  const float ax = 260, ay = 540;  // Panel_A's centre on screen
  for (const Case& c : {Case{nullptr, ax + 80, ay, "Bn_Beneath"}, Case{a, ax + 80, ay, "-"},
                        Case{a, ax, ay, "Bn_ClosePanel_A"}, Case{a, 600, 1100, "Bn_Beneath"},
                        Case{b, 20, 20, "-"}, Case{b, 460, 740, "Bn_ClosePanel_B"}}) {
    SCOPED_TRACE(std::string(c.open ? c.open->name : "nothing open") + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    ui::PanelStack::CloseAll();
    RunSeconds(0.5);
    if (c.open) ui::PanelStack::Open(c.open);
    RunSeconds(0.5);
    EXPECT_EQ(HitName(c.x, c.y), c.hit);
  }
  // A tap and a hold on the open panel's body press nothing beneath.
  ui::PanelStack::Open(a);
  RunSeconds(0.5);
  Tap(ax + 80, ay);
  PointerDown(ax + 80, ay);
  RunSeconds(1);
  PointerUp(ax + 80, ay);
  EXPECT_EQ(beneathClicks, 0);
}

TEST_F(PanelStackTest, AClosedPanelIsSwitchedOffOnceItsAnimationEnds) {
  auto* probe = a->GetComponent<UpdateProbe>();
  ui::PanelStack::Open(a);
  RunSeconds(0.5);
  ui::PanelStack::Close(a);
  RunFrames(1);
  EXPECT_TRUE(a->activeInHierarchy()) << "switched off before it has slid away";
  RunSeconds(0.5);
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_NE(eng::DumpLine(*a).find("Panel_A\t0"), std::string::npos) << eng::DumpLine(*a);
  const int updates = probe->updates;
  RunSeconds(1);
  EXPECT_EQ(probe->updates, updates);
  EXPECT_EQ(HitName(260, 540), "Bn_Beneath");

  // Played forward by its tween directly (a BN_Tween on a button), it is open again.
  a->GetComponent<eng::Tween>()->PlayForward();
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(ui::PanelStack::Top(), a);
  RunFrames(2);
  EXPECT_GT(probe->updates, updates);
}

}  // namespace
