/*
 * Reads the post file's text into mailbox entries and keeps the count behind the indicator.
 * CallPost parses the text, copies the template for each unclaimed post, fills the copy's PostItem
 * and then compares versions. A tap on an entry comes back as ConfirmPost, which lowers the same
 * _dataCount that CallPost raised.
 */
#include "persistence/post_mgr.h"

#include <map>
#include <pugixml.hpp>
#include <vector>

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "persistence/post_file.h"
#include "persistence/post_item.h"
#include "platform/app_identity.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"

eng::CompRef<PostMgr> PostMgr::_postMgr;

namespace {

// The post of an element, or none (logged) when the game cannot read it.
std::optional<post_file::Post> ReadPost(const pugi::xml_node& e) {
  std::string why;
  std::optional<post_file::Post> p = post_file::ReadPost(e, &why);
  if (!p) eng::Log(std::string("Post file: ") + e.name() + " is skipped: " + why);
  return p;
}

using post_file::Personal;

}  // namespace

void PostMgr::Awake() {
  _postMgr = this;
  if (_gameVersion.empty()) _gameVersion = eng::kApplicationVersion;
}

void PostMgr::OnDestroy() {
  // Clears the pointer only while it still names this manager, so one that has since taken its
  // place stays registered.
  if (_postMgr.get() == this) _postMgr = nullptr;
}

bool PostMgr::CheckGameVersion(const std::string& version) const { return version == eng::kApplicationVersion; }

void PostMgr::CallPost(std::string text) {
  pugi::xml_document doc;
  if (pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size()); !parsed) {
    eng::Log(std::string("The post file is not an XML document (") + parsed.description() + "): no posts");
    return;
  }
  // Posts by number, each number's elements in document order.
  std::map<int, std::vector<pugi::xml_node>> byNumber;
  // The map sorts by number, so Post_2 is listed before Post_10 wherever they stand in the file.
  // Other elements, such as Version, give -1 and are passed over.
  for (pugi::xml_node e : doc.child("rows").children())
    if (int n = post_file::PostNumber(e.name()); n >= 0) byNumber[n].push_back(e);
  eng::GameObject* slot = _postSlotObj.get();
  eng::PrefStore& store = eng::Prefs();
  const std::string userId = store.GetString(keys::kUserId);
  int listed = 0;
  for (const auto& [n, elements] : byNumber) {
    for (const pugi::xml_node& e : elements) {
      std::optional<post_file::Post> post = ReadPost(e);
      if (!post || store.HasKey(keys::kPost + std::to_string(post->id))) continue;
      if (!slot) {
        eng::Log("PostMgr: no template entry");
        return;
      }
      eng::GameObject* copy = eng::Instantiate(slot, slot->parent());
      copy->localScale = {1, 1, 1};
      copy->localPosition = {0, 0, 0};
      copy->name = "PostItem_" + std::to_string(n);
      if (PostItem* item = copy->GetComponent<PostItem>()) {
        item->_postId = post->id;
        item->_postKind = post->kind;
        item->_postName = post->name;
        item->_postInfo = post->info;
        item->_postReward = post->reward;
        item->_postUserId = post->userId;
      }
      // PostItem::Start reads the fields above, so they are filled while the copy of the inactive
      // template is still switched off.
      copy->SetActive(true);
      // A personal post for another player is removed and not counted, so it lights no indicator
      // and leaves the empty line showing.
      if (Personal(post->kind) && userId != post->userId) eng::DestroyObject(copy);
      else {
        ++_dataCount;
        ++listed;
      }
    }
  }
  // The last Version element that has the attribute wins. With none, _gameVersion keeps the
  // scene's value, or the installed version that Awake put in for an empty one.
  for (const pugi::xpath_node& v : doc.select_nodes("/rows/Version"))
    if (pugi::xml_attribute a = v.node().attribute("Version")) _gameVersion = a.value();
  eng::Log(std::string("phone_") + eng::kApplicationVersion);
  if (!CheckGameVersion(_gameVersion) && SystemMgr::_systemMgr)
    SystemMgr::_systemMgr->StartRoutine(SystemMgr::_systemMgr->ShowMessage(Text(97)));
  // _dataCount adds up over calls, while listed covers this call alone.
  if (_dataCount > 0 && _postIcon) _postIcon->SetActive(true);
  if (eng::GameObject* empty = _emptyLine.get(); empty && listed > 0) empty->SetActive(false);
}

void PostMgr::ConfirmPost() {
  --_dataCount;
  if (_dataCount <= 0 && _postIcon) _postIcon->SetActive(false);
}
