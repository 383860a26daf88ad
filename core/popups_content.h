#pragma once
namespace eng {
class World;
}
class SystemMgr;
// The main screen's popups, drawn above everything else and parked out of view, the tap
// hint and the sound templates. Built last, after the heads-up display and the holdings.
void BuildPopups(eng::World& w, SystemMgr* sys);
// The layer "FieldFx" of the session controller's effect templates (set here) and of the
// fever banner: the coins of taps and of loads rise over the field, so it is built right
// after the heads-up display and every panel opened over the field draws above them.
void BuildFieldFx(eng::World& w, SystemMgr* sys);
