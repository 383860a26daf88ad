#pragma once
// The mini game's panel "Panel_MiniGame": the arena with the hero and the monster template,
// the points and the best score, the start, close and turn buttons, the effects and the
// reward card. Opened and closed through the panel stack; modal over the whole screen.
#include <vector>

#include "minigame/mini_game_art.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace minigame {

// What the scene hands in: the field's figures and ground, and the clips of the sound list
// for a hit, the hero's death and the reward.
struct MiniGameScenery {
  FigureFn hero = nullptr;
  FigureFn monster = nullptr;
  GroundFn ground = nullptr;
  std::vector<int> clips;
  GroundFn glints = nullptr;  // what changes on the ground by itself, drawn over it
};

// Builds the panel, closed; returns its root.
eng::GameObject* BuildMiniGamePanel(eng::World& w, const MiniGameScenery& scenery);

}  // namespace minigame
