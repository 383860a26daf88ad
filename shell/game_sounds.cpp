#include "shell/game_sounds.h"

#include "platform/world.h"

namespace shell {

const std::vector<int>& GameClipIds(eng::World& w) {
  // One set per world: clips live in that world's audio output.
  static eng::World* owner = nullptr;
  static std::vector<int> ids;
  if (owner != &w) {
    owner = &w;
    ids.clear();
    // Filled by the sound bank once it is part of the build.
  }
  return ids;
}

}  // namespace shell
