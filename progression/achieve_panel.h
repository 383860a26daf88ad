#pragma once
// Scene content of the achievements: the "AchieveMgr" object and Panel_Achieve with its
// three group tabs, the group containers and the slot template.
namespace eng {
class GameObject;
class World;
}  // namespace eng

// Closed by Bn_CloseAchievePanel. Returns the panel.
eng::GameObject* BuildAchievePanel(eng::World& w);
