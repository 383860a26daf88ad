#pragma once
// One country of the conquest panel: opened with rubies, conquered level by level with gold,
// and scoring its level every minute, also for the time the player was away.
#include <array>
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/remembered_object.h"
#include "platform/routine.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

class ConquestState : public eng::Component {
  IM_COMPONENT(ConquestState)
 public:
  static constexpr int kHeroFigures = 5;

  int32_t _conquestNum = 0;
  int32_t _conquestLv = 0;  // -1 locked, 0 open, 1 and more conquered
  int64_t _conquestContryCount = 0;
  int64_t _conquestGetCount = 0;
  int64_t _conquestLvUpGold = 0;
  eng::CompRef<eng::Label> _labelConquestName, _labelConquestInfo, _labelLvupGoldLabel;
  eng::CompRef<eng::Label> _labelConquestContryCountA, _labelConquestContryCountB;
  eng::ObjRef _rubyIcon;
  std::array<eng::ObjRef, kHeroFigures> _conquestHero;
  eng::ObjRef _conquestIcon;
  std::string _conquestName;
  bool _isCountGetting = false;
  eng::CompRef<eng::Image> _slotBg;
  int32_t _stateMaxLevel = 99'999'999;
  int64_t _lvUpGold = 1'000'000'000'000'000;
  int64_t _conquestCountMax = 99'999'999'999'999'999;
  int32_t _buySlotRuby = 30;

  void StateReset();
  void OnClick();
  void SubmitDelayTimeCount(float _delayTime);
  eng::Routine GetCount();
  int64_t LevelupGold(int level) const;
  void ClickEnabled();
  void SoundPlayLevelup();

  // Reads L and C from the store when the manager creates the row; out-of-range values are
  // reported and replaced in memory.
  void Install(int n);

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{
        eng::Msg("StateReset", &ConquestState::StateReset),
        eng::Msg("OnClick", &ConquestState::OnClick),
        eng::Msg("SubmitDelayTimeCount", &ConquestState::SubmitDelayTimeCount),
        eng::Msg("GetCount", &ConquestState::GetCount),
        eng::Msg("ClickEnabled", &ConquestState::ClickEnabled),
        eng::Msg("SoundPlayLevelup", &ConquestState::SoundPlayLevelup),
    };
    return &t;
  }

 private:
  std::string LevelKey() const;
  // Made once per conquest number: the count is saved on every tick.
  const std::string& CountKey() const;
  int32_t FirstLevel() const;
  int32_t StoredLevel() const;
  void SetRowColor(float grey);
  void SaveAndShowCount();
  mutable std::string _countKey;
  mutable int32_t _countKeyNum = -1;
  eng::RememberedObject _levelupSound{"Sound_Levelup"};  // found once, not at every purchase
};
