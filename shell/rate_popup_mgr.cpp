#include "shell/rate_popup_mgr.h"

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/url_opener.h"
#include "ui/panel_stack.h"

void RatePopupMgr::Awake() { SessionEventHub::Of(gameObject()).Add(this, this); }

void RatePopupMgr::Start() {
  eng::PrefStore& p = eng::Prefs();
  if (!p.HasKey(keys::kRateIt)) p.SetInt(keys::kRateIt, 0);
  const int shown = p.GetInt(keys::kRateIt);
  if (SystemMgr* sys = SystemMgr::_systemMgr) {
    if (shown == 0) sys->_rateIt = false;
    else if (shown == 1) sys->_rateIt = true;
  }
}

void RatePopupMgr::OpenRatePopup() {
  ui::PanelStack::Of(gameObject()).Open(panelRatePopup.get());
  if (SystemMgr* sys = SystemMgr::_systemMgr) sys->_rateIt = true;
  eng::Prefs().SetInt(keys::kRateIt, 1);
}

void RatePopupMgr::OpenRatingPage() {
  if (rateUrl.empty()) {
    eng::Log("OpenRatingPage: the store page is not set (store.rate_url)");
    // The popup closes all the same: say why no page opened, as the contact button does.
    if (SystemMgr* sys = SystemMgr::_systemMgr) sys->StartRoutine(sys->ShowMessage("No store page is set."));
    return;
  }
  eng::OpenUrl(rateUrl);
}

// The popup's refuse button closes it through its own handlers; nothing else happens.
void RatePopupMgr::NoThanks() {}
