#pragma once
// Creates the five country rows, writes the first conquest data of a new game, forwards the
// away time to the rows and shows the conquest help.
#include <cstdint>
#include <vector>

#include "holdings/conquest_state.h"
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

class ConquestMgr : public eng::Component {
  IM_COMPONENT(ConquestMgr)
 public:
  static constexpr int kCountryCount = 5;
  // Each country's level on a new game: the first two open, the others locked.
  static constexpr int32_t kFirstLevels[kCountryCount] = {0, 0, -1, -1, -1};
  static eng::CompRef<ConquestMgr> _conquestMgr;

  std::vector<eng::CompRef<ConquestState>> _conquestAll;
  std::vector<eng::ObjRef> _conquestIcon;                     // set with the scene
  std::vector<eng::CompRef<eng::Label>> _conquestIconLabel;  // set with the scene
  eng::ObjRef _helpGroup;                                     // set with the scene
  eng::ObjRef _conquestSlotOrizin;                            // set with the scene
  // The score the last away time added to the countries, once it is added (a second after
  // the payout; 0 until then).
  int64_t _lastDelayGain = 0;

  void Awake() override;
  void Start() override;
  void FirstDataCreat();
  eng::Routine CallAllConquesState();
  eng::Routine SubmitDelayTimeCount(float _delayTime);
  eng::Routine ShowHelp();
  eng::GameObject* Icon(int n) const;
  // The score of every country together.
  int64_t ScoreSum() const;

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{
        eng::Msg("FirstDataCreat", &ConquestMgr::FirstDataCreat),
        eng::Msg("CallAllConquesState", &ConquestMgr::CallAllConquesState),
        eng::Msg("SubmitDelayTimeCount", &ConquestMgr::SubmitDelayTimeCount),
        eng::Msg("ShowHelp", &ConquestMgr::ShowHelp),
    };
    return &t;
  }
};
