#pragma once
// Scene content of the rebirth: the "RebirthMgr" object, the rebirth panel and its
// confirmation dialog, and the "Rebirth" scene that resets the progress.
namespace eng {
class GameObject;
class World;
}  // namespace eng

// Main scene: Panel_Rebirth (closed by Bn_CloseRebirthPanel) and over it the dialog
// Panel_RebirthMessage (Bn_RebirthGo, Bn_CloseRebirthMessagePanel). Returns the panel.
eng::GameObject* BuildRebirthPanel(eng::World& w);

// The scene "Rebirth": the reset, then on to the main scene.
void BuildRebirthScene(eng::World& w);
