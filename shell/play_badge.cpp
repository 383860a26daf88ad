/*
 * Keeps a badge in step with the sign-in state: Start subscribes once and draws the current state,
 * each change redraws it, and teardown unsubscribes.
 */
#include "shell/play_badge.h"

#include "persistence/gpgs_mgr.h"
#include "persistence/play_texts.h"
#include "platform/game_object.h"

namespace shell {

PlayBadge::~PlayBadge() { Unsubscribe(); }

void PlayBadge::Start() {
  if (subscription_.token == 0) subscription_.token = GpgsMgr::SignInChange.Add([this] { Show(); });
  Show();
}

void PlayBadge::OnDestroy() { Unsubscribe(); }

// Both OnDestroy and the destructor come here; the zeroed token makes the second call a no-op. The
// callback captures `this`, so it must not outlive the badge.
void PlayBadge::Unsubscribe() {
  if (subscription_.token == 0) return;
  GpgsMgr::SignInChange.Remove(subscription_.token);
  subscription_.token = 0;
}

void PlayBadge::Show() {
  const GpgsMgr* mgr = GpgsMgr::_gpgsMgr.get();
  const bool in = mgr && mgr->IsSignedIn();
  if (eng::Label* l = name.get()) l->text = in ? mgr->PlayerName() : play::T(play::kNotSignedIn);
  if (eng::GameObject* o = signIn.get()) o->SetActive(!in);
  if (eng::GameObject* o = signOut.get()) o->SetActive(in);
}

}  // namespace shell
