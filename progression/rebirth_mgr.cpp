#include "progression/rebirth_mgr.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "ui/panel_stack.h"

eng::CompRef<RebirthMgr> RebirthMgr::_rebirthMgr;

namespace {
constexpr eng::ColorF kUsableTint{0.4f, 0.7f, 0.35f, 1};

int64_t PlayerLevel() {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  return sys ? sys->_myLevel : 0;
}
}  // namespace

void RebirthMgr::Awake() {
  _rebirthMgr = this;
  SessionEventHub::Of(gameObject()).Add(this, this);
  // The controller reports a level above the last one; here it only has to agree.
  _rebirthLv = keys::ReadRebirthLv(eng::Prefs(), false);
  for (auto& badge : _prestigeIcon)
    if (eng::GameObject* b = badge.get()) b->SetActive(false);
  _canRebirthLv = CanRebirthLv(_rebirthLv);
}

void RebirthMgr::Start() { eng::SetText(_labelCanRebirthLv, PlainText(_canRebirthLv)); }

bool RebirthMgr::CanRebirth() const { return PlayerLevel() >= _canRebirthLv && _rebirthLv < keys::kRebirthMaxLv; }

void RebirthMgr::SessionStarted(const std::string& rebirthInfo) {
  CanRebirthCheck();
  CallRebirthInfo(rebirthInfo);
}

void RebirthMgr::CanRebirthCheck() {
  if (PlayerLevel() < _canRebirthLv) return;
  eng::Image* img = _rebirthBn.get();
  if (_rebirthLv >= keys::kRebirthMaxLv) {
    if (img) img->gameObject()->SetActive(false);
    if (eng::Label* l = _labelCanRebirthLv.get()) l->gameObject()->SetActive(false);
    return;
  }
  if (!img) return;
  if (auto* b = img->gameObject()->GetComponent<eng::Button>()) b->interactable = true;
  img->color = kUsableTint;
}

void RebirthMgr::CallRebirthInfo(std::string info) {
  const size_t cut = info.find('_');
  std::string current = info.substr(0, cut);
  const std::string next = cut == std::string::npos ? std::string() : info.substr(cut + 1);
  if (_rebirthLv <= 1) current = Text(32) + " : 0\n" + Text(38) + " " + Text(34);
  eng::SetText(_labelRebirthInfo, current);
  eng::SetText(_labelNextRebirthInfo, next);
  // A restored level above the last shows every badge there is.
  const int shown = std::clamp(_rebirthLv - 1, 0, static_cast<int>(_prestigeIcon.size()));
  for (int i = 0; i < shown; ++i)
    if (eng::GameObject* b = _prestigeIcon[static_cast<size_t>(i)].get()) b->SetActive(true);
}

// Below the threshold (or with no rebirth left) the button is unusable, so nothing happens
// if it is reached some other way.
void RebirthMgr::ShowRebirthMessage() {
  if (!CanRebirth()) return;
  eng::GameObject* panel = eng::FindObject("Panel_RebirthMessage");
  if (!panel) {
    eng::Log("RebirthMgr: the scene has no Panel_RebirthMessage");
    return;
  }
  ui::PanelStack::Of(panel).Open(panel);  // the stack sets its screen state
}

// The rebirth level is written before the scene changes; the "Rebirth" scene resets the rest.
void RebirthMgr::RebirthGo() {
  if (!CanRebirth()) return;
  eng::Prefs().SetInt(keys::kRebirthLv, _rebirthLv + 1);
  if (SystemMgr* sys = SystemMgr::_systemMgr) sys->_gameStats.Reborn();
  eng::Log("Rebirth: rebirth level " + std::to_string(_rebirthLv + 1));
  eng::LoadScene(kRebirthScene);
}

const eng::MessageTable* RebirthMgr::Messages() const {
  static const eng::MessageTable t{
      eng::Msg("CanRebirthCheck", &RebirthMgr::CanRebirthCheck),
      eng::Msg("CallRebirthInfo", &RebirthMgr::CallRebirthInfo),
      eng::Msg("ShowRebirthMessage", &RebirthMgr::ShowRebirthMessage),
      eng::Msg("RebirthGo", &RebirthMgr::RebirthGo),
  };
  return &t;
}
