#include "shell/game_sounds.h"

#include <array>
#include <mutex>

#include "platform/synth.h"
#include "platform/world.h"
#include "shell/sound_bank.h"

namespace shell {
namespace {
// Made at most once per process, on the first play or by the maker's thread, whichever
// comes first: generating a clip is the slow part, handing it over is not.
struct Made {
  std::once_flag once;
  eng::PcmClip clip;
};
const eng::PcmClip& Pcm(size_t i) {
  static std::array<Made, kGameSoundCount> made;
  std::call_once(made[i].once, [i] { made[i].clip = GameSoundRecipes()[i].make(); });
  return made[i].clip;
}
}  // namespace

std::vector<int> GameClipIds(eng::World& w) {
  // Each world has its own audio output: the clips are handed to it once.
  std::vector<int> ids;
  if (w.audio().ClipCount() == 0) {
    for (size_t i = 0; i < kGameSoundCount; ++i)
      ids.push_back(w.audio().AddClipMadeOnPlay(eng::Synth::FramesFor(GameSoundRecipes()[i].seconds),
                                                [i] { return Pcm(i).samples; }));
  } else {
    for (int i = 1; i <= static_cast<int>(w.audio().ClipCount()); ++i) ids.push_back(i);
  }
  return ids;
}

GameSoundMaker::GameSoundMaker()
    : thread_([] {
        for (size_t i = 0; i < kGameSoundCount; ++i) Pcm(i);
      }) {}

GameSoundMaker::~GameSoundMaker() { thread_.join(); }

}  // namespace shell
