#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/backends/front_end.h"
#include "platform/backends/headless/dump.h"
#include "platform/backends/headless/script.h"
#include "platform/clock.h"
#include "platform/frame_step.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The wall clock stays within what the stored "yyyy-MM-dd HH:mm:ss" can say.
constexpr int64_t kLatestWallClock = 253402300799;  // 9999-12-31 23:59:59 UTC

// Reports the lines that failed; the run goes on, and ends with kScriptFailed.
class Diagnostics {
 public:
  explicit Diagnostics(const std::string& script) : script_(script) {}
  void Fail(int line, const std::string& text, const std::string& why) {
    Log("idlemine: " + DescribeScriptLine(script_, line, text, why));
    failed_ = true;
  }
  void Fail(const ScriptAction& a, const std::string& why) { Fail(a.line, a.text, why); }
  void Warn(const ScriptAction& a, const std::string& why) {
    Log("idlemine: " + DescribeScriptLine(script_, a.line, a.text, why));
  }
  bool failed() const { return failed_; }
  void MarkFailed() { failed_ = true; }

 private:
  std::string script_;
  bool failed_ = false;
};

// A drag under way: the pointer went down at `from` and moves a step each frame, straight
// towards `to`, where it is released.
struct Drag {
  Vec2 from, to;
  int step = 0;
  int steps = 0;  // 0: no drag
};
constexpr int kDragFrames = 12;

void AdvanceDrag(FrameStep& step, Drag& d) {
  if (d.steps == 0) return;
  ++d.step;
  const float t = static_cast<float>(d.step) / static_cast<float>(d.steps);
  const Vec2 at{d.from.x + (d.to.x - d.from.x) * t, d.from.y + (d.to.y - d.from.y) * t};
  step.Translate({InputEvent::Kind::PointerMove, at});
  if (d.step < d.steps) return;
  step.Translate({InputEvent::Kind::PointerUp, at});
  d.steps = 0;
}

struct After {
  std::vector<const ScriptAction*> screenshots, dumps;
  bool quit = false;
};

GameObject* Named(World& w, const ScriptAction& a, Diagnostics& d) {
  GameObject* o = w.FindByNameOrPath(a.args[0]);
  if (!o) d.Fail(a, "no object named " + a.args[0]);
  return o;
}

void Input(World& w, const ScriptAction& a, Diagnostics& d) {
  GameObject* o = Named(w, a, d);
  if (!o) return;
  auto* ti = o->GetComponent<TextInput>();
  if (!ti) return d.Fail(a, a.args[0] + " is not a text input");
  const size_t at = a.rest.find(a.args[0]) + a.args[0].size();
  ti->text = at < a.rest.size() ? a.rest.substr(at + 1) : "";
}

void JumpClock(World& w, const ScriptAction& a, Diagnostics& d) {
  // |jump| is bounded by the parser, so the sums below cannot overflow.
  const int64_t now = w.WallNow();
  if (now + a.jump < 0 || now + a.jump > kLatestWallClock)
    return d.Fail(a, "the clock would leave the years 1970 to 9999");
  w.JumpWallClock(a.jump);
}

// The script's lines of input, through the translator that the window's events take.
bool TranslateInput(FrameStep& step, const ScriptAction& a, Drag& drag) {
  using Kind = InputEvent::Kind;
  const Vec2 at{a.x, a.y};
  if (a.verb == "tap") {
    step.Translate({Kind::Tap, at});
  } else if (a.verb == "down") {
    step.Translate({Kind::PointerDown, at});
  } else if (a.verb == "drag") {
    step.Translate({Kind::PointerDown, at});
    drag = {at, {a.x2, a.y2}, 0, kDragFrames};
  } else if (a.verb == "wheel") {
    step.Translate({Kind::PointerMove, at});
    step.Translate({Kind::Wheel, {}, a.y2});
  } else if (a.verb == "up") {
    step.Translate({Kind::PointerUp, step.world().input().pointer});
  } else if (a.verb == "key") {
    step.Translate({a.args[0] == "left" ? Kind::Left : a.args[0] == "right" ? Kind::Right : Kind::Back});
  } else if (a.verb == "focus") {
    step.Translate({a.args[0] == "gained" ? Kind::FocusGained : Kind::FocusLost});
  } else {
    return false;
  }
  return true;
}

// Actions that act before the frame; screenshots and dumps wait for the frame's end.
void Apply(FrameStep& step, const ScriptAction& a, After& after, Drag& drag, Diagnostics& d) {
  World& w = step.world();
  if (TranslateInput(step, a, drag)) return;
  if (a.verb == "input") {
    Input(w, a, d);
  } else if (a.verb == "click") {
    if (GameObject* o = Named(w, a, d); o && !w.ClickButton(o)) d.Fail(a, a.args[0] + " is not a button");
  } else if (a.verb == "message") {
    if (GameObject* o = Named(w, a, d); o && !SendMessage(o, a.args[1], a.arg))
      d.Fail(a, "no component of " + a.args[0] + " has the operation " + a.args[1]);
  } else if (a.verb == "clock") {
    JumpClock(w, a, d);
  } else if (a.verb == "screenshot") {
    after.screenshots.push_back(&a);
  } else if (a.verb == "dump") {
    after.dumps.push_back(&a);
  } else if (a.verb == "quit") {
    after.quit = true;
  }
}

void WriteOutputs(World& w, const FrontEndOptions& opt, const After& after, Diagnostics& d) {
  for (const ScriptAction* a : after.dumps) {
    std::ofstream out(a->args[0], std::ios::binary);
    out << DumpScene(w);
    if (!out) d.Fail(*a, "cannot write the dump " + a->args[0]);
  }
  for (const ScriptAction* a : after.screenshots)
    if (!SaveScreenshot(w, opt.fontPath, a->args[0])) d.Fail(*a, "cannot write the screenshot " + a->args[0]);
}

}  // namespace

int RunHeadless(World& w, const FrontEndOptions& opt) {
  Diagnostics diagnostics(opt.scriptName);
  std::vector<ScriptError> errors;
  const auto actions = ParseScript(opt.scriptText, &errors);
  for (auto& e : errors) diagnostics.Fail(e.line, e.text, e.why);
  const auto wallStart = std::chrono::steady_clock::now();
  const long frames = static_cast<long>(std::ceil(opt.seconds * 60.0 - 1e-9));
  size_t next = 0;
  long f = 0;
  bool quit = false;
  bool focused = true;  // as the script's focus lines leave it
  Drag drag;
  FrameStep step(w);
  step.Begin();  // the first focus gain comes right after launch
  for (; f < frames && !quit && !w.quitRequested(); ++f) {
    After after;
    const double frameTime = w.time() + kFrame;
    AdvanceDrag(step, drag);
    // What the actions write (a purchase by click or message) joins the frame's writes.
    w.batchingStore().HoldWrites(true);
    while (next < actions.size() && actions[next].time <= frameTime + 1e-9) {
      const ScriptAction& a = actions[next++];
      if (a.verb == "focus") focused = a.args[0] == "gained";
      Apply(step, a, after, drag, diagnostics);
    }
    const auto frameStart = std::chrono::steady_clock::now();
    step.Run(kFrame);
    WriteOutputs(w, opt, after, diagnostics);
    // The network runs in real time: while a request is out, a frame lasts at least its
    // 1/60 s, so that waits and time-outs counted in frames mean what they do in a window.
    if (w.http().InFlight() > 0)
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / 60));
    quit = after.quit;
  }
  // Lines after the end of a run that ran its time out are most likely a mistake.
  if (!quit && !w.quitRequested())
    for (; next < actions.size(); ++next)
      diagnostics.Warn(actions[next], "not run: the run ended at " + std::to_string(static_cast<long>(w.time())) + " s");
  if (!opt.finalScreenshot.empty() && !SaveScreenshot(w, opt.fontPath, opt.finalScreenshot)) {
    Log("idlemine: --screenshot: cannot write " + opt.finalScreenshot);
    diagnostics.MarkFailed();
  }
  // The session ends as a window's does: what saves on a focus loss (the time of leaving,
  // the statistics) saves now, before the world goes without running OnDestroy.
  if (focused) step.Leave();
  const double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  char line[256];
  std::snprintf(line, sizeof line,
                "headless: %.2f s of game time (%ld frames) in %.2f s real time (%.0fx), scene %s, %zu objects",
                w.time(), f, real, real > 0 ? w.time() / real : 0.0, w.activeScene().c_str(),
                w.ObjectCount());
  std::printf("%s\n", line);
  std::fflush(stdout);
  return diagnostics.failed() ? kScriptFailed : 0;
}

}  // namespace eng
