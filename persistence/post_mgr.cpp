#include "persistence/post_mgr.h"

#include <charconv>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "persistence/post_item.h"
#include "platform/app_identity.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/world.h"

eng::CompRef<PostMgr> PostMgr::_postMgr;

namespace {

// n of a post element's name "Post_" n, with n from 0 to 999 and no leading zeros; -1 else.
int PostNumber(const char* name) {
  const std::string_view s(name);
  if (s.rfind("Post_", 0) != 0) return -1;
  const std::string_view digits = s.substr(5);
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return -1;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
  return n <= PostMgr::kLastPost ? n : -1;
}

bool IntAttribute(const pugi::xml_node& e, const char* name, int* out) {
  const pugi::xml_attribute a = e.attribute(name);
  if (!a) return false;
  const std::string_view v = a.value();
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), *out);
  return !v.empty() && ec == std::errc() && end == v.data() + v.size();
}

struct Post {
  int id = 0, kind = 0, reward = 0;
  std::string name, info, userId;
};

// The post of an element, or none (logged) when an attribute is missing or not a number.
std::optional<Post> ReadPost(const pugi::xml_node& e) {
  Post p;
  const bool numbers = IntAttribute(e, "Id", &p.id) && IntAttribute(e, "Kind", &p.kind) &&
                       IntAttribute(e, "Reward", &p.reward);
  if (!numbers || !e.attribute("Name") || !e.attribute("Info") || !e.attribute("UserId")) {
    eng::Log(std::string("Post file: ") + e.name() +
             " is skipped: it needs Id, Kind and Reward as whole numbers, and Name, Info and UserId");
    return std::nullopt;
  }
  p.name = e.attribute("Name").value();
  p.info = e.attribute("Info").value();
  p.userId = e.attribute("UserId").value();
  return p;
}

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
  pugi::xml_document doc;
  if (pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size()); !parsed) {
    eng::Log(std::string("The post file is not an XML document (") + parsed.description() + "): no posts");
    return;
  }
  // Posts by number, each number's elements in document order.
  std::map<int, std::vector<pugi::xml_node>> byNumber;
  for (pugi::xml_node e : doc.child("rows").children())
    if (int n = PostNumber(e.name()); n >= 0) byNumber[n].push_back(e);
  eng::GameObject* slot = _postSlotObj.get();
  eng::PrefStore& store = eng::Prefs();
  const std::string userId = store.GetString(keys::kUserId);
  int listed = 0;
  for (const auto& [n, elements] : byNumber) {
    for (const pugi::xml_node& e : elements) {
      std::optional<Post> post = ReadPost(e);
      if (!post || store.HasKey(keys::kPost + std::to_string(post->id))) continue;
      if (!slot) {
        eng::Log("PostMgr: no template entry");
        return;
      }
      eng::GameObject* copy = eng::W().Instantiate(slot, slot->parent());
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
      copy->SetActive(true);
      if (Personal(post->kind) && userId != post->userId) eng::W().Destroy(copy);
      else {
        ++_dataCount;
        ++listed;
      }
    }
  }
  for (const pugi::xpath_node& v : doc.select_nodes("/rows/Version"))
    if (pugi::xml_attribute a = v.node().attribute("Version")) _gameVersion = a.value();
  eng::Log(std::string("phone_") + eng::kApplicationVersion);
  if (!CheckGameVersion(_gameVersion) && SystemMgr::_systemMgr)
    SystemMgr::_systemMgr->StartRoutine(SystemMgr::_systemMgr->ShowMessage(Text(97)));
  if (_dataCount > 0 && _postIcon) _postIcon->SetActive(true);
  if (eng::GameObject* empty = _emptyLine.get(); empty && listed > 0) empty->SetActive(false);
}

void PostMgr::ConfirmPost() {
  --_dataCount;
  if (_dataCount <= 0 && _postIcon) _postIcon->SetActive(false);
}
