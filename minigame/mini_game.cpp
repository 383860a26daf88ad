/*
 * Runs the bouts of the mini game as a small state machine on two flags, _onGame and _ending.
 * GameStart raises _onGame and starts the spawning loop, MonsterDeath counts points while it is
 * up, and HeroDeath swaps it for _ending, pays through ShowReward and ends in GameReset, which
 * shows the start button again. Both flags down means the panel is waiting for a new bout. The
 * stored high score is the link between bouts: ShowReward writes it and GameReset reads it back.
 */
#include "minigame/mini_game.h"

#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "platform/scene_objects.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/label.h"

namespace {

void Show(const eng::ObjRef& o, bool on) {
  if (eng::GameObject* g = o.get()) g->SetActive(on);
}

// The panel is reached through the amount label's parent, so moving the label deeper in the scene
// would switch the wrong object.
eng::GameObject* RewardPanel(const eng::ObjRef& rewardGroup) {
  eng::GameObject* g = rewardGroup.get();
  return g ? g->parent() : nullptr;
}

// A copy of a switched-off template under the template's own parent, at scale 1.
eng::GameObject* CopyUnderParent(const eng::ObjRef& tpl) {
  eng::GameObject* t = tpl.get();
  if (!t) return nullptr;
  eng::GameObject* copy = eng::Instantiate(t, t->parent());
  copy->localScale = {1, 1, 1};
  return copy;
}

}  // namespace

const eng::MessageTable* MiniGame::Messages() const {
  // The strings are the names callers send, so a renamed method must keep its string here or those
  // messages no longer reach it.
  static const eng::MessageTable t{
      eng::Msg("GameReset", &MiniGame::GameReset),
      eng::Msg("BestScoreLabelUpdate", &MiniGame::BestScoreLabelUpdate),
      eng::Msg("MonDeathCountLableUpdate", &MiniGame::MonDeathCountLableUpdate),
      eng::Msg("GameStart", &MiniGame::GameStart),
      eng::Msg("HeroTurn", &MiniGame::HeroTurn),
      eng::Msg("MonsterDeath", &MiniGame::MonsterDeath),
      eng::Msg("HeroDeath", &MiniGame::HeroDeath),
      eng::Msg("MonsterSpawn", &MiniGame::MonsterSpawn),
      eng::Msg("EffectSoundPlay", &MiniGame::EffectSoundPlay),
      eng::Msg("ShowReward", &MiniGame::ShowReward),
      eng::Msg("BackPressed", &MiniGame::BackPressed),
  };
  return &t;
}

void MiniGame::Awake() {
  gameAudio = gameObject()->GetComponent<eng::AudioSource>();
  GameReset();
}

void MiniGame::OnEnable() {
  if (!_onGame && !_ending) return;
  // Cleared here because GameReset lowers _ending but leaves _onGame alone; GameStart would
  // otherwise refuse the next bout.
  _onGame = false;
  DestroyMonsters();
  GameReset();
}

void MiniGame::GameReset() {
  _ending = false;
  // Read from the store each time, which is how a record just written by ShowReward reaches the
  // label.
  _highScore = eng::Prefs().GetInt(keys::kMiniGame0, 0);
  BestScoreLabelUpdate();
  Show(_fxHighScore, false);
  if (eng::GameObject* panel = RewardPanel(_rewardGroup)) panel->SetActive(false);
  Show(_bnClose, true);
  Show(_bnStart, true);
  Show(_heroBox, true);
  _monDeathCount = 0;
  MonDeathCountLableUpdate();
}

void MiniGame::BestScoreLabelUpdate() { eng::SetText(_labelBestScore, "High Score\n" + std::to_string(_highScore)); }

void MiniGame::MonDeathCountLableUpdate() { eng::SetText(_labelMonDeathCount, std::to_string(_monDeathCount)); }

void MiniGame::GameStart() {
  if (_onGame || _ending) return;  // one bout at a time
  Show(_bnClose, false);
  Show(_bnStart, false);
  // Must be set before the routine starts, since the loop in MonsterSpawn tests it on entry.
  _onGame = true;
  StartRoutine(MonsterSpawn());
}

// 1 shows the hero unmirrored and 0 mirrored, which the painters read as facing left; other values
// are ignored.
void MiniGame::HeroTurn(int value) {
  eng::GameObject* hero = _heroBox.get();
  if (!hero || (value != 0 && value != 1)) return;
  hero->localScale = {value == 1 ? 1.0f : -1.0f, 1, 1};
}

void MiniGame::MonsterDeath() {
  if (!_onGame) return;  // a strike that lands after the hero fell counts for nothing
  ++_monDeathCount;
  MonDeathCountLableUpdate();
  if (eng::Animator* a = _heroAni.get()) a->Play(kAttackState);
  if (eng::GameObject* fx = CopyUnderParent(_fxHitLabel)) {
    // The copy is placed while still switched off, so it first shows at the strike position.
    if (eng::GameObject* at = _fxPosition.get()) fx->SetWorldPosition(at->WorldPosition());
    fx->SetActive(true);
  }
  EffectSoundPlay(kHit);
}

eng::Routine MiniGame::HeroDeath() {
  // Two monsters may reach the hero together: the bout ends, and pays, once.
  if (!_onGame) co_return;
  // Both flags change before the first wait, so a second call in that time stops at the check
  // above. _ending then holds off GameStart and BackPressed for about 3.1 seconds (0.1 + 1 + 2).
  _onGame = false;
  _ending = true;
  co_await eng::WaitSeconds{0.1f};
  Show(_heroBox, false);
  if (eng::GameObject* fx = CopyUnderParent(_fxHeroDeth)) {
    fx->localPosition = {0, 0, 0};
    fx->SetActive(true);
  }
  EffectSoundPlay(kHeroDeath);
  DestroyMonsters();
  co_await eng::WaitSeconds{1.0f};
  // Has to come before GameReset, which sets the points to zero and hides the reward panel.
  ShowReward();
  co_await eng::WaitSeconds{2.0f};
  GameReset();
}

eng::Routine MiniGame::MonsterSpawn() {
  while (_onGame) {
    co_await eng::WaitSeconds{MonsterSpawnDelayTime()};
    // The bout may have ended during the wait. The longest wait is about 1 second and a new bout
    // can start only 3.1 seconds after the hero's fall, so an old loop is gone before the next one
    // begins.
    if (!_onGame) break;
    SpawnOne();
  }
}

float MiniGame::MonsterSpawnDelayTime() {
  eng::Random& r = eng::Rng();
  // At 19 points the wait is still 0.8 to 1.0 seconds; from 20 on it is 0.5 to 0.7.
  return _monDeathCount < kFastFrom ? r.Range(0.8f, 1.0f) : r.Range(0.5f, 0.7f);
}

void MiniGame::SpawnOne() {
  eng::GameObject* tpl = _monsterBox.get();
  if (!tpl) {
    eng::Log("MiniGame: no monster template");
    return;
  }
  eng::GameObject* m = eng::Instantiate(tpl, tpl->parent());
  const bool right = eng::Rng().Range(0, 1) == 1;
  m->localScale = {right ? -1.0f : 1.0f, 1, 1};
  m->localPosition = right ? kSpawnRight : kSpawnLeft;
  m->SetActive(true);
}

void MiniGame::DestroyMonsters() {
  const eng::GameObject* tpl = _monsterBox.get();
  for (eng::GameObject* o : eng::FindWithTag(kMonsterTag))
    if (o != tpl) eng::DestroyObject(o);
}

void MiniGame::EffectSoundPlay(int num) {
  eng::AudioSource* a = gameAudio.get();
  if (!a || num < 0 || num >= static_cast<int>(audioClips.size())) return;
  a->clip = audioClips[static_cast<size_t>(num)];
  a->Play();
}

void MiniGame::ShowReward() {
  // A bout without points shows no panel and plays no sound. It also keeps the division below from
  // dividing by zero.
  if (_monDeathCount <= 0) return;
  SystemMgr* sys = SystemMgr::_systemMgr;
  if (!sys) {
    eng::Log("MiniGame: no session controller to pay the reward");
    return;
  }
  // Saturated: points times an absurd stored level must not wrap around into a debt.
  const int64_t level = sys->_myLevel;
  // The division tests for overflow before multiplying: 7 points at level 12 pay 84, while a level
  // above INT64_MAX / 7 pays INT64_MAX.
  const int64_t reward = level > INT64_MAX / _monDeathCount ? INT64_MAX : _monDeathCount * level;
  sys->SubmitEventGold(reward);
  sys->_gameStats.MiniGameScore(_monDeathCount);
  if (eng::GameObject* g = _rewardGroup.get())
    if (auto* label = g->GetComponent<eng::Label>()) {
      label->text = GroupedText(reward);
      label->figure = true;
    }
  if (eng::GameObject* panel = RewardPanel(_rewardGroup)) panel->SetActive(true);
  // An equal score is not a new record. _highScore keeps the old value until GameReset reads the
  // store.
  if (_highScore < _monDeathCount) {
    eng::Prefs().SetInt(keys::kMiniGame0, _monDeathCount);
    Show(_fxHighScore, true);
  }
  EffectSoundPlay(kReward);
}

void MiniGame::BackPressed() {
  if (_onGame) {
    StartRoutine(HeroDeath());
    return;
  }
  if (_ending) return;
  if (eng::GameObject* close = _bnClose.get()) eng::ClickButton(close);
}
