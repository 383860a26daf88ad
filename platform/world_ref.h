#pragma once
// The current world by reference, for code that hands it on (to a builder, to PanelStack::Of)
// and uses nothing of it itself. The class is in world.h.
namespace eng {

class World;

World& W();

}  // namespace eng
