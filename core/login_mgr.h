#pragma once
#include <string>

#include "platform/component.h"
#include "platform/pref_store.h"
#include "platform/object_ref.h"

// The start-up scene's first-run decision: a new game is written into the store on the
// first launch (and the intro follows), a returning player goes straight to the main scene.
class LoginMgr : public eng::Component {
  IM_COMPONENT(LoginMgr)
 public:
  eng::ObjRef _preLoadingIntro;
  eng::ObjRef _preLoadingMain;
  void Start() override;
  void FirstDataCreat();
  bool Switchable() const override { return false; }
};

// The keys of a new game, in the order the first run writes them; Install comes last.
void WriteNewGame(eng::PrefStore& p, const std::string& lastPlayTime, const std::string& userId);

// "Player" + a draw from 2000 to 9998 + day of month + month, as the first run names a player.
std::string MakeUserId();
