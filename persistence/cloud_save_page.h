#pragma once
// The "Cloud Save" page of the backup scene: the SaveGameMgr object, a button for each of its
// operations, the progress shown, and its popups (both saves side by side, the conflict
// between them, the return to the game once a save is applied).
namespace eng {
class GameObject;
class World;
}  // namespace eng

// gpgs: the object of the scene's play-services manager.
void BuildCloudSavePage(eng::World& w, eng::GameObject* page, eng::GameObject* gpgs);
