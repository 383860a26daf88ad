#pragma once
// One entry of the mailbox: a post's title, text, reward and icon, and the button that
// claims it once.
#include <array>
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

class PostItem : public eng::Component {
  IM_COMPONENT(PostItem)
 public:
  // Set with the template entry.
  eng::ObjRef _bnGetReward;
  eng::CompRef<eng::Label> _labelItemName, _labelItemInfo, _labelReward;
  std::array<eng::ObjRef, 4> _rewardIcon;
  eng::CompRef<eng::Label> _labelClaim;    // the claim button's caption
  eng::CompRef<eng::Label> _labelClaimed;  // hidden: the mark that takes the button's place
  // Filled by the mailbox manager from the post.
  int _postId = 0, _postKind = 0, _postReward = 0;
  std::string _postName, _postInfo, _postUserId;
  bool _confirmed = false;

  void Start() override;
  void OnClick();
  void GetPostReward();
  // Whether claiming pays anything: a post that pays nothing is a notice, acknowledged
  // rather than claimed.
  bool Pays() const;

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("OnClick", &PostItem::OnClick)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  bool ForThisPlayer() const;
};
