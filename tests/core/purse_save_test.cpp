// The purse reaches the store whole: the high part is written whenever it changes.
#include <gtest/gtest.h>

#include "core/main_screen_fixture.h"

namespace imtest {

class PurseSaveTest : public MainScreenFixture {};

TEST_F(PurseSaveTest, HighPartIsWrittenWhenACarryReachesIt) {
  SystemMgr* s = Open();
  s->StopAllRoutines();
  s->_myGold = GoldPurse::kCutNumber - 5;
  s->SubmitEventGold(10);  // carries into the high part
  EXPECT_EQ(prefs().GetString("MyGoldB"), "1");
  EXPECT_EQ(prefs().GetString("MyGold"), "5");
  s->SpendGold(10);  // borrows back
  EXPECT_EQ(prefs().GetString("MyGoldB"), "0");
  EXPECT_EQ(prefs().GetString("MyGold"), std::to_string(GoldPurse::kCutNumber - 5));
}

}  // namespace imtest
