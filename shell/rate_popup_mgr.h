#pragma once
// The rating prompt: offered once per installation, when a level gain first brings the
// player to level 110. The session controller sends "OpenRatePopup" to the object named
// "RatePopupMgr"; the store's RateIt flag is never reset, a rebirth keeps it.
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

class RatePopupMgr : public eng::Component {
  IM_COMPONENT(RatePopupMgr)
 public:
  // Set with the scene.
  eng::ObjRef panelRatePopup;
  std::string rateUrl;  // the game's store page (setting store.rate_url)

  void Start() override;
  void OpenRatePopup();
  void OpenRatingPage();
  void NoThanks();

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("OpenRatePopup", &RatePopupMgr::OpenRatePopup),
                                     eng::Msg("OpenRatingPage", &RatePopupMgr::OpenRatingPage),
                                     eng::Msg("NoThanks", &RatePopupMgr::NoThanks)};
    return &t;
  }
  bool Switchable() const override { return false; }
};
