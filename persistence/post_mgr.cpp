#include "persistence/post_mgr.h"

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "persistence/post_file.h"
#include "persistence/post_item.h"
#include "platform/app_identity.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/world.h"

eng::CompRef<PostMgr> PostMgr::_postMgr;

namespace {

bool Personal(int kind) { return kind == 11 || kind == 12 || kind == 13; }

}  // namespace

void PostMgr::Awake() {
  _postMgr = this;
  if (_gameVersion.empty()) _gameVersion = eng::kApplicationVersion;
}

void PostMgr::OnDestroy() {
  if (_postMgr.get() == this) _postMgr = nullptr;
}

bool PostMgr::CheckGameVersion(const std::string& version) const { return version == eng::kApplicationVersion; }

void PostMgr::CallPost(std::string text) {
  const PostFile file = ReadPostFile(text);
  if (!file.readable) {
    eng::Log("The post file is not an XML document (" + file.why + "): no posts");
    return;
  }
  eng::GameObject* slot = _postSlotObj.get();
  eng::PrefStore& store = eng::Prefs();
  const std::string userId = store.GetString(keys::kUserId);
  for (const PostEntry& post : file.posts) {
    if (store.HasKey(keys::kPost + std::to_string(post.id))) continue;
    if (!slot) {
      eng::Log("PostMgr: no template entry");
      return;
    }
    eng::GameObject* copy = eng::W().Instantiate(slot, slot->parent());
    copy->localScale = {1, 1, 1};
    copy->localPosition = {0, 0, 0};
    copy->name = "PostItem_" + std::to_string(post.number);
    if (PostItem* item = copy->GetComponent<PostItem>()) {
      item->_postId = post.id;
      item->_postKind = post.kind;
      item->_postName = post.name;
      item->_postInfo = post.info;
      item->_postReward = post.reward;
      item->_postUserId = post.userId;
    }
    copy->SetActive(true);
    if (Personal(post.kind) && userId != post.userId) eng::W().Destroy(copy);
    else ++_dataCount;
  }
  if (file.version) _gameVersion = *file.version;
  eng::Log(std::string("phone_") + eng::kApplicationVersion);
  if (!CheckGameVersion(_gameVersion) && SystemMgr::_systemMgr)
    SystemMgr::_systemMgr->StartRoutine(SystemMgr::_systemMgr->ShowMessage(Text(97)));
  if (_dataCount > 0 && _postIcon) _postIcon->SetActive(true);
}

void PostMgr::ConfirmPost() {
  --_dataCount;
  if (_dataCount <= 0 && _postIcon) _postIcon->SetActive(false);
}
