#pragma once
// The current world's objects and scenes, for code that finds, makes, copies or removes
// objects and needs nothing else of the world. Each call is the world's own (World::Find,
// World::Destroy, ...) on the current world.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace eng {

class Button;
class GameObject;
class World;

bool HasWorld();  // whether a world is current
GameObject* FindObject(std::string_view name);  // inactive objects included
std::vector<GameObject*> FindWithTag(std::string_view tag);
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
void DestroyObject(GameObject* obj);  // at the end of the frame
void DontDestroyOnLoad(GameObject* obj);
GameObject* PersistentRoot();
// Runs a button's click handlers as a tap would; false when obj has no button.
bool ClickButton(GameObject* obj);
void LoadScene(const std::string& name);  // at the end of this frame
bool HasScene(const std::string& name);   // whether a scene of that name is registered
const std::string& ActiveScene();
GameObject* SceneRoot();
// The topmost interactable button under the screen point (World::HitTest); *blocked tells a
// press that a Blocker took from one that met nothing.
Button* HitTest(Vec2 screenPoint, bool* blocked = nullptr);
void CancelPress();  // the press under way is no tap (World::CancelPress)

// The same on a given world, for scene builders, which are handed the world they build.
GameObject* CreateObject(World& w, std::string name, GameObject* parent = nullptr);
GameObject* FindObject(const World& w, std::string_view name);

}  // namespace eng
