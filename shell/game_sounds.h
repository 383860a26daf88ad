#pragma once
#include <vector>

namespace eng {
class World;
}

namespace shell {
// The game's clips, made once per run and handed to the world's audio output: [0] music,
// [1] button, [2] level-up, [3] clear, [4] gold, [5] skill, [6] fever,
// [7] hit, [8] hero death, [9] reward.
std::vector<int> GameClipIds(eng::World& w);
}  // namespace shell
