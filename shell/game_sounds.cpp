#include "shell/game_sounds.h"

#include "platform/synth.h"
#include "platform/world.h"
#include "shell/sound_bank.h"

namespace shell {
namespace {
// Made once per process: generating the clips is the slow part, handing them over is not.
const std::vector<eng::PcmClip>& Pcm() {
  static const std::vector<eng::PcmClip> clips = MakeGameSounds();
  return clips;
}
}  // namespace

std::vector<int> GameClipIds(eng::World& w) {
  // Each world has its own audio output: the clips are handed to it once.
  std::vector<int> ids;
  if (w.audio().ClipCount() == 0) {
    for (const auto& clip : Pcm()) ids.push_back(w.audio().AddClip(clip.samples));
  } else {
    for (int i = 1; i <= static_cast<int>(w.audio().ClipCount()); ++i) ids.push_back(i);
  }
  return ids;
}

}  // namespace shell
