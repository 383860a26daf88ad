#pragma once
namespace eng {
class World;
}

// The scene "Rebirth": the reset of a rebirth (RebirthStateReset), then back to "Main"
// through its loader, the object "PreLoading".
void BuildRebirthScene(eng::World& w);
