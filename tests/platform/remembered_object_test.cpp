// A remembered object answers what a search by name answers, while the tree changes under it.
#include "platform/remembered_object.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/world.h"

namespace {

class RememberedObjectTest : public ::testing::Test {
 protected:
  RememberedObjectTest() : w(eng::OpenSqliteStore(":memory:", &err), 1) {
    eng::SetLogToStderr(false);
    w.RegisterScene("Main", [](eng::World& world) {
      eng::GameObject* holder = world.CreateObject("Holder");
      world.CreateObject("Sound", holder);
      world.CreateObject("Other");
    });
    w.LoadSceneNow("Main");
  }
  std::string err;
  eng::World w;
};

TEST_F(RememberedObjectTest, AnswersAsASearchDoesAsObjectsComeAndGo) {
  eng::RememberedObject sound("Sound");
  eng::GameObject* tpl = w.Find("Sound");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(sound.Get(), tpl);

  // Copies under the template's parent come after it: the search still finds the template.
  eng::GameObject* copy = w.Instantiate(tpl, tpl->parent());
  EXPECT_EQ(sound.Get(), w.Find("Sound"));
  EXPECT_EQ(sound.Get(), tpl);

  // Renamed, or going with its parent: the search moves on, and so does the remembered one.
  tpl->name = "Renamed";
  EXPECT_EQ(sound.Get(), copy);
  tpl->name = "Sound";
  w.Destroy(tpl->parent());
  EXPECT_EQ(sound.Get(), w.Find("Sound"));
  EXPECT_EQ(sound.Get(), nullptr);

  // A new scene: found again in it.
  w.LoadSceneNow("Main");
  EXPECT_EQ(sound.Get(), w.Find("Sound"));
  EXPECT_NE(sound.Get(), nullptr);

  sound.Rename("Other");
  EXPECT_EQ(sound.Get(), w.Find("Other"));
}

}  // namespace
