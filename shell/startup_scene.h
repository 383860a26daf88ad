#pragma once
namespace eng {
class World;
}
namespace shell {
// The first scene: the components that live for the whole run, and the first-run decision.
void BuildStartupScene(eng::World& w);
}  // namespace shell
