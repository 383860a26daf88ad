#pragma once
// The icons of the options panel and its tab, in the style of the heads-up display's icons
// (ui/hud_art.h): (cx, cy, r) is an icon's centre and radius, alpha fades it.
#include "platform/canvas.h"

namespace shell {

void Gear(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Envelope(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void GamePad(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void CloudSave(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Globe(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void Door(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void BarChart(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void StarBadge(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);

}  // namespace shell
