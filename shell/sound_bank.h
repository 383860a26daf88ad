#pragma once
// The game's sounds, synthesized at start: no sound files ship with the game.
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
  kGameSoundCount = 7
};

// In GameSound order. Deterministic: the same clips every call.
std::vector<eng::PcmClip> MakeGameSounds();

// The music's length in seconds (twelve bars at 150 beats a minute).
constexpr float kMusicSeconds = 19.2f;
