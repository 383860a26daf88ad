#pragma once
namespace eng {
class World;
}

namespace shell {

// "Panel_Option" with its manager "OptionMgr", sliding up over the main screen, and its tab
// "Bn_OpenOptionPanel" in the sixth slot of the tab bar. Built after the tab bar.
void BuildOptionPanel(eng::World& w);

}  // namespace shell
