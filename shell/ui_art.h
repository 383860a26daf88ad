#pragma once
// The interface's art, drawn by code in a wooden-and-gold style. Frames and buttons take a
// rectangle (top-left x, y); icons are centred on (x, y) in a square box of side `size`.
#include "platform/canvas.h"

enum class ButtonSkin { Gold, Wood, Green, Red, Blue, Grey };

// A wooden frame with gold studs around a parchment face.
void DrawPanelFrame(eng::Canvas& c, float x, float y, float w, float h);
// A raised, rounded button with a lip below it; pressed sinks it onto the lip.
void DrawButtonFace(eng::Canvas& c, float x, float y, float w, float h, ButtonSkin skin, bool pressed);
// A ribbon banner for panel titles, centred on (x, y).
void DrawTitleRibbon(eng::Canvas& c, float x, float y, float w, float h, eng::Color color);
// A rounded gauge filled from the left (fill 0..1).
void DrawGauge(eng::Canvas& c, float x, float y, float w, float h, float fill, eng::Color color);

void DrawGoldIcon(eng::Canvas& c, float x, float y, float size);
void DrawRubyIcon(eng::Canvas& c, float x, float y, float size);
void DrawLevelStar(eng::Canvas& c, float x, float y, float size);
void DrawSpeakerIcon(eng::Canvas& c, float x, float y, float size, bool on);
void DrawCheckMark(eng::Canvas& c, float x, float y, float size);
void DrawCloseIcon(eng::Canvas& c, float x, float y, float size);
void DrawSkillIcon(eng::Canvas& c, float x, float y, float size);
// The "x10" purchase-mode badge; lit when the mode is on.
void DrawTimes10Badge(eng::Canvas& c, float x, float y, float size, bool active);
