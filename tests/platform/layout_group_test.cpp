// Rows stacked from the container's top edge, inactive rows taking no room.
#include "platform/widgets/layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scene_fixture.h"

namespace {

class LayoutGroupTest : public imtest::SceneFixture {
 protected:
  // The list is 1000 high around its own centre, so its top edge is at y 500 for its rows, and the
  // first row starts at 490, below the padding.
  LayoutGroupTest() {
    list = eng::CreateObject(world(), "List");
    list->size = {600, 1000};
    group = list->AddComponent<eng::LayoutGroup>();
    group->padding = 10;
    group->spacing = 4;
  }
  // Rows start at (77, 77), a place the layout would not give them, so a row that was moved can be
  // told from one left alone.
  eng::GameObject* Row(float height, float scaleY = 1) {
    eng::GameObject* r = eng::CreateObject(world(), "Row", list);
    r->size = {500, height};
    r->localScale.y = scaleY;
    r->localPosition = {77, 77, 0};
    return r;
  }
  // A row's position is its centre, so its edges lie half the scaled height away.
  static float Top(const eng::GameObject* r) { return r->localPosition.y + r->size.y * r->localScale.y / 2; }
  static float Bottom(const eng::GameObject* r) { return r->localPosition.y - r->size.y * r->localScale.y / 2; }
  eng::GameObject* list;
  eng::LayoutGroup* group;
};

TEST_F(LayoutGroupTest, StacksActiveRowsTopDown) {
  eng::GameObject* a = Row(100);
  eng::GameObject* hidden = Row(50);
  hidden->SetActive(false);
  eng::GameObject* b = Row(60, 2);  // 120 high once scaled
  eng::GameObject* c = Row(30);
  RunFrames(1);

  EXPECT_FLOAT_EQ(Top(a), 500 - 10);
  EXPECT_FLOAT_EQ(Top(b), Bottom(a) - 4);
  EXPECT_FLOAT_EQ(Top(c), Bottom(b) - 4);
  // The edges run 490 to 390 for a, 386 to 266 for b and 262 to 232 for c, with the padding
  // counted once at the top and the spacing between active rows only.
  EXPECT_FLOAT_EQ(Bottom(c), 490 - 100 - 4 - 120 - 4 - 30);
  for (auto* r : {a, b, c}) EXPECT_EQ(r->localPosition.x, 0.0f);
  EXPECT_EQ(hidden->localPosition, (eng::Vec3{77, 77, 0}));  // left where it was

  // Showing a row and adding one re-stacks on the next frame.
  hidden->SetActive(true);
  // The shown row goes back between a and b, its place among the children, and the new one goes
  // last.
  eng::GameObject* d = Row(40);
  RunFrames(1);
  EXPECT_FLOAT_EQ(Top(hidden), Bottom(a) - 4);
  EXPECT_FLOAT_EQ(Top(b), Bottom(hidden) - 4);
  EXPECT_FLOAT_EQ(Top(d), Bottom(c) - 4);
}

}  // namespace
