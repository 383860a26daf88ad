#pragma once
// The look of the main screen's interface: wooden panels with gold trim, bevelled buttons
// and the small icons, drawn by code in screen pixels. (x, y, w, h) is a box's top-left
// corner and size; (cx, cy, r) an icon's centre and radius. alpha fades a whole drawing.
#include <cstdint>

#include "platform/canvas.h"

namespace eng {
class Image;
}

namespace hud {

// Palette.
inline constexpr uint32_t kWoodDark = 0x3a2616;
inline constexpr uint32_t kWood = 0x4a301b;
inline constexpr uint32_t kWoodLight = 0x5a3a20;
inline constexpr uint32_t kTrim = 0xf0c040;
inline constexpr uint32_t kCream = 0xfff4dc;
inline constexpr uint32_t kGoldText = 0xffd24a;
inline constexpr uint32_t kRubyText = 0xff5a6e;
inline constexpr uint32_t kTan = 0xe0c9a0;
inline constexpr uint32_t kGainText = 0x9be27a;  // what a purchase adds: green, like an affordable row's mark
inline constexpr uint32_t kInk = 0x1c1009;
inline constexpr uint32_t kShortText = 0xe8806a;  // a price the purse cannot meet

eng::Color C(uint32_t hex, float alpha = 1);
eng::ColorF Cf(uint32_t hex, float alpha = 1);

// Whether the button of the image (on its object or just above it) is held down; the art
// sinks a little then.
bool Pressed(const eng::Image& img);

// Panels and buttons.
void WoodPanel(eng::Canvas& c, float x, float y, float w, float h, float r, float alpha = 1);
// At full strength and a corner radius up to 24, a wooden panel is opaque over its box less
// this on every side: what an eng::Occluder on it may say it hides.
inline constexpr float kWoodPanelInset = 10;
void Plank(eng::Canvas& c, float x, float y, float w, float h, float r, bool pressed, float alpha = 1);
void Inset(eng::Canvas& c, float x, float y, float w, float h, float r, float alpha = 1);
// A dark pill with a small clock at its left end (the time away).
void ClockPill(eng::Canvas& c, float x, float y, float w, float h);
void BevelButton(eng::Canvas& c, float x, float y, float w, float h, float r, eng::Color face, bool pressed,
                 float alpha = 1);
// A button whose price the purse cannot meet: flat and sunk, with no raised lip or shine,
// so it reads apart from a button that would buy.
void DullButton(eng::Canvas& c, float x, float y, float w, float h, float r, bool pressed);
void X10Badge(eng::Canvas& c, float x, float y, float w, float h, float alpha = 1);
// A tab of the tab bar; the tab of the view on screen is lit and ringed in gold.
void TabPlate(eng::Canvas& c, float x, float y, float w, float h, bool selected, bool pressed);

// Icons.
void Coin(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void CoinPile(eng::Canvas& c, float cx, float cy, float r, int coins, float alpha = 1);
void Ruby(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Lightning(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Flame(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Speaker(eng::Canvas& c, float cx, float cy, float r, bool on, float alpha = 1);
void Cart(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void TapHand(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void ArrowUp(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Chest(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void PlayScreen(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void CoinUp(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void PriceTagDown(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Medal(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void CloseCross(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
// A green tick, for a toggle that is on.
void CheckMark(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
// The eight statistics in the order of the upgrade buttons, on a round medallion.
void StatIcon(eng::Canvas& c, int stat, float cx, float cy, float r, float alpha = 1);
// Golden rays and sparkles; t runs from 0 to 1 over the effect.
void Burst(eng::Canvas& c, float cx, float cy, float r, float t, float alpha = 1);

}  // namespace hud
