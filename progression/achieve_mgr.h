#pragma once
// The achievements: three groups of seven (player levels, buildings bought, kingdoms
// bought), each slot not completed, ready to claim or claimed, with a gold reward that the
// session controller pays with the income multiplier.
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/achieve_checker.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class MessageTable;
}

class AchieveMgr : public eng::Component, public AchieveChecker {
  IM_COMPONENT(AchieveMgr)
 public:
  static constexpr int kGroupCount = 3;
  static constexpr int kSlotCount = 7;
  enum class Look { NotCompleted, Ready, Claimed };

  static eng::CompRef<AchieveMgr> _achieveMgr;

  eng::ObjRef _bnAchieveOrigin;                  // the slot template, set with the scene
  std::vector<eng::ObjRef> _groupAchieveAll;     // "Group_Achieve_A", "_B", "_C"
  std::vector<eng::ObjRef> _bnAchieveAGroup, _bnAchieveBGroup, _bnAchieveCGroup;
  std::vector<eng::ObjRef> _bnSelectAchieveGroup;  // the tab highlights, set with the scene
  std::array<int32_t, kSlotCount> _guideAchieveA = {10, 50, 100, 300, 500, 1000, 1500};
  std::string _getReward, _rewardComplete, _notCompleted, _playerLevel, _complet, _build, _purchase;

  AchieveMgr() = default;
  AchieveMgr(const AchieveMgr&) = default;
  ~AchieveMgr() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  const eng::MessageTable* Messages() const override;

  void InitialAchieveData();
  void AcieveBnSlotCreate();
  void CheckAchieveData(int what, int value) override;
  void GetAhieveReward(int what);
  void ClickShowAchieveGroup(int what);
  // The reward of reward id 100 + n, 200 + n or 300 + n (n = 0 to 6); 0 for any other id.
  static int64_t AchieveRewardGold(int what);

  // A slot of group g (0 A, 1 B, 2 C), or null.
  eng::GameObject* Slot(int group, int n) const;
  // Whether a reward of the group (or of any group, for -1) waits to be claimed.
  bool AnyReady(int group = -1) const;

 private:
  std::vector<eng::ObjRef>& Group(int group);
  const std::vector<eng::ObjRef>& Group(int group) const;
  void SetLook(eng::GameObject* slot, Look look) const;
  // Examines one slot whose goal is met: marks it and draws it from its stored state.
  void MarkReached(int group, int n);
  void DrawFromState(int group, const char* holdingStem);
  void PlayClearSound();

  // The stored state each slot was last drawn from by MarkReached (kUndrawn before): every
  // level-up examines every reached slot again, and most are drawn already.
  static constexpr int kUndrawn = INT_MIN;
  using Drawn = std::array<std::array<int, kSlotCount>, kGroupCount>;
  static constexpr Drawn Undrawn() {
    Drawn d{};
    for (auto& group : d)
      for (int& s : group) s = kUndrawn;
    return d;
  }
  Drawn _drawn = Undrawn();
};
