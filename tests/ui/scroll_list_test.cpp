// The scrolling list on a throwaway scene: ten rows of 70 px in a 300 px box, each row a
// button counting its clicks.
#include "platform/draw_context.h"
#include "platform/world.h"
#include "ui/scroll_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/backends/front_end.h"
#include "platform/backends/headless/script.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "support/recording_canvas.h"
#include "support/scene_fixture.h"
#include "ui/veil.h"

namespace {

// The list's box spans screen y 490 to 790; row k's centre is at 530 + 80 k - offset.
constexpr float kTop = 490, kBottom = 790;
float RowY(int k, float offset) { return 530.0f + 80.0f * static_cast<float>(k) - offset; }

class ScrollListTest : public imtest::SceneFixture {
 protected:
  void Build(const std::function<void(eng::World&)>& more = {}) {
    RegisterScene("List", [this, more](eng::World& w) {
      eng::GameObject* obj = eng::CreateObject(w, "List");
      obj->size = {600, 300};
      list = obj->AddComponent<ui::ScrollList>();
      list->spacing = 10;
      list->padding = 5;
      eng::GameObject* tpl = eng::CreateObject(w, "Row", obj);
      tpl->size = {560, 70};
      tpl->AddComponent<eng::Button>();
      tpl->SetActive(false);
      list->templateRow = tpl;
      if (more) more(w);
    });
    LoadSceneNow("List");
    for (int k = 0; k < 10; ++k) {
      const std::string name = "Row" + std::to_string(k);
      eng::GameObject* row = list->AddRow(name);
      row->GetComponent<eng::Button>()->onClick.push_back([this, name] { ++clicks[name]; });
    }
    RunFrames(1);
  }
  int TotalClicks() const {
    int n = 0;
    for (auto& [name, c] : clicks) n += c;
    return n;
  }
  // Pressed at y0, moved to y1 in `steps` frames while held, released there.
  void Drag(float y0, float y1, int steps = 10) {
    PointerDown(360, y0);
    eng::InputState& in = input();
    for (int i = 1; i <= steps; ++i) {
      in.pointer = {360, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps)};
      RunFrames(1);
    }
    PointerUp(360, y1);
  }

  ui::ScrollList* list = nullptr;
  std::map<std::string, int> clicks;
};

TEST_F(ScrollListTest, StacksRowsFromTheTopAndClampsTheOffset) {
  Build();
  EXPECT_FLOAT_EQ(list->ContentHeight(), 800);
  EXPECT_FLOAT_EQ(list->MaxOffset(), 500);
  for (int k : {0, 3, 9}) EXPECT_FLOAT_EQ(ScreenCentre(Obj("Row" + std::to_string(k))).y, RowY(k, 0)) << k;
  list->ScrollTo(9999);
  EXPECT_FLOAT_EQ(list->offset(), 500);
  EXPECT_FLOAT_EQ(ScreenCentre(Obj("Row9")).y, RowY(9, 500));
  EXPECT_FLOAT_EQ(ScreenCentre(Obj("Row9")).y + 35 + 5, kBottom);  // the last row ends a padding above the edge
  list->ScrollTo(-20);
  EXPECT_FLOAT_EQ(list->offset(), 0);
  // Fewer rows than the box holds: nothing to scroll.
  for (int k = 3; k < 10; ++k) Obj("Row" + std::to_string(k))->SetActive(false);
  list->ScrollTo(100);
  EXPECT_FLOAT_EQ(list->offset(), 0);
}

TEST_F(ScrollListTest, DragMovesTheRowsWithTheFingerAndClicksNothing) {
  Build();
  Drag(RowY(2, 0), RowY(2, 0) - 200);
  EXPECT_FLOAT_EQ(list->offset(), 200);
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_FALSE(Obj("Row2")->GetComponent<eng::Button>()->pressed);
  // Back down past the top: the list stops at its first row.
  Drag(600, 760);
  EXPECT_FLOAT_EQ(list->offset(), 40);
  Drag(600, 780);
  EXPECT_FLOAT_EQ(list->offset(), 0);
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(ScrollListTest, APressThatWandersLessThanTheSlopIsStillATap) {
  Build();
  for (float wander : {0.0f, ui::ScrollList::kDragSlop - 2}) {
    clicks.clear();
    Drag(RowY(2, 0), RowY(2, 0) + wander, 4);
    EXPECT_EQ(clicks["Row2"], 1) << wander;
    EXPECT_EQ(TotalClicks(), 1) << wander;
    EXPECT_FLOAT_EQ(list->offset(), 0);
  }
}

TEST_F(ScrollListTest, RowsScrolledOutOfTheBoxCannotBePressed) {
  Build();
  list->ScrollTo(100);
  // Row 0 lies wholly above the box, row 1 half out of it.
  ASSERT_LT(RowY(0, 100) + 35, kTop);
  ASSERT_LT(RowY(1, 100) - 35, kTop);
  EXPECT_EQ(world().HitTest({360, RowY(0, 100)}), nullptr);
  Tap(360, RowY(0, 100));
  Tap(360, kTop - 10);  // inside row 1's box, outside the list's
  EXPECT_EQ(TotalClicks(), 0);
  Tap(360, kTop + 10);
  EXPECT_EQ(clicks["Row1"], 1);
  EXPECT_EQ(TotalClicks(), 1);
}

TEST_F(ScrollListTest, WheelScrollsOnlyWithThePointerOverTheList) {
  Build();
  eng::InputState& in = input();
  in.pointer = {360, 640};
  in.wheel = -2;  // towards the player: further down the list
  RunFrames(1);
  EXPECT_FLOAT_EQ(list->offset(), 2 * list->wheelStep);
  in.pointer = {360, 200};
  in.wheel = -2;
  RunFrames(1);
  EXPECT_FLOAT_EQ(list->offset(), 2 * list->wheelStep);
  in.pointer = {360, 640};
  in.wheel = 5;
  RunFrames(1);
  EXPECT_FLOAT_EQ(list->offset(), 0);
}

TEST_F(ScrollListTest, APressOnAVeilAboveTheListNeitherScrollsNorClicks) {
  Build([](eng::World& w) { ui::BuildVeil(w, "Veil"); });
  Drag(RowY(2, 0), RowY(2, 0) - 200);
  EXPECT_FLOAT_EQ(list->offset(), 0);
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(ScrollListTest, RowsAreDrawnClippedToTheBox) {
  Build();
  imtest::RecordingCanvas canvas;
  world().Draw(canvas);
  ASSERT_EQ(canvas.clips.size(), 2u);
  EXPECT_FLOAT_EQ(canvas.clips[0].x, 60);
  EXPECT_FLOAT_EQ(canvas.clips[0].y, kTop);
  EXPECT_FLOAT_EQ(canvas.clips[0].w, 600);
  EXPECT_FLOAT_EQ(canvas.clips[0].h, 300);
  EXPECT_LE(canvas.clips[1].w, 0);  // cleared after the rows
}

TEST(DrawContextClip, NestedClipsAreCutToTheOuterOneAndRestored) {
  imtest::RecordingCanvas canvas;
  eng::DrawContext ctx(canvas);
  ASSERT_TRUE(ctx.PushClip(0, 0, 100, 100));
  ASSERT_TRUE(ctx.PushClip(50, 60, 100, 100));
  EXPECT_FALSE(ctx.PushClip(200, 200, 10, 10));  // nothing of it is visible
  ctx.PopClip();
  ctx.PopClip();
  ASSERT_EQ(canvas.clips.size(), 4u);
  auto same = [](const imtest::RecordingCanvas::Rect& r, float x, float y, float w, float h) {
    return r.x == x && r.y == y && r.w == w && r.h == h;
  };
  EXPECT_TRUE(same(canvas.clips[1], 50, 60, 50, 40));
  EXPECT_TRUE(same(canvas.clips[2], 0, 0, 100, 100));
  EXPECT_LE(canvas.clips[3].w, 0);
}

TEST_F(ScrollListTest, HeadlessDragAndWheelVerbsScrollWithoutClicking) {
  std::vector<eng::ScriptError> errors;
  eng::ParseScript("1 drag 1 2 3\n1 wheel 1 2\n", &errors);
  EXPECT_EQ(errors.size(), 2u);  // four and three numbers needed

  Build();
  eng::FrontEndOptions opt;
  opt.seconds = 1;
  opt.scriptText = "0.1 drag 360 690 360 390\n0.5 wheel 360 640 1\n";
  testing::internal::CaptureStdout();
  eng::RunHeadless(world(), opt);
  testing::internal::GetCapturedStdout();
  EXPECT_FLOAT_EQ(list->offset(), 300 - list->wheelStep);
  EXPECT_EQ(TotalClicks(), 0);
}

}  // namespace
