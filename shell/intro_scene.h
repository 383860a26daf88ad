#pragma once
namespace eng {
class World;
}
namespace shell {
// The intro scene of the first run: the hero's dialogue over the mine field, then "Main".
void BuildIntroScene(eng::World& w);
}  // namespace shell
