// A tap on a button: hit test on the screen box, click handlers, then "OnClick".
#include "platform/widgets/button.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message.h"
#include "support/scene_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Both pointer hooks are overrides, while OnClick is an ordinary method that is reached by name
// through the table from Messages. The out pointer is used unchecked, so it must be set before the
// first pointer event.
class ClickListener : public eng::Component {
  IM_COMPONENT(ClickListener)
 public:
  Journal* out = nullptr;
  void OnClick() { out->push_back(gameObject()->name + " OnClick"); }
  void OnPointerDown() override { out->push_back(gameObject()->name + " down"); }
  void OnPointerUp() override { out->push_back(gameObject()->name + " up"); }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("OnClick", &ClickListener::OnClick)};
    return &t;
  }
};

// The handler, the listeners and the checks share the one journal, out, so the order of its lines
// is the order in which the button called them.
class ButtonTest : public imtest::SceneFixture {
 protected:
  // A 120 x 60 button centred at world (100, 200): on screen (460, 440), y down.
  eng::GameObject* MakeButton(const char* name, eng::GameObject* parent = nullptr,
                              eng::Vec3 at = {100, 200, 0}) {
    eng::GameObject* o = eng::CreateObject(world(), name, parent);
    o->localPosition = at;
    o->size = {120, 60};
    auto* b = o->AddComponent<eng::Button>();
    b->onClick.push_back([this, o] { out.push_back(o->name + " handler"); });
    o->AddComponent<ClickListener>()->out = &out;
    return o;
  }
  // Drops the press and release lines from the result but empties the whole journal, so each check
  // sees just what came after the one before it.
  Journal Clicks() {
    Journal c;
    for (auto& l : out)
      if (!l.ends_with(" down") && !l.ends_with(" up")) c.push_back(l);
    out.clear();
    return c;
  }
  Journal out;
};

TEST_F(ButtonTest, TapInsideTheBoxRunsHandlersThenOnClick) {
  MakeButton("Bn_Buy");
  struct Case {
    float x, y;
    bool hit;
  };
  // The box reaches 60 either side of x 460 and 30 either side of y 440, so 400 to 520 by 410 to
  // 470 hits, edges included. The misses lie one unit beyond each side.
  const Case cases[] = {{460, 440, true},  {400, 410, true},  {520, 470, true},  // corners count
                        {399, 440, false}, {521, 440, false}, {460, 409, false}, {460, 471, false}};
  for (const Case& c : cases) {
    Tap(c.x, c.y);
    EXPECT_EQ(Clicks(), c.hit ? (Journal{"Bn_Buy handler", "Bn_Buy OnClick"}) : Journal{})
        << c.x << "," << c.y;
  }
}

TEST_F(ButtonTest, TopmostInteractableActiveButtonTakesTheTap) {
  eng::GameObject* under = MakeButton("Under");
  eng::GameObject* over = MakeButton("Over");
  // Both buttons sit on the same spot, so aiming at Under lands on Over, which was created later.
  Tap(under);
  EXPECT_EQ(Clicks(), (Journal{"Over handler", "Over OnClick"}));

  // A button that is not interactable lets the tap through to the one below instead of swallowing
  // it.
  over->GetComponent<eng::Button>()->interactable = false;
  Tap(under);
  EXPECT_EQ(Clicks(), (Journal{"Under handler", "Under OnClick"}));

  // Over is still not interactable, so with Under inactive nothing is left at this point to take
  // the tap.
  under->SetActive(false);
  Tap(460, 440);
  EXPECT_TRUE(Clicks().empty());

  // A scaled parent scales the box: 240 x 120 around the same centre.
  eng::GameObject* panel = eng::CreateObject(world(), "Panel");
  panel->localScale = {2, 2, 1};
  // The parent's scale also moves the child: (50, 100) doubled is the usual centre (100, 200). The
  // tap at x 579 is just inside the scaled edge at 580, and far outside the unscaled one at 520.
  MakeButton("Big", panel, {50, 100, 0});
  Tap(460 + 119, 440);
  EXPECT_EQ(Clicks(), (Journal{"Big handler", "Big OnClick"}));
}

TEST_F(ButtonTest, PressAndReleaseMustBothBeOnTheButton) {
  MakeButton("Bn_Hold");
  PointerDown(460, 440);
  EXPECT_EQ(out, (Journal{"Bn_Hold down"}));
  EXPECT_TRUE(eng::FindObject(world(), "Bn_Hold")->GetComponent<eng::Button>()->pressed);
  // The press has to survive the frames between down and up, and the release may be at another
  // point of the same box.
  RunFrames(3);
  PointerUp(465, 445);
  EXPECT_EQ(out, (Journal{"Bn_Hold down", "Bn_Hold up", "Bn_Hold handler", "Bn_Hold OnClick"}));
  out.clear();

  PointerDown(460, 440);
  // The release still goes to the button that was pressed, though the pointer is now elsewhere, so
  // it does not stay pressed.
  PointerUp(10, 10);  // slid off: released, not clicked
  EXPECT_EQ(out, (Journal{"Bn_Hold down", "Bn_Hold up"}));
  EXPECT_FALSE(eng::FindObject(world(), "Bn_Hold")->GetComponent<eng::Button>()->pressed);
}

TEST_F(ButtonTest, ClickByNameSkipsTheHitTestButNotInteractable) {
  eng::GameObject* b = MakeButton("Bn_Close");
  b->localPosition = {5000, 5000, 0};  // off screen
  EXPECT_TRUE(Click("Bn_Close"));
  EXPECT_EQ(Clicks(), (Journal{"Bn_Close handler", "Bn_Close OnClick"}));

  b->GetComponent<eng::Button>()->interactable = false;
  Click("Bn_Close");
  EXPECT_TRUE(Clicks().empty());

  // An object without a Button gives false and a log line.
  eng::CreateObject(world(), "Plain");
  EXPECT_FALSE(Click("Plain"));
  EXPECT_TRUE(Logged("Plain is not a button"));
}

}  // namespace
