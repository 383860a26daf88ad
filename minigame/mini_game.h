#pragma once
// The hero mini game: one hero in the middle, monsters walking in from both sides at a
// rising pace, the player turning the hero toward them. A monster that meets the hero's
// strike is a point; the bout ends when one reaches the hero, and pays points times the
// player level. The walk and the contacts are the scene's movers and contact reporters,
// which call MonsterDeath and HeroDeath by name.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {
class Animator;
class AudioSource;
class Label;
}  // namespace eng

class MiniGame : public eng::Component {
  IM_COMPONENT(MiniGame)
 public:
  // Where the monsters appear, in the local space of the template's parent; the right one
  // walks mirrored.
  static constexpr eng::Vec3 kSpawnLeft{-720, -315, 0}, kSpawnRight{720, -315, 0};
  static constexpr int kFastFrom = 20;  // points from which the monsters come faster
  static constexpr const char* kMonsterTag = "Monster";
  static constexpr const char* kAttackState = "HeroMinigame_Attack";
  enum Sound { kHit = 0, kHeroDeath = 1, kReward = 2 };

  bool _onGame = false;
  // Set with the scene.
  eng::ObjRef _heroBox;
  eng::ObjRef _monsterBox;  // inactive; its copies carry the tag "Monster"
  eng::ObjRef _bnStart, _bnClose;
  eng::ObjRef _rewardGroup;  // the reward amount; its parent is the reward panel
  eng::ObjRef _fxPosition;
  eng::ObjRef _fxHighScore;
  eng::ObjRef _fxHitLabel;
  eng::ObjRef _fxHeroDeth;
  eng::CompRef<eng::Animator> _heroAni;
  eng::CompRef<eng::Label> _labelMonDeathCount;
  eng::CompRef<eng::Label> _labelBestScore;
  std::vector<int> audioClips;  // 0 hit, 1 hero's death, 2 reward
  int32_t _highScore = 0;
  int32_t _monDeathCount = 0;
  eng::CompRef<eng::AudioSource> gameAudio;

  void Awake() override;
  // Switched off in the middle of a bout (the panel closed under it), its routines ended:
  // when it is switched on again the bout is over, unpaid, and the panel waits for a new
  // one instead of standing stuck without its start button.
  void OnEnable() override;

  void GameReset();
  void BestScoreLabelUpdate();
  void MonDeathCountLableUpdate();
  void GameStart();
  void HeroTurn(int value);
  void MonsterDeath();
  eng::Routine HeroDeath();
  eng::Routine MonsterSpawn();
  float MonsterSpawnDelayTime();
  void EffectSoundPlay(int num);
  void ShowReward();
  // The back key: ends a bout as the hero's fall does (its points are paid), does nothing
  // while the bout's ending plays, and closes the waiting panel through its close button.
  void BackPressed();

  const eng::MessageTable* Messages() const override;

 private:
  void SpawnOne();
  void DestroyMonsters();
  bool _ending = false;  // between the hero's death and the reset that follows it
};
