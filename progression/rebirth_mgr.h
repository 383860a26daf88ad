#pragma once
// The rebirth panel of the main scene: the threshold level, the bonus texts, the badges of
// the rebirths done, and the confirmation that raises the rebirth level and leaves for the
// "Rebirth" scene, which resets the progress.
#include <cstdint>
#include <string>
#include <vector>

#include "core/session_events.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class Image;
class Label;
class MessageTable;
}  // namespace eng

class RebirthMgr : public eng::Component, public SessionEvents {
  IM_COMPONENT(RebirthMgr)
 public:
  static constexpr int kBadgeCount = 20;
  static constexpr const char* kRebirthScene = "Rebirth";

  static eng::CompRef<RebirthMgr> _rebirthMgr;

  int32_t _rebirthLv = 1;
  eng::CompRef<eng::Label> _labelRebirthInfo;
  eng::CompRef<eng::Label> _labelNextRebirthInfo;
  eng::CompRef<eng::Image> _rebirthBn;      // its button starts unusable
  std::vector<eng::ObjRef> _prestigeIcon;  // one badge per rebirth done
  eng::CompRef<eng::Label> _labelCanRebirthLv;
  int32_t _canRebirthLv = 500;

  // The level the next rebirth needs at rebirth level lv.
  static int32_t CanRebirthLv(int32_t lv) { return lv * 300 + 200; }

  void Awake() override;
  void Start() override;
  // The session's events: the button and the cards follow the player level.
  void SessionStarted(const std::string& rebirthInfo) override;
  void PlayerLevelRaised() override { CanRebirthCheck(); }
  const eng::MessageTable* Messages() const override;

  void CanRebirthCheck();
  void CallRebirthInfo(std::string info);
  void ShowRebirthMessage();
  void RebirthGo();

 private:
  // The player has reached the threshold and a rebirth is still to be had.
  bool CanRebirth() const;
};
