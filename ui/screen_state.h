#pragma once
// The screen states of the main scene: which panel the back key closes. Each panel with a
// state of its own names it where it is registered with the panel stack; the back-key
// manager (shell/back_key_mgr.h) keeps the one showing and has a setter
// `GameStateChange<Name>` for each.
//
// A new state is one line: `X(Name) \` added at the end of the list (the values follow
// the order, so the existing ones never move).
#include <cstdint>

#define IM_GAME_STATES(X) \
  X(Main)                 \
  X(Building)             \
  X(Kingdom)              \
  X(Achieve)              \
  X(Rebirth)              \
  X(RebirthGo)            \
  X(Shop)                 \
  X(Option)               \
  X(Quit)                 \
  X(Conquest)             \
  X(Post)                 \
  X(WelcomeBack)          \
  X(Statistics)           \
  /* new states here */

enum class GameState : int32_t {
#define IM_GAME_STATE_VALUE(name) name,
  IM_GAME_STATES(IM_GAME_STATE_VALUE)
#undef IM_GAME_STATE_VALUE
};

#define IM_GAME_STATE_ONE(name) +1
inline constexpr int kGameStateCount = 0 IM_GAME_STATES(IM_GAME_STATE_ONE);
#undef IM_GAME_STATE_ONE
