// The panel stack: the order panels open in, the back key, what an open panel keeps from the
// screen beneath it, and a closed panel switched off.
#include "ui/panel_stack.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/dump.h"
#include "platform/pref_store.h"
#include "platform/widgets/button.h"
#include "platform/widgets/tween.h"
#include "platform/world.h"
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
  eng::GameObject* Panel(eng::World& w, const std::string& name, eng::Vec3 at, ui::Cover cover,
                        std::optional<GameState> state = std::nullopt, eng::GameObject* parent = nullptr) {
    eng::GameObject* panel = w.CreateObject(name);
    panel->localPosition = at;
    panel->size = {300, 300};
    auto* tween = panel->AddComponent<eng::Tween>();
    tween->from = tween->to = at;
    panel->AddComponent<UpdateProbe>();
    eng::GameObject* close = w.CreateObject("Bn_Close" + name, panel);
    close->size = {40, 40};
    eng::ObjRef self = panel;
    close->AddComponent<eng::Button>()->onClick.push_back([self] { ui::PanelStack::Of(eng::W()).Close(self.get()); });
    ui::PanelStack::Of(w).Register(panel, close, cover, state, parent);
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
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), nullptr);
  ui::PanelStack::Of(eng::W()).Open(a);
  ui::PanelStack::Of(eng::W()).Open(b);
  RunSeconds(0.5);
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), b);
  EXPECT_TRUE(ui::PanelStack::Of(eng::W()).IsOpen(a));

  Back();
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), a);
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).IsOpen(b));
  Back();
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  RunSeconds(0.5);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  Back();  // nothing open: the key presses nothing
  EXPECT_EQ(beneathClicks, 0);

  // Opening a panel again brings it to the top.
  ui::PanelStack::Of(eng::W()).Open(a);
  ui::PanelStack::Of(eng::W()).Open(b);
  ui::PanelStack::Of(eng::W()).Open(a);
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), a);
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
    ui::PanelStack::Of(eng::W()).CloseAll();
    RunSeconds(0.5);
    if (c.open) ui::PanelStack::Of(eng::W()).Open(c.open);
    RunSeconds(0.5);
    EXPECT_EQ(HitName(c.x, c.y), c.hit);
  }
  // A tap and a hold on the open panel's body press nothing beneath.
  ui::PanelStack::Of(eng::W()).Open(a);
  RunSeconds(0.5);
  Tap(ax + 80, ay);
  PointerDown(ax + 80, ay);
  RunSeconds(1);
  PointerUp(ax + 80, ay);
  EXPECT_EQ(beneathClicks, 0);
}

TEST_F(PanelStackTest, AClosedPanelIsSwitchedOffOnceItsAnimationEnds) {
  auto* probe = a->GetComponent<UpdateProbe>();
  ui::PanelStack::Of(eng::W()).Open(a);
  RunSeconds(0.5);
  ui::PanelStack::Of(eng::W()).Close(a);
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
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), a);
  RunFrames(2);
  EXPECT_GT(probe->updates, updates);
}

// Records the states it is told.
struct StateLog : ui::ScreenStateKeeper {
  std::vector<GameState> seen;
  void ScreenStateChanged(GameState state) override { seen.push_back(state); }
};

TEST_F(PanelStackTest, PanelsWithAStateSetItAndClosingAParentClosesItsChildrenFirst) {
  eng::GameObject* parent = Panel(world(), "Panel_Parent", {0, 0, 0}, ui::Cover::Box, GameState::Rebirth);
  eng::GameObject* child = Panel(world(), "Panel_Child", {0, 0, 0}, ui::Cover::Screen, GameState::RebirthGo, parent);
  ui::PanelStack& stack = ui::PanelStack::Of(world());
  StateLog log;
  stack.SetStateKeeper(&log);
  EXPECT_EQ(stack.CloseButtonOf(GameState::RebirthGo), child->FindChild("Bn_ClosePanel_Child"));
  EXPECT_EQ(stack.CloseButtonOf(GameState::Shop), nullptr);

  stack.Open(parent);
  stack.Open(child);
  stack.Open(a);  // a popup without a state leaves it as it is
  EXPECT_EQ(log.seen, (std::vector<GameState>{GameState::Rebirth, GameState::RebirthGo}));
  stack.Close(child);  // the child returns to its parent's state
  EXPECT_EQ(log.seen.back(), GameState::Rebirth);

  log.seen.clear();
  stack.Open(child);
  Click("Bn_ClosePanel_Parent");  // pop through: the child goes with its parent, first
  EXPECT_FALSE(stack.IsOpen(child));
  EXPECT_FALSE(stack.IsOpen(parent));
  EXPECT_TRUE(stack.IsOpen(a));
  EXPECT_EQ(log.seen, (std::vector<GameState>{GameState::RebirthGo, GameState::Rebirth, GameState::Main}));

  // The opener's toggle: the others make way, then it opens, or closes when it was open.
  stack.Toggle(parent);
  EXPECT_EQ(stack.Top(), parent);
  EXPECT_FALSE(stack.IsOpen(a));
  stack.Toggle(child);  // an opener on the parent: the parent stays beneath
  EXPECT_EQ(stack.Top(), child);
  EXPECT_TRUE(stack.IsOpen(parent));
  stack.Toggle(parent);
  EXPECT_FALSE(stack.AnyOpen());
  EXPECT_EQ(log.seen.back(), GameState::Main);
  stack.SetStateKeeper(nullptr);
}

TEST_F(PanelStackTest, EachWorldHasItsOwnStack) {
  ui::PanelStack::Of(world()).Open(a);
  {
    std::string error;
    eng::World other(eng::OpenSqliteStore(":memory:", &error));
    eng::GameObject* panel = other.CreateObject("Panel_Other");
    ui::PanelStack::Of(other).Register(panel, nullptr);
    EXPECT_NE(&ui::PanelStack::Of(other), &ui::PanelStack::Of(world()));
    EXPECT_EQ(ui::PanelStack::Of(panel).Top(), nullptr);
    ui::PanelStack::Of(other).Open(panel);
    EXPECT_EQ(ui::PanelStack::Of(other).Top(), panel);
    EXPECT_EQ(ui::PanelStack::Of(world()).Top(), a);
  }
  eng::World::MakeCurrent(&world());
  EXPECT_EQ(ui::PanelStack::Of(world()).Top(), a);
}

// One owner of the back key at a time: the last pushed that lives; with none, the stack's
// default closes the top panel.
TEST_F(PanelStackTest, TheBackKeyGoesToItsLastOwnerThenBackToThePanels) {
  ui::PanelStack::Of(world()).Open(a);
  int first = 0, second = 0;
  eng::GameObject* screen = world().CreateObject("Screen");
  eng::GameObject* overlay = world().CreateObject("Overlay");
  world().PushBackKeyOwner(screen, [&] { ++first; });
  world().PushBackKeyOwner(overlay, [&] { ++second; });
  Back();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  world().Destroy(overlay);  // gone: it drops out by itself
  RunFrames(1);
  Back();
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(ui::PanelStack::Of(world()).IsOpen(a));
  world().PopBackKeyOwner(screen);
  Back();
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(ui::PanelStack::Of(world()).IsOpen(a));
}

}  // namespace
