/*
 * Fills one mailbox entry from the fields that PostMgr::CallPost copied into it, and settles it on
 * the first tap. OnClick pays through SystemMgr, stores the post's key and tells PostMgr, in that
 * order. Pays and GetPostReward decide by the same kinds, so a change to one must be made in the
 * other, or the caption and the payment disagree.
 */
#include "persistence/post_item.h"

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "persistence/post_mgr.h"
#include "platform/game_object.h"
#include "platform/pref_store.h"

namespace {
constexpr int kClaimText = 93, kClaimedText = 30, kOkText = 125, kReadText = 126;
}  // namespace

void PostItem::Start() {
  eng::SetText(_labelClaim, Text(Pays() ? kClaimText : kOkText));
  if (eng::Label* mark = _labelClaimed.get()) mark->gameObject()->SetActive(false);
  _confirmed = false;
  eng::SetText(_labelItemName, "[" + _postName + "]");
  eng::SetText(_labelItemInfo, _postInfo);
  if (_postReward > 0) eng::SetFigureText(_labelReward, GroupedText(_postReward));
  // Tens are dropped from a personal kind: 1 and 11 both light icon 1, and 13 lights icon 3. A
  // kind such as 4 lights none.
  for (int i = 0; i < 4; ++i)
    if (eng::GameObject* icon = _rewardIcon[i].get()) icon->SetActive(_postKind == i || _postKind == i + 10);
}

void PostItem::OnClick() {
  if (_confirmed) return;
  _confirmed = true;
  GetPostReward();
  // CallPost skips a post whose key exists, whatever its value, so this line keeps the entry from
  // being listed again.
  eng::Prefs().SetInt(keys::kPost + std::to_string(_postId), 1);
  if (eng::GameObject* bn = _bnGetReward.get()) bn->SetActive(false);
  if (eng::Label* mark = _labelClaimed.get()) {
    eng::SetText(mark, Text(Pays() ? kClaimedText : kReadText));
    mark->gameObject()->SetActive(true);
  }
  if (PostMgr* mgr = PostMgr::_postMgr.get()) eng::SendMessage(mgr->gameObject(), "ConfirmPost");
}

bool PostItem::ForThisPlayer() const { return eng::Prefs().GetString(keys::kUserId) == _postUserId; }

bool PostItem::Pays() const {
  if (_postReward <= 0) return false;
  // Kinds 0, 3, 10 and 13 pay nothing even with a reward set.
  const bool personal = _postKind == 11 || _postKind == 12;
  return _postKind == 1 || _postKind == 2 || (personal && ForThisPlayer());
}

void PostItem::GetPostReward() {
  SystemMgr* sys = SystemMgr::_systemMgr;
  // A reward of nothing, or less, pays nothing: a negative one would take from the purse.
  if (!sys || _postReward <= 0) return;
  const bool gold = _postKind == 1 || (_postKind == 11 && ForThisPlayer());
  const bool ruby = _postKind == 2 || (_postKind == 12 && ForThisPlayer());
  if (gold) {
    sys->SubmitEventGold(_postReward);
    sys->StartRoutine(sys->ShowMessage("Charged " + GroupedText(_postReward) + " Gold."));
  } else if (ruby) {
    sys->SubmitEventRuby(_postReward);
    sys->StartRoutine(sys->ShowMessage("Charged " + std::to_string(_postReward) + " Rubies."));
  }
}
