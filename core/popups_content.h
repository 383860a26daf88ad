#pragma once
namespace eng {
class World;
}
class SystemMgr;
// The main screen's popups, drawn above everything else and parked out of view, the tap
// hint, the effect templates of the session controller (set here) and the sound templates.
// Built last, after the heads-up display and the holdings.
void BuildPopups(eng::World& w, SystemMgr* sys);
