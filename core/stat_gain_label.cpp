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
  // The levels read as fields, into a small key compared in place: this runs for every row
  // each frame.
  const Inputs key{{s._unitCountLv, s._unitSpeedLv, s._unitDigGoldLv, s._unitDigTimeLv, s._unitCriRateLv,
                    s._skillCooltimeLv, s._homeLevelLv, s._feverChargeLv},
                   s._addLevelCount,
                   _stat,
                   s._allBuffEarnGoldUp};
  if (shown_ && key == shownFor_) return;
  shown_ = true;
  shownFor_ = key;
  label->text = stat_gain::Text(s, _stat);
  label->figure = true;  // drawn in the player's notation
}
