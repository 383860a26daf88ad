// An opaque board (Occluder): the canvas is told what it will hide before anything is drawn,
// and told no more once the board itself is reached; a board that does not draw whole and at
// full strength hides nothing.
#include "platform/widgets/occluder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/scene_objects.h"
#include "platform/widgets/image.h"
#include "platform/world.h"
#include "support/null_canvas.h"
#include "support/scene_fixture.h"

namespace {

// Writes down the covers it is told and the colour of each rectangle drawn.
class CoverLog : public imtest::NullCanvas {
 public:
  std::vector<std::string> log;
  void FillRect(float, float, float, float, eng::Color c) override { log.push_back("rect " + std::to_string(c.r)); }
  void SetCover(float x, float y, float w, float h) override {
    log.push_back(w > 0 ? "cover " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                              std::to_string(int(w)) + " " + std::to_string(int(h))
                        : "uncover");
  }
};

class OccluderTest : public imtest::SceneFixture {
 protected:
  eng::Image* Board(const char* name, eng::GameObject* parent, uint8_t red, eng::Vec2 size) {
    eng::GameObject* o = eng::CreateObject(world(), name, parent);
    o->size = size;
    return o->AddComponent<eng::Image>(eng::ColorF{red / 255.0f, 0, 0, 1}, eng::ImageShape::Rect);
  }
  std::vector<std::string> Drawn() {
    CoverLog c;
    world().Draw(c);
    return c.log;
  }
};

TEST_F(OccluderTest, TheCoverHoldsUntilTheBoardIsReached) {
  Board("Field", nullptr, 1, {720, 1280});
  eng::Image* body = Board("Body", nullptr, 2, {400, 300});
  body->gameObject()->AddComponent<eng::Occluder>(10.0f);
  Board("OnTheBoard", body->gameObject(), 3, {100, 100});
  RunFrames(1);
  // The body's box, centred on the screen, less 10 on every side.
  const std::vector<std::string> covered{"cover 170 500 380 280", "rect 1", "uncover", "rect 2", "rect 3"};
  EXPECT_EQ(Drawn(), covered);

  body->color.a = 0.5f;  // seen through: hides nothing
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect 1", "rect 2", "rect 3"}));
  body->color.a = 1;
  body->fillAmount = 0.5f;  // half drawn
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect 1", "rect 2", "rect 3"}));
  body->fillAmount = 1;
  body->gameObject()->GetComponent<eng::Occluder>()->SetEnabled(false);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect 1", "rect 2", "rect 3"}));
  body->gameObject()->GetComponent<eng::Occluder>()->SetEnabled(true);
  EXPECT_EQ(Drawn(), covered);
  body->gameObject()->keptPicture = true;  // drawn as one kept picture, in its place
  EXPECT_EQ(Drawn(), covered);
  body->gameObject()->keptPicture = false;
  body->gameObject()->SetActive(false);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect 1"}));
}

// A board inside a part kept as one picture is drawn with the whole part, where the part is
// reached: what the part draws before the board (its frame, a title tab) is not hidden.
TEST_F(OccluderTest, InsideAKeptPartTheCoverEndsWhereThePartBegins) {
  Board("Field", nullptr, 1, {720, 1280});
  eng::Image* panel = Board("Panel", nullptr, 4, {500, 400});
  panel->gameObject()->keptPicture = true;
  Board("Tab", panel->gameObject(), 5, {100, 40});
  eng::Image* body = Board("Body", panel->gameObject(), 2, {400, 300});
  body->gameObject()->AddComponent<eng::Occluder>(10.0f);
  Board("OnTheBoard", body->gameObject(), 3, {100, 100});
  RunFrames(1);
  EXPECT_EQ(Drawn(),
            (std::vector<std::string>{"cover 170 500 380 280", "rect 1", "uncover", "rect 4", "rect 5", "rect 2", "rect 3"}));
}

}  // namespace
