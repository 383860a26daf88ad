#pragma once
namespace eng {
class World;
}

namespace shell {

// "BackKeyMgr" with the close buttons of the panels the scene holds, and the opening and
// closing buttons of those panels made to set its state. Built last, once every panel
// exists; a panel that is not part of the scene leaves its button null.
void BuildBackKeyMgr(eng::World& w);

}  // namespace shell
