#include "progression/progression_content.h"

#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "progression/achieve_mgr.h"
#include "progression/achieve_panel.h"
#include "progression/progression_art.h"
#include "progression/rebirth_mgr.h"
#include "progression/rebirth_panel.h"
#include "progression/window_frame.h"

namespace {

// The openers' own short captions (the panels keep their titles).
constexpr int kAchieveCaptionId = 132, kRebirthCaptionId = 131;
// Along the bottom of the field, in a row with the skill button: clear of the holdings'
// icons and their income labels at the edges, and above the holdings panels' title tab.
constexpr eng::Vec3 kRebirthOpener{20, 52, 0}, kAchieveOpener{118, 52, 0};

bool RewardWaiting() {
  const AchieveMgr* m = AchieveMgr::_achieveMgr.get();
  return m && m->AnyReady();
}

bool RebirthOffered() {
  const RebirthMgr* m = RebirthMgr::_rebirthMgr.get();
  const eng::Image* img = m ? m->_rebirthBn.get() : nullptr;
  const auto* b = img ? img->gameObject()->GetComponent<eng::Button>() : nullptr;
  return b && b->interactable && img->gameObject()->activeSelf();
}

}  // namespace

void BuildProgression(eng::World& w) {
  eng::GameObject* achieve = BuildAchievePanel(w);
  eng::GameObject* rebirth = BuildRebirthPanel(w);  // its dialog comes last: it lies over it
  progression::BuildOpener(w, "Bn_OpenAchievePanel", kAchieveOpener, progression::TrophyGlyph, 0x3a78c8,
                           kAchieveCaptionId, achieve, RewardWaiting);
  progression::BuildOpener(w, "Bn_OpenRebirthPanel", kRebirthOpener, progression::RebirthGlyph, 0x7a3ac8,
                           kRebirthCaptionId, rebirth, RebirthOffered);
}
