#pragma once
// The frame that the rebirth and achievements windows share: a wooden window that slides up
// over the field and the upgrades (the tab bar stays usable), with its title, its close
// button, and the round button on the field that opens it.
#include <functional>
#include <string>

#include "platform/math.h"
#include "ui/hud_parts.h"
#include "ui/screen_state.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace progression {

inline constexpr const char* kMainScene = "Main";
inline constexpr eng::Vec3 kWindowShown{0, -10, 0};
inline constexpr eng::Vec3 kWindowHidden{0, -1500, 0};
inline constexpr eng::Vec2 kWindowSize{680, 820};
inline constexpr float kTitleBand = 80;
inline constexpr float kTitleY = kWindowSize.y / 2 - kTitleBand / 2 - 2;

struct Window {
  eng::GameObject* panel = nullptr;
  eng::GameObject* close = nullptr;  // "Bn_Close" + name + "Panel"
};

// "Panel_" + name with its tween, frame, title (language text titleId) and close button.
Window BuildWindow(eng::World& w, const std::string& name, int titleId, hud::IconFn icon);
// The close button slides the window away; the window joins the panel stack, closed, with
// its screen state.
void WireWindowClose(const Window& win, GameState state);

// A round button on the field that opens `panel` (closing the others); pressed while its
// panel is open, it closes it. `attention` lights it up.
eng::GameObject* BuildOpener(eng::World& w, const std::string& name, eng::Vec3 pos, hud::IconFn icon, uint32_t face,
                             int captionId, eng::GameObject* panel, std::function<bool()> attention);

}  // namespace progression
