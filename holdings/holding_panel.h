#pragma once
// The holdings panels of the bottom area: a frame shared by all three, and the template row
// of the buildings and kingdoms lists.
#include <string>

#include "holdings/holding_row_art.h"
#include "platform/math.h"
#include "ui/screen_state.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace holdings {

// Where a shown panel sits and where it waits, hidden below the screen.
inline constexpr eng::Vec3 kPanelShown{0, -320, 0};
inline constexpr eng::Vec3 kPanelHidden{0, -1500, 0};

struct PanelParts {
  eng::GameObject* panel = nullptr;
  eng::GameObject* header = nullptr;  // the title tab above the body
  eng::GameObject* list = nullptr;    // the list container laying the rows out
};

// "Panel_" + name with its tween, body, title tab (language text titleId), close button
// "Bn_Close" + name + "Panel" and list container name + "List".
PanelParts BuildPanel(eng::World& w, const std::string& name, int titleId, float rowSpacing, GameState state);

// The inactive template row "BuildingSlot" / "KingdomSlot" under the list, its state wired
// to the row's own labels, background and button, and to the income effect template fx.
eng::GameObject* BuildBuildingSlot(eng::World& w, eng::GameObject* list, eng::GameObject* fx);
eng::GameObject* BuildKingdomSlot(eng::World& w, eng::GameObject* list, eng::GameObject* fx);

}  // namespace holdings
