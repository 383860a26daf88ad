#pragma once
// A full-screen veil under a dialog: it dims the screen and takes every press that misses
// the dialog, so nothing beneath is pressed while the dialog is up.
#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace ui {

// The veil object covers the whole screen wherever its parent is; the dialog's own objects
// go under it as children.
eng::GameObject* BuildVeil(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr,
                           float dim = 0.55f);

}  // namespace ui
