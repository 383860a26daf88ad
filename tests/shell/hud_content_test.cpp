// The main screen's interface as built: every button does its job through the real hit test,
// boxes neither overlap nor stick out, panels slide, popups wait out of view, effects and
// sound copies come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/cooltime_button.h"
#include "core/fx_life.h"
#include "core/main_screen_fixture.h"
#include "holdings/holdings_content.h"
#include "platform/audio.h"
#include "platform/message.h"
#include "platform/widgets/sound_call.h"
#include "platform/widgets/tween.h"

namespace {

// Stands in for the managers above the core that the interface calls by name.
class CallRecorder : public eng::Component {
  IM_COMPONENT(CallRecorder)
 public:
  std::vector<std::string> calls;
  void VolumeChange() { calls.push_back("VolumeChange"); }
  void CallGetFreeRuby() { calls.push_back("CallGetFreeRuby"); }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("VolumeChange", &CallRecorder::VolumeChange),
                                     eng::Msg("CallGetFreeRuby", &CallRecorder::CallGetFreeRuby)};
    return &t;
  }
};

struct Box {
  float l, t, r, b;  // screen pixels, y down
  bool Overlaps(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
  bool Inside(const Box& o) const { return l >= o.l - 0.5f && r <= o.r + 0.5f && t >= o.t - 0.5f && b <= o.b + 0.5f; }
};

Box BoxOf(const eng::GameObject* o) {
  const eng::Vec3 p = o->WorldPosition();
  const float cx = 360 + p.x, cy = 640 - p.y;
  return {cx - o->size.x / 2, cy - o->size.y / 2, cx + o->size.x / 2, cy + o->size.y / 2};
}

void Collect(eng::GameObject* o, const std::function<void(eng::GameObject*)>& fn) {
  if (!o->activeInHierarchy()) return;
  fn(o);
  for (auto& ch : o->children()) Collect(ch.get(), fn);
}

bool IsAncestor(const eng::GameObject* a, const eng::GameObject* b) {
  for (const eng::GameObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

class HudTest : public imtest::MainScreenFixture {
 protected:
  std::vector<eng::GameObject*> Buttons(eng::GameObject* root) {
    std::vector<eng::GameObject*> out;
    Collect(root, [&](eng::GameObject* o) {
      if (o->GetComponent<eng::Button>()) out.push_back(o);
    });
    return out;
  }
  void ExpectNoOverlap(const std::vector<eng::GameObject*>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        if (!IsAncestor(buttons[i], buttons[j]) && !IsAncestor(buttons[j], buttons[i])) {
          EXPECT_FALSE(BoxOf(buttons[i]).Overlaps(BoxOf(buttons[j]))) << buttons[i]->name << " / " << buttons[j]->name;
        }
  }
  eng::Tween* ShopTween() { return Obj("Panel_Shop")->GetComponent<eng::Tween>(); }
  // The text of the first shown object of that name (templates are switched off).
  std::string CopyText(const char* name) {
    std::string text;
    Collect(eng::SceneRoot(), [&](eng::GameObject* o) {
      if (o->name == name && text.empty()) text = o->GetComponent<eng::Label>()->text;
    });
    return text;
  }
  int ActiveCopies(const char* name) {
    int n = 0;
    Collect(eng::SceneRoot(), [&](eng::GameObject* o) { n += o->name == name; });
    return n;
  }
};

TEST_F(HudTest, EachUpgradeButtonBuysItsOwnStatisticInTheControllersOrder) {
  Open();
  SetGold(1'000'000'000);
  const char* buttons[] = {"Bn_UnitCountAdd",   "Bn_UnitSpeedUp",       "Bn_UnitDigGoldUp", "Bn_UnitDigTimeUp",
                           "Bn_UnitCriRateUp",  "Bn_SkillCooltimeDown", "Bn_HomeLevelUp",   "Bn_FeverChargeUp"};
  const char* keysInOrder[] = {keys::kUnitCount,   keys::kUnitSpeed,     keys::kUnitDigGold, keys::kUnitDigTime,
                               keys::kUnitCriRate, keys::kSkillCooltime, keys::kHomeLevel,   keys::kFeverCharge};
  ASSERT_EQ(sys->_levelupBn.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(buttons[i]);
    EXPECT_EQ(sys->_levelupBn[i].get(), Obj(buttons[i]));
    Tap(Obj(buttons[i]));
    RunSeconds(0.2);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(StoredInt(keysInOrder[k]), k <= i ? 2 : 1) << keysInOrder[k];
  }
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.9");
}

TEST_F(HudTest, ButtonsDoNotOverlapAndTextsStayInsideTheirBoxes) {
  Open();
  std::vector<eng::GameObject*> onScreen;
  for (eng::GameObject* b : Buttons(eng::SceneRoot()))
    if (BoxOf(b).Inside({0, 0, 720, 1280})) onScreen.push_back(b);
  EXPECT_GE(onScreen.size(), 8u + 1 + 2 + 1 + 1);  // upgrades, x10, tabs, skill, sound
  ExpectNoOverlap(onScreen);

  Tap(Obj("Bn_OpenShop"));
  RunSeconds(0.5);
  std::vector<eng::GameObject*> shop = Buttons(Obj("Panel_Shop"));
  for (eng::GameObject* b : Buttons(Obj("TabBar"))) shop.push_back(b);
  for (eng::GameObject* b : shop) EXPECT_TRUE(BoxOf(b).Inside({0, 0, 720, 1280})) << b->name;
  ExpectNoOverlap(shop);

  // The fever caption stands beside its count, not under it.
  EXPECT_FALSE(BoxOf(Obj("Label_FeverCaption")).Overlaps(BoxOf(Obj("Label_FeverCount"))));

  // Every text of the panels fits the box of the object that holds it.
  for (const char* root : {"TopBar", "FieldOverlay", "UpgradePanel", "Panel_Shop", "TabBar"})
    Collect(Obj(root), [&](eng::GameObject* o) {
      if (o->GetComponent<eng::Label>() && o->parent() && o->parent()->size.x > 0) {
        EXPECT_TRUE(BoxOf(o).Inside(BoxOf(o->parent()))) << o->Path();
      }
    });
}

TEST_F(HudTest, ShopSlidesUpFromItsTabAndBackOnCloseOrUpgradeTab) {
  Open();
  EXPECT_EQ(Obj("Panel_Shop")->localPosition, (eng::Vec3{0, -1500, 0}));
  for (const char* closer : {"Bn_ShopClose", "Bn_TabUpgrade"}) {
    SCOPED_TRACE(closer);
    Tap(Obj("Bn_OpenShop"));
    RunSeconds(0.5);
    EXPECT_EQ(Obj("Panel_Shop")->localPosition, (eng::Vec3{0, -310, 0}));
    Tap(Obj(closer));
    RunSeconds(0.5);
    EXPECT_EQ(Obj("Panel_Shop")->localPosition, (eng::Vec3{0, -1500, 0}));
  }
  // A second tap on the open tab leaves the shop where it is.
  Tap(Obj("Bn_OpenShop"));
  RunSeconds(0.5);
  Tap(Obj("Bn_OpenShop"));
  RunFrames(2);
  EXPECT_EQ(Obj("Panel_Shop")->localPosition, (eng::Vec3{0, -310, 0}));
}

TEST_F(HudTest, SoundSwitchAndFreeRubiesCallTheirManagersByName) {
  CallRecorder* sound = nullptr;
  CallRecorder* shop = nullptr;
  Open([&](eng::World& w) {
    sound = eng::CreateObject(w, "SoundMgr")->AddComponent<CallRecorder>();
    shop = eng::CreateObject(w, "ShopMgr")->AddComponent<CallRecorder>();
  });
  EXPECT_EQ(Obj("CheckMarkSound")->parent(), Obj("Bn_SoundToggle"));
  EXPECT_TRUE(Obj("CheckMarkSound")->activeSelf());
  Tap(Obj("Bn_SoundToggle"));
  EXPECT_EQ(sound->calls, std::vector<std::string>{"VolumeChange"});
  Tap(Obj("Bn_OpenShop"));
  RunSeconds(0.5);
  Tap(Obj("Bn_CallGetFreeRuby"));
  EXPECT_EQ(shop->calls, std::vector<std::string>{"CallGetFreeRuby"});
}

TEST_F(HudTest, PopupsWaitOutOfViewInTheLayerDrawnLastAndTheHintLeavesAfterThreeSeconds) {
  Open();
  eng::GameObject* popups = Obj("Popups");
  EXPECT_EQ(popups->localPosition, (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(eng::SceneRoot()->children().back().get(), popups);
  for (const char* name : {"LevelupMessageGroup", "FeverMessageGroup", "GoldLessMessageGroup"}) {
    EXPECT_TRUE(Parked(name)) << name;
    // The fever banner shows most of the time late in the game: it stays with the field.
    EXPECT_EQ(Obj(name)->parent(), std::string(name) == "FeverMessageGroup" ? Obj("FieldFx") : popups) << name;
  }
  // The away-gold label moves itself, inside a holder that gives it its height.
  EXPECT_TRUE(Parked("Label_DelayTimeGold"));
  EXPECT_EQ(Obj("Label_DelayTimeGold")->parent()->parent(), popups);
  EXPECT_TRUE(Parked(Obj("Label_AssetAddMessage")->parent()->name));
  EXPECT_EQ(Text("Label_GoldLessMessage"), "Not enough gold!");
  EXPECT_TRUE(Obj("Tutorial_Tap")->activeInHierarchy());
  RunSeconds(2.9);
  EXPECT_TRUE(Obj("Tutorial_Tap")->activeInHierarchy());
  RunSeconds(0.2);
  EXPECT_FALSE(Obj("Tutorial_Tap")->activeSelf());
  EXPECT_EQ(Obj("Tutorial_Tap")->localPosition, (eng::Vec3{0, 1900, 0}));
}

TEST_F(HudTest, EffectCopiesShowTheirAmountAndRemoveThemselves) {
  prefs().SetInt(keys::kHomeLevel, 10);
  Open();
  for (auto& fx : sys->_eventFx) EXPECT_FALSE(fx->activeSelf()) << fx->name;
  sys->SubmitGold();
  Tap(500, 300);
  RunFrames(1);
  EXPECT_EQ(ActiveCopies("Fx_GoldUnit"), 1);
  EXPECT_EQ(ActiveCopies("Fx_GoldTap"), 1);
  EXPECT_EQ(CopyText("Fx_GoldUnitText"), "+2");
  EXPECT_EQ(CopyText("Fx_GoldTapText"), "+20");

  SetGold(1000);
  eng::SendMessage(sys->gameObject(), "UnitDigGoldUp");
  RunFrames(1);
  // The burst leaves the button for the panel holding the grid, so it draws above every row.
  eng::GameObject* burst = Obj("UpgradePanel")->children().back().get();
  EXPECT_EQ(burst->name, "Fx_LevelupBurst");
  EXPECT_TRUE(burst->activeInHierarchy());
  EXPECT_NEAR(burst->WorldPosition().x, Obj("Bn_UnitDigGoldUp")->WorldPosition().x, 0.01f);
  RunSeconds(0.85);
  EXPECT_EQ(ActiveCopies("Fx_GoldUnit"), 0);
  EXPECT_EQ(ActiveCopies("Fx_GoldTap"), 0);
  EXPECT_EQ(ActiveCopies("Fx_LevelupBurst"), 0);
}

// The away-gold popup, time-away line included, sits over the field: the frame drawn around
// its parts (12 px, and 8 px of shadow) ends above the panels, whose rows it would cut.
TEST_F(HudTest, AwayPopupStaysClearOfThePanelsBelow) {
  Open(BuildHoldings);
  Click("Bn_OpenBuildingPanel");
  RunSeconds(0.5);
  sys->SubmitDelayTimeGold(125);
  RunFrames(1);
  ASSERT_TRUE(Showing("Label_DelayTimeGold"));
  float lowest = 0;
  Collect(Obj("Label_DelayTimeGold"), [&](eng::GameObject* o) { lowest = std::max(lowest, BoxOf(o).b); });
  EXPECT_LT(lowest + 20, BoxOf(Obj("Panel_Building/Header")).t);
  EXPECT_LT(lowest + 20, BoxOf(Obj("UpgradePanel")).t);
}

TEST_F(HudTest, RisingEffectsEndBelowTheTopBar) {
  Open();
  sys->LevelupFxEvent(0);  // a burst over the top row of upgrades
  sys->SubmitGold();
  Tap(500, 300);
  RunFrames(1);
  const float barBottom = BoxOf(Obj("TopBar")).b;
  int seen = 0;
  Collect(eng::SceneRoot(), [&](eng::GameObject* o) {
    const auto* life = o->GetComponent<FxLife>();
    if (!life) return;
    ++seen;
    const float centre = (BoxOf(o).t + BoxOf(o).b) / 2;
    EXPECT_GE(centre - life->_rise - o->size.y / 2 * life->_growTo, barBottom) << o->Path();
  });
  EXPECT_GE(seen, 3);
}

TEST_F(HudTest, SoundTemplatesPlayTheirEntriesOfTheSoundList) {
  Open();
  eng::GameObject* tpl = Obj("Sound_Levelup");
  EXPECT_FALSE(tpl->GetComponent<eng::SoundCall>()->enabled());
  EXPECT_EQ(tpl->GetComponent<eng::SoundCall>()->_soundNum, 2);
  EXPECT_EQ(Obj("Sound_Clear")->GetComponent<eng::SoundCall>()->_soundNum, 3);
  SetGold(1000);
  eng::SendMessage(sys->gameObject(), "HomeLevelUp");
  EXPECT_EQ(eng::Audio().played().back(), clips[2]);
  EXPECT_EQ(ActiveCopies("Sound_Levelup"), 2);  // the template and its copy
  RunSeconds(2.1);
  EXPECT_EQ(ActiveCopies("Sound_Levelup"), 1);
  eng::SendMessage(sys->gameObject(), "PlayBnSound");
  EXPECT_EQ(eng::Audio().played().back(), clips[1]);
}

}  // namespace

TEST_F(HudTest, TapsClinkAndTheSkillWhooshes) {
  SystemMgr* s = Open();
  auto played = [&](int entry) {
    const auto& p = eng::Audio().played();
    return std::count(p.begin(), p.end(), clips[entry]);
  };
  Tap(360, 400);  // on the field
  RunFrames(1);
  EXPECT_EQ(played(4), 1);
  Tap(360, 400);
  RunFrames(1);
  EXPECT_EQ(played(4), 2);
  EXPECT_EQ(played(5), 0);
  s->_bnSkill->_value = 0;  // recharged
  RunFrames(2);
  Tap(Obj("Bn_Skill"));
  RunFrames(1);
  EXPECT_EQ(played(5), 1);
}
