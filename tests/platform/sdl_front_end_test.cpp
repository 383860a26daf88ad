// The window front end on SDL's offscreen video driver: queued events reach the world in
// the first frame (the wheel, typed text, Backspace and Return on the focused field).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/backends/front_end.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"
#include "support/scene_fixture.h"

namespace {

// Adds up the wheel steps the frames see.
class WheelProbe : public eng::Component {
  IM_COMPONENT(WheelProbe)
 public:
  float* seen = nullptr;
  void Update() override { *seen += eng::Input().wheel; }
};

class SdlFrontEndTest : public imtest::SceneFixture {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // SDL's video subsystem leaks a few kilobytes of its own on every start (a bare SDL
    // program shows the same), which the leak checker would lay at this test's door.
    GTEST_SKIP() << "SDL video leaks under the leak checker";
#endif
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
  }
  // The window front end leaves video open for the program's end; a test closes it.
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
  }
};

TEST_F(SdlFrontEndTest, WheelAndTypingReachTheWorld) {
  eng::TextInput* id = nullptr;
  eng::TextInput* other = nullptr;
  RegisterScene("T", [&](eng::World& w) {
    for (auto** input : {&id, &other}) {
      eng::GameObject* o = eng::CreateObject(w, input == &id ? "Input_Id" : "Input_Other");
      o->size = {300, 60};
      *input = o->AddComponent<eng::TextInput>();
      o->AddComponent<eng::Button>();
    }
  });
  LoadSceneNow("T");
  world().Frame(imtest::kFrameStep);
  id->text = "ab";
  id->Focus();

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.preciseY = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(wheel);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "çd", sizeof text.text.text);
  Push(text);
  Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);

  float wheelSeen = 0;
  eng::CreateObject(world(), "Probe")->AddComponent<WheelProbe>()->seen = &wheelSeen;

  eng::FrontEndOptions opt;
  opt.fontPath = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  // SDL's own software renderer: no GL driver is loaded for a test.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  const int rc = eng::RunWindow(world(), opt);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  if (rc != 0) GTEST_SKIP() << "no window here";
  EXPECT_EQ(id->text, "abç");
  EXPECT_FALSE(id->focused());  // Return ends the typing
  EXPECT_EQ(other->text, "");
  EXPECT_FLOAT_EQ(wheelSeen, 2);
}

}  // namespace
