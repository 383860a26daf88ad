#pragma once
#include <string>

namespace eng {
class World;
class GameObject;
// The scene tree as text, one line per object, depth-first in child order, surviving
// objects after the scene's: path, tab, active-in-hierarchy, then key=value fields.
std::string DumpScene(const World& world);
std::string DumpLine(const GameObject& obj);
std::string EscapeDumpText(const std::string& text);
}  // namespace eng
