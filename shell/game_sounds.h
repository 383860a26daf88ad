#pragma once
#include <thread>
#include <vector>

namespace eng {
class World;
}

namespace shell {
// The game's clips, made once per run and handed to the world's audio output: [0] music,
// [1] button, [2] level-up, [3] clear, [4] gold, [5] skill, [6] fever,
// [7] hit, [8] hero death, [9] reward.
std::vector<int> GameClipIds(eng::World& w);

// Makes every clip on a thread of its own, begun before the window opens, so that the first
// frame does not wait for the music's synthesis (a clip asked for before it is made waits
// for it). Joined when destroyed: it must go before the program's statics do.
class GameSoundMaker {
 public:
  GameSoundMaker();
  ~GameSoundMaker();
  GameSoundMaker(const GameSoundMaker&) = delete;
  GameSoundMaker& operator=(const GameSoundMaker&) = delete;

 private:
  std::thread thread_;
};
}  // namespace shell
