#pragma once
// The two dialogs of the main screen, over everything else: the quit confirmation opened by
// the back key on the bare main screen, and the rating prompt. Each lies on a veil that
// keeps presses from the whole screen while it is open.
namespace eng {
class World;
}
class SystemMgr;

namespace shell {

// "Panel_Quit" with "Bn_GameQuit" (ends the game through the session controller) and
// "Bn_CloseQuitPanel"; its opener "Bn_CallQuitPanel" is a button without a face, pressed
// by the back key.
void BuildQuitPanel(eng::World& w, SystemMgr* sys);
// "Panel_RatePopup" with "Bn_OpenRatingPage" and "Bn_NoThanks", and its manager
// "RatePopupMgr" with the store page of the settings.
void BuildRatePopup(eng::World& w);

}  // namespace shell
