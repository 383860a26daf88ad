#pragma once
// Scene content of the rebirth in the main scene: the "RebirthMgr" object, the rebirth panel
// and its confirmation dialog (the "Rebirth" scene is in rebirth_scene.h).
namespace eng {
class GameObject;
class World;
}  // namespace eng

// Main scene: Panel_Rebirth (closed by Bn_CloseRebirthPanel) and over it the dialog
// Panel_RebirthMessage (Bn_RebirthGo, Bn_CloseRebirthMessagePanel). Returns the panel.
eng::GameObject* BuildRebirthPanel(eng::World& w);
