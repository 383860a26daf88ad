#pragma once
// The game's sounds, synthesized by our code: no sound files ship with the game.
#include <array>
#include <vector>

#include "platform/synth.h"

enum GameSound {
  kSoundMusic = 0,     // background music, a seamless loop
  kSoundClick = 1,     // button
  kSoundLevelUp = 2,   // a rising sparkle
  kSoundClear = 3,     // achievement fanfare
  kSoundCoin = 4,      // gold clink
  kSoundSkill = 5,     // whoosh
  kSoundFever = 6,     // fever fanfare
  kSoundHit = 7,       // a strike landing (mini game)
  kSoundHeroDeath = 8, // the hero falling (mini game)
  kSoundReward = 9,    // coins paid out (mini game)
  kGameSoundCount = 10
};

// The music's length in seconds (twelve bars at 150 beats a minute).
constexpr float kMusicSeconds = 19.2f;

// How long a clip is and how to make it: its length is known without making it
// (eng::Synth::FramesFor), so that a silent output never pays for the synthesis.
struct GameSoundRecipe {
  float seconds;
  eng::PcmClip (*make)();
};
// In GameSound order.
const std::array<GameSoundRecipe, kGameSoundCount>& GameSoundRecipes();

// In GameSound order. Deterministic: the same clips every call.
std::vector<eng::PcmClip> MakeGameSounds();
