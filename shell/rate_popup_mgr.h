#pragma once
// The rating prompt: offered once per installation, when a level gain first brings the
// player to level 110. The session controller tells it (SessionEvents::RatingDue); the
// store's RateIt flag is never reset, a rebirth keeps it.
#include <string>

#include "core/session_events.h"
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

class RatePopupMgr : public eng::Component, public SessionEvents {
  IM_COMPONENT(RatePopupMgr)
 public:
  // Set with the scene.
  eng::ObjRef panelRatePopup;
  std::string rateUrl;  // the game's store page (setting store.rate_url)

  void Awake() override;
  void Start() override;
  void RatingDue() override { OpenRatePopup(); }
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
