#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/backends/front_end.h"
#include "platform/backends/headless/dump.h"
#include "platform/backends/headless/script.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

Arg ParseArg(const std::string& s) {
  if (s.empty()) return {};
  char* end = nullptr;
  const long iv = std::strtol(s.c_str(), &end, 10);
  if (end && *end == '\0') return static_cast<int>(iv);
  const float fv = std::strtof(s.c_str(), &end);
  if (end && *end == '\0') return fv;
  return s;
}

GameObject* Named(World& w, const std::string& name, const ScriptAction& a) {
  GameObject* o = w.FindByNameOrPath(name);
  if (!o) Log("script line " + std::to_string(a.line) + ": no object named " + name);
  return o;
}

// A drag under way: the pointer went down at `from` and moves a step each frame, straight
// towards `to`, where it is released.
struct Drag {
  Vec2 from, to;
  int step = 0;
  int steps = 0;  // 0: no drag
};
constexpr int kDragFrames = 12;

void AdvanceDrag(InputState& in, Drag& d) {
  if (d.steps == 0) return;
  ++d.step;
  const float t = static_cast<float>(d.step) / static_cast<float>(d.steps);
  in.pointer = {d.from.x + (d.to.x - d.from.x) * t, d.from.y + (d.to.y - d.from.y) * t};
  if (d.step < d.steps) return;
  in.primaryUp = true;
  in.primaryHeld = false;
  d.steps = 0;
}

struct After {
  std::vector<std::string> screenshots, dumps;
  bool quit = false;
};

// Actions that act before the frame; screenshots and dumps wait for the frame's end.
void Apply(World& w, const ScriptAction& a, After& after, Drag& drag) {
  InputState& in = w.input();
  auto num = [](const std::string& s) { return std::strtof(s.c_str(), nullptr); };
  if (a.verb == "tap") {
    in.pointer = {num(a.args[0]), num(a.args[1])};
    in.primaryDown = in.primaryUp = true;
  } else if (a.verb == "down") {
    in.pointer = {num(a.args[0]), num(a.args[1])};
    in.primaryDown = in.primaryHeld = true;
  } else if (a.verb == "drag") {
    in.pointer = {num(a.args[0]), num(a.args[1])};
    in.primaryDown = in.primaryHeld = true;
    drag = {in.pointer, {num(a.args[2]), num(a.args[3])}, 0, kDragFrames};
  } else if (a.verb == "wheel") {
    in.pointer = {num(a.args[0]), num(a.args[1])};
    in.wheel += num(a.args[2]);
  } else if (a.verb == "up") {
    in.primaryUp = true;
    in.primaryHeld = false;
  } else if (a.verb == "input") {
    if (GameObject* o = Named(w, a.args[0], a)) {
      if (auto* ti = o->GetComponent<TextInput>()) {
        const size_t at = a.rest.find(a.args[0]) + a.args[0].size();
        ti->text = at < a.rest.size() ? a.rest.substr(at + 1) : "";
      } else {
        Log("script line " + std::to_string(a.line) + ": " + a.args[0] + " is not a text input");
      }
    }
  } else if (a.verb == "click") {
    if (GameObject* o = Named(w, a.args[0], a)) w.ClickButton(o);
  } else if (a.verb == "message") {
    if (GameObject* o = Named(w, a.args[0], a))
      SendMessage(o, a.args[1], a.args.size() > 2 ? ParseArg(a.args[2]) : Arg{});
  } else if (a.verb == "key") {
    if (a.args[0] == "back") in.backReleased = true;
    else Log("script line " + std::to_string(a.line) + ": unknown key " + a.args[0]);
  } else if (a.verb == "focus") {
    if (a.args[0] == "lost" || a.args[0] == "gained") w.QueueFocus(a.args[0] == "gained");
    else Log("script line " + std::to_string(a.line) + ": focus takes lost or gained");
  } else if (a.verb == "clock") {
    w.JumpWallClock(std::strtoll(a.args[0].c_str(), nullptr, 10));
  } else if (a.verb == "screenshot") {
    after.screenshots.push_back(a.args[0]);
  } else if (a.verb == "dump") {
    after.dumps.push_back(a.args[0]);
  } else if (a.verb == "quit") {
    after.quit = true;
  }
}

}  // namespace

int RunHeadless(World& w, const FrontEndOptions& opt) {
  std::vector<std::string> errors;
  const auto actions = ParseScript(opt.scriptText, &errors);
  for (auto& e : errors) Log("script " + e);
  const auto wallStart = std::chrono::steady_clock::now();
  const long frames = static_cast<long>(std::ceil(opt.seconds * 60.0 - 1e-9));
  size_t next = 0;
  long f = 0;
  bool quit = false;
  Drag drag;
  w.QueueFocus(true);  // the first focus gain comes right after launch
  for (; f < frames && !quit && !w.quitRequested(); ++f) {
    After after;
    const double frameTime = w.time() + kFrame;
    AdvanceDrag(w.input(), drag);
    while (next < actions.size() && actions[next].time <= frameTime + 1e-9) Apply(w, actions[next++], after, drag);
    w.Frame(kFrame);
    for (auto& path : after.dumps) {
      std::ofstream out(path, std::ios::binary);
      out << DumpScene(w);
      if (!out) Log("dump: cannot write " + path);
    }
    for (auto& path : after.screenshots) SaveScreenshot(w, opt.fontPath, path);
    quit = after.quit;
  }
  if (!opt.finalScreenshot.empty()) SaveScreenshot(w, opt.fontPath, opt.finalScreenshot);
  const double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  char line[256];
  std::snprintf(line, sizeof line,
                "headless: %.2f s of game time (%ld frames) in %.2f s real time (%.0fx), scene %s, %zu objects",
                w.time(), f, real, real > 0 ? w.time() / real : 0.0, w.activeScene().c_str(),
                w.ObjectCount());
  std::printf("%s\n", line);
  std::fflush(stdout);
  return 0;
}

}  // namespace eng
