#pragma once
// The mailbox: builds an entry for every post of the post file that the player has not
// claimed, lights the indicator while any is left, and tells the player when the version
// the post file names is not the one installed.
#include <string>

#include "persistence/post_file.h"
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

class PostMgr : public eng::Component {
  IM_COMPONENT(PostMgr)
 public:
  static constexpr int kLastPost = post_file::kLastPost;

  // Set with the scene.
  eng::ObjRef _panelPost;
  eng::ObjRef _postSlotObj;  // the template entry; copies go under its parent
  eng::ObjRef _postIcon;     // the indicator
  eng::ObjRef _emptyLine;    // says that there is no mail; hidden once a post is listed
  std::string _gameVersion;  // the version the post file names; starts as the scene sets it
  int _dataCount = 0;

  static eng::CompRef<PostMgr> _postMgr;

  void Awake() override;
  void OnDestroy() override;
  void CallPost(std::string text);
  bool CheckGameVersion(const std::string& version) const;
  void ConfirmPost();

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("CallPost", &PostMgr::CallPost),
                                     eng::Msg("ConfirmPost", &PostMgr::ConfirmPost)};
    return &t;
  }
  bool Switchable() const override { return false; }
};
