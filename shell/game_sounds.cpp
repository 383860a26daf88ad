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

const std::vector<int>& GameClipIds(eng::World& w) {
  // Each world has its own audio output; its clip ids are 1..N once the clips are added.
  static std::vector<int> ids;
  if (w.audio().ClipCount() == 0)
    for (const auto& clip : Pcm()) w.audio().AddClip(clip.samples);
  ids.clear();
  for (int i = 1; i <= static_cast<int>(w.audio().ClipCount()); ++i) ids.push_back(i);
  return ids;
}

}  // namespace shell
