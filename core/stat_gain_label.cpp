#include "core/stat_gain_label.h"

#include "core/stat_gain.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"

void StatGainLabel::Update() {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  if (!label_) label_ = gameObject()->GetComponent<eng::Label>();
  eng::Label* label = label_.get();
  if (!sys || !label) return;
  const EconomyStats& s = sys->_stats;
  // The levels of kAllStats, in its order, read as fields: this runs for every row each frame.
  const std::array<int64_t, 11> key{s._unitCountLv,     s._unitSpeedLv,     s._unitDigGoldLv, s._unitDigTimeLv,
                                    s._unitCriRateLv,   s._skillCooltimeLv, s._homeLevelLv,   s._feverChargeLv,
                                    s._addLevelCount,   s._allBuffEarnGoldUp, static_cast<int64_t>(_stat)};
  if (shown_ && key == shownFor_) return;
  shown_ = true;
  shownFor_ = key;
  label->text = stat_gain::Text(s, _stat);
  label->figure = true;  // drawn in the player's notation
}
