#include "core/stat_gain_label.h"

#include "core/stat_gain.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"

void StatGainLabel::Update() {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  auto* label = gameObject()->GetComponent<eng::Label>();
  if (!sys || !label) return;
  const EconomyStats& s = sys->_stats;
  std::array<int64_t, 11> key{};
  for (size_t i = 0; i < std::size(kAllStats); ++i) key[i] = s.Level(kAllStats[i]);
  key[8] = s._addLevelCount;
  key[9] = s._allBuffEarnGoldUp;
  key[10] = static_cast<int64_t>(_stat);
  if (shown_ && key == shownFor_) return;
  shown_ = true;
  shownFor_ = key;
  label->text = stat_gain::Text(s, _stat);
  label->figure = true;  // drawn in the player's notation
}
