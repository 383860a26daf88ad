#pragma once
namespace eng {
class World;
}
namespace shell {
// The main scene "Main": the mine field, the heads-up display and every panel.
void BuildMainScene(eng::World& w);
}  // namespace shell
