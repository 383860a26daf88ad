// The main screen checked against its pictures (tests/pictures/): the upgrade view, the shop
// and the popups, in English and in Korean.
#include <gtest/gtest.h>

#include <string>

#include "core/main_screen_fixture.h"
#include "field/field_content.h"
#include "holdings/holdings_content.h"
#include "platform/message.h"
#include "platform/widgets/button.h"
#include "support/picture_check.h"

namespace {

// Drives the main screen through its views in one long run, once for each language given at the
// bottom. State carries over from picture to picture, so moving a step changes the later ones.
class HudScreenshot : public imtest::MainScreenFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // The language ends the picture's name, as in "main_shop_Korean".
  void Shot(const std::string& name) {
    EXPECT_TRUE(imtest::PictureMatches(world(), name + "_" + GetParam()));
  }
};

TEST_P(HudScreenshot, MainScreen) {
  auto& p = prefs();
  p.SetString(keys::kCurrentLanguage, GetParam());
  p.SetString(keys::kMyLevelLong, "1234");
  p.SetString(keys::kMyGold, "98765432");
  p.SetString(keys::kMyRuby, "1250");
  const int levels[] = {12, 150, 47, 9, 88, 23, 31, 10};
  for (int i = 0; i < 8; ++i) p.SetInt(keys::kStatLevels[i], levels[i]);
  Open(BuildHoldings, BuildField);
  // The tap hint leaves after three seconds: at 2.5 it is still in this picture, and the four
  // seconds that follow clear it from the next.
  RunSeconds(2.5);
  Shot("main_start");
  RunSeconds(4);
  for (int i = 0; i < 37; ++i) eng::SendMessage(sys->gameObject(), "FeverCharge");
  Shot("main_upgrade");

  Tap(Obj("Bn_OpenShop"));
  RunSeconds(0.5);
  Shot("main_shop");
  Click("Bn_ShopClose");
  RunSeconds(0.5);

  Tap(Obj("Bn_LvCount"));
  // The pointer stays down until after the popups picture, which therefore shows this button held.
  PointerDown(ScreenCentre(Obj("Bn_UnitDigTimeUp")).x, ScreenCentre(Obj("Bn_UnitDigTimeUp")).y);
  RunFrames(6);
  // All four messages start together so that one picture covers them.
  sys->StartRoutine(sys->ShowFeverMessage("1,234,000"));
  sys->StartRoutine(sys->ShowGoldLessMessage());
  sys->StartRoutine(sys->ShowAssetAddMessage("Gold", 500000));
  sys->SubmitDelayTimeGold(125);
  RunFrames(2);
  Shot("main_popups");
  PointerUp(0, 0);

  // The skill button must recharge before a tap counts; the wait gives up after 1,800 frames.
  RunUntil([&] { return Obj("Bn_Skill")->GetComponent<eng::Button>()->interactable; }, 60 * 30);
  Tap(Obj("Bn_Skill"));
  RunSeconds(1.3);
  Shot("main_skill");
}

INSTANTIATE_TEST_SUITE_P(Languages, HudScreenshot, ::testing::Values("English", "Korean"));

}  // namespace
