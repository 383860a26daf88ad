/*
 * Runs three pages of achievement slots (player level, buildings, kingdoms), from reaching a goal
 * to paying its gold. Awake finds the page objects and seeds the saved states; Start then builds
 * the slots from a template and draws them from the store. After that CheckAchieveData raises
 * slots to ready through MarkReached, and a slot's button sends its reward id to GetAhieveReward,
 * which pays, saves the claim and redraws. The saved state per slot is the lasting truth; the slot
 * objects and _drawn only mirror it.
 */
#include "progression/achieve_mgr.h"

#include <algorithm>
#include <limits>

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/widgets/bn_send_message_with_int.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/object_link.h"
#include "platform/widgets/sound_call.h"

eng::CompRef<AchieveMgr> AchieveMgr::_achieveMgr;

namespace {

// These three tables are indexed by group number, so their order must agree with each other and
// with the reward ids, where group 0 owns 100 and up, group 1 owns 200 and up, and group 2 owns
// 300 and up.
constexpr const char* kStateStems[AchieveMgr::kGroupCount] = {keys::kAchieveA, keys::kAchieveB, keys::kAchieveC};
constexpr const char* kSlotStems[AchieveMgr::kGroupCount] = {"AchieveA", "AchieveB", "AchieveC"};
constexpr const char* kGroupNames[AchieveMgr::kGroupCount] = {"Group_Achieve_A", "Group_Achieve_B",
                                                               "Group_Achieve_C"};
// Written to the store as they are, so changing a value would make existing saves read wrongly.
constexpr int kClaimed = 99, kReady = 1, kNotReady = 0;
// First text id of a run with one name per slot: slot 3 of group 1 reads text 11, slot 3 of group
// 2 reads text 18.
constexpr int kBuildingNameId = 8, kKingdomNameId = 15;
// The entries of a slot's object link.
enum Part { kTitle = 0, kStatus = 1, kReward = 2, kReadyMark = 3 };

// The state key of slot n of a group.
std::string StateKey(int group, int n) { return keys::Indexed(kStateStems[group], n); }

// Null when the slot is null or has no object link, so callers can pass on whatever Slot() gave
// them and test only the result.
eng::GameObject* PartOf(const eng::GameObject* slot, Part part) {
  const auto* link = slot ? slot->GetComponent<eng::ObjectLink>() : nullptr;
  return link ? link->at(part) : nullptr;
}

void SetPartText(const eng::GameObject* slot, Part part, const std::string& text) {
  if (eng::GameObject* o = PartOf(slot, part))
    if (auto* l = o->GetComponent<eng::Label>()) l->text = text;
}

// The player's level as the checks take it: levels beyond an int are beyond every goal.
int PlayerLevel() {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  if (!sys) return 0;
  // Clamped before the cast because the level is held wider than an int: 3,000,000,000 becomes
  // 2,147,483,647 instead of wrapping, and a negative level becomes 0.
  return static_cast<int>(std::clamp<int64_t>(sys->_myLevel, 0, std::numeric_limits<int32_t>::max()));
}

bool ValidSlot(int n) { return n >= 0 && n < AchieveMgr::kSlotCount; }

}  // namespace

AchieveMgr::~AchieveMgr() {
  // Cleared only while it still points here, so a newer manager that has already registered itself
  // in Awake stays registered.
  if (AchieveChecker::instance == this) AchieveChecker::instance = nullptr;
}

void AchieveMgr::Awake() {
  _achieveMgr = this;
  AchieveChecker::instance = this;
  _groupAchieveAll.clear();
  for (const char* name : kGroupNames) {
    eng::GameObject* g = eng::FindObject(name);
    if (!g) eng::Log(std::string("AchieveMgr: the scene has no ") + name);
    // A missing page is stored as a null reference too, which keeps each position equal to its
    // group number.
    _groupAchieveAll.emplace_back(g);
  }
  auto& p = eng::Prefs();
  // The first slot's key stands for the whole set: without it all states are written as not ready,
  // with it nothing is touched and earlier progress survives.
  if (!p.HasKey(StateKey(0, 0)))
    for (int g = 0; g < kGroupCount; ++g)
      for (int n = 0; n < kSlotCount; ++n) p.SetInt(StateKey(g, n), kNotReady);
}

void AchieveMgr::Start() { InitialAchieveData(); }

void AchieveMgr::OnDestroy() {
  if (AchieveChecker::instance == this) AchieveChecker::instance = nullptr;
}

// Any number other than 0 or 1 gives the third list, so the range check has to come first, as it
// does in Slot.
std::vector<eng::ObjRef>& AchieveMgr::Group(int group) {
  return group == 0 ? _bnAchieveAGroup : group == 1 ? _bnAchieveBGroup : _bnAchieveCGroup;
}

const std::vector<eng::ObjRef>& AchieveMgr::Group(int group) const {
  return group == 0 ? _bnAchieveAGroup : group == 1 ? _bnAchieveBGroup : _bnAchieveCGroup;
}

eng::GameObject* AchieveMgr::Slot(int group, int n) const {
  if (group < 0 || group >= kGroupCount || !ValidSlot(n)) return nullptr;
  const auto& g = Group(group);
  // The list can be shorter than kSlotCount, for example empty when there was no template to build
  // from; that gives null as well.
  return static_cast<size_t>(n) < g.size() ? g[static_cast<size_t>(n)].get() : nullptr;
}

// A negative group asks about all of them. The answer comes from the ready marks on the slots, not
// from the store, so it holds only once the slots have been built and drawn.
bool AchieveMgr::AnyReady(int group) const {
  for (int g = 0; g < kGroupCount; ++g) {
    if (group >= 0 && g != group) continue;
    for (int n = 0; n < kSlotCount; ++n) {
      const eng::GameObject* mark = PartOf(Slot(g, n), kReadyMark);
      // The mark's own switch is read, because the slots of a closed page are inactive in the
      // hierarchy even when their mark is on.
      if (mark && mark->activeSelf()) return true;
    }
  }
  return false;
}

void AchieveMgr::InitialAchieveData() {
  // The slots are about to be made anew, so what was recorded as drawn on earlier ones must not
  // let MarkReached skip them.
  _drawn = Undrawn();
  // The texts are loaded before the slots are created, since the titles and the status line are
  // put together from them.
  _getReward = Text(31);
  _rewardComplete = Text(30);
  _notCompleted = Text(29);
  _playerLevel = Text(22);
  _complet = Text(23);
  _build = Text(24);
  _purchase = Text(25);
  AcieveBnSlotCreate();
  // The level page starts out wholly not completed; the CheckAchieveData call at the end raises
  // the slots whose goal is reached, so it has to come after this.
  for (int n = kSlotCount - 1; n >= 0; --n) SetLook(Slot(0, n), Look::NotCompleted);
  DrawFromState(1, keys::kBuildingLv);
  DrawFromState(2, keys::kKingdomLv);
  for (int g = 0; g < kGroupCount; ++g)
    for (int n = 0; n < kSlotCount; ++n) {
      eng::GameObject* slot = Slot(g, n);
      if (!slot) continue;
      // The id packs group and slot into one int for the button's message: group 1, slot 4 gives
      // 204, which GetAhieveReward splits back into 204 / 100 - 1 = 1 and 204 % 100 = 4.
      const int id = (g + 1) * 100 + n;
      if (auto* send = slot->GetComponent<eng::BN_SendMessageWithInt>()) send->_value = id;
      SetPartText(slot, kReward, GroupedText(AchieveRewardGold(id)));
      // Marking the label as a figure lets the world's figure shaper draw the amount in the game's
      // notation.
      if (eng::GameObject* reward = PartOf(slot, kReward))
        if (auto* l = reward->GetComponent<eng::Label>()) l->figure = true;
    }
  ClickShowAchieveGroup(0);
  CheckAchieveData(0, PlayerLevel());
}

void AchieveMgr::AcieveBnSlotCreate() {
  eng::GameObject* tpl = _bnAchieveOrigin.get();
  if (!tpl) {
    eng::Log("AchieveMgr: no slot template");
    return;
  }
  for (int g = 0; g < kGroupCount; ++g) {
    auto& slots = Group(g);
    slots.clear();
    // Without a page object the slots go beside the template, under its parent, so they still
    // exist and can be looked up.
    eng::GameObject* container = static_cast<size_t>(g) < _groupAchieveAll.size() ? _groupAchieveAll[g].get() : nullptr;
    for (int n = 0; n < kSlotCount; ++n) {
      eng::GameObject* slot = eng::Instantiate(tpl, container ? container : tpl->parent());
      slot->name = kSlotStems[g] + std::to_string(n);
      slot->localScale = {1, 1, 1};
      slot->localPosition = {0, 0, 0};
      std::string title;
      // Level goals come from _guideAchieveA by slot, while the other two groups take their names
      // from consecutive text ids.
      if (g == 0) title = _playerLevel + " LV." + std::to_string(_guideAchieveA[n]) + " " + _complet;
      else if (g == 1) title = Text(kBuildingNameId + n) + " " + _build;
      else title = Text(kKingdomNameId + n) + " " + _purchase;
      SetPartText(slot, kTitle, title);
      SetPartText(slot, kStatus, _notCompleted);  // the template's look
      slot->SetActive(true);
      slots.emplace_back(slot);
    }
  }
}

// An unbought holding's slot is not completed; a bought one shows its state, and one still
// at 0 (a save from before the achievements) waits for the holding's next level-up.
void AchieveMgr::DrawFromState(int group, const char* holdingStem) {
  auto& p = eng::Prefs();
  for (int n = 0; n < kSlotCount; ++n) {
    eng::GameObject* slot = Slot(group, n);
    // A holding below level 1 counts as unbought, and this test comes before the saved state, so
    // even a slot saved as ready is drawn as not completed.
    if (p.GetInt(keys::Indexed(holdingStem, n)) < 1) {
      SetLook(slot, Look::NotCompleted);
      continue;
    }
    const int state = p.GetInt(StateKey(group, n));
    if (state == kClaimed) SetLook(slot, Look::Claimed);
    else if (state == kReady) SetLook(slot, Look::Ready);
  }
}

// Sets tint, button, status text and ready mark together so they can't disagree. The starting
// values are the not completed look, and the two tests below override them for the others.
void AchieveMgr::SetLook(eng::GameObject* slot, Look look) const {
  if (!slot) return;
  float grey = 0.4f;
  const std::string* status = &_notCompleted;
  if (look == Look::Ready) grey = 1, status = &_getReward;
  if (look == Look::Claimed) grey = 0.7f, status = &_rewardComplete;
  if (auto* img = slot->GetComponent<eng::Image>()) img->color = {grey, grey, grey, 1};
  if (auto* b = slot->GetComponent<eng::Button>()) b->interactable = look == Look::Ready;
  SetPartText(slot, kStatus, *status);
  if (eng::GameObject* mark = PartOf(slot, kReadyMark)) mark->SetActive(look == Look::Ready);
}

// Brings a slot whose goal is reached up to date with its saved state. Only a not ready state is
// changed, to ready, so repeated calls are harmless and a claimed slot never becomes claimable
// again. With no slot object the state is still saved.
void AchieveMgr::MarkReached(int group, int n) {
  eng::GameObject* slot = Slot(group, n);
  const std::string key = StateKey(group, n);
  const int state = eng::Prefs().GetInt(key);
  // Drawn from this state already, on a page that is closed (where switching the mark runs
  // nothing): the slot looks as it would after drawing it again.
  int& drawn = _drawn[group][n];
  if (slot && drawn == state && !slot->activeInHierarchy()) return;
  // Switched on ahead of the look for every state; for a claimed slot SetLook switches it off
  // again.
  if (eng::GameObject* mark = PartOf(slot, kReadyMark)) mark->SetActive(true);
  if (state == kClaimed) {
    SetLook(slot, Look::Claimed);
  } else if (state == kReady) {
    SetLook(slot, Look::Ready);
  } else if (state == kNotReady) {
    eng::Prefs().SetInt(key, kReady);
    SetLook(slot, Look::Ready);
  }
  drawn = state == kNotReady ? kReady : state;
}

// For group 0 the value is a level, and every goal at or below it is marked; for groups 1 and 2 it
// is the index of a single slot. Other groups are ignored.
void AchieveMgr::CheckAchieveData(int what, int value) {
  if (what == 0) {
    for (int n = kSlotCount - 1; n >= 0; --n)
      if (value >= _guideAchieveA[n]) MarkReached(0, n);
  } else if (what == 1 || what == 2) {
    if (ValidSlot(value)) MarkReached(what, value);
    else eng::Log("CheckAchieveData: no slot " + std::to_string(value));
  }
}

int64_t AchieveMgr::AchieveRewardGold(int what) {
  const int n = what % 100;
  // Zero means that no achievement has this id; GetAhieveReward relies on that to turn bad ids
  // away before it uses them as indexes.
  if (what < 100 || what >= 400 || !ValidSlot(n)) return 0;
  switch (what / 100) {
    case 1: {
      // 10^k * k * 500 with k = n + 1, worked in whole numbers: 5,000 up to 35,000,000,000.
      int64_t power = 1;
      // Runs n + 1 times: id 102 has n = 2, so power is 1,000 and the reward 1,000 * 3 * 500 =
      // 1,500,000. The top rewards don't fit in 32 bits, hence int64_t.
      for (int i = 0; i <= n; ++i) power *= 10;
      return power * (n + 1) * 500;
    }
    // Linear in the id: 200 gives 300,000 and each further slot adds 100,000.
    case 2: return static_cast<int64_t>(what) * 100'000 - 19'700'000;
    // Only ids from 300 up get here, as the range was checked above: 300 gives 3,000,000 and each
    // further slot adds 1,000,000.
    default: return static_cast<int64_t>(what) * 1'000'000 - 297'000'000;
  }
}

// The slot's button asks only in the ready look; the reward is paid for whatever state the
// id's slot is in, and the slot is then claimed.
void AchieveMgr::GetAhieveReward(int what) {
  const int64_t reward = AchieveRewardGold(what);
  if (reward == 0) {
    eng::Log("GetAhieveReward: no achievement has the reward id " + std::to_string(what));
    return;
  }
  const int group = what / 100 - 1, n = what % 100;
  if (SystemMgr* sys = SystemMgr::_systemMgr) sys->SubmitEventGold(reward);
  else eng::Log("AchieveMgr: no SystemMgr to pay the reward");
  // Saved before the check below, because MarkReached draws from the store: it finds the claimed
  // state, which differs from the ready one last drawn, and greys the slot.
  eng::Prefs().SetInt(StateKey(group, n), kClaimed);
  CheckAchieveData(group, group == 0 ? PlayerLevel() : n);
  PlayClearSound();
}

void AchieveMgr::ClickShowAchieveGroup(int what) {
  if (what < 0 || what >= kGroupCount) {
    eng::Log("ClickShowAchieveGroup: no group " + std::to_string(what));
    return;
  }
  // The page and its selection object share the index, so one pass opens the chosen pair and
  // closes the others; missing objects are passed over.
  for (int g = 0; g < kGroupCount; ++g) {
    const bool on = g == what;
    if (static_cast<size_t>(g) < _groupAchieveAll.size())
      if (eng::GameObject* o = _groupAchieveAll[g].get()) o->SetActive(on);
    if (static_cast<size_t>(g) < _bnSelectAchieveGroup.size())
      if (eng::GameObject* o = _bnSelectAchieveGroup[g].get()) o->SetActive(on);
  }
}

void AchieveMgr::PlayClearSound() {
  eng::GameObject* tpl = eng::FindObject("Sound_Clear");
  if (!tpl) {
    eng::Log("AchieveMgr: the scene has no Sound_Clear");
    return;
  }
  // Each claim gets its own copy, and enabling the SoundCall on that copy leaves the template in
  // the scene as it was.
  eng::GameObject* copy = eng::Instantiate(tpl, tpl->parent());
  if (auto* call = copy->GetComponent<eng::SoundCall>()) call->SetEnabled(true);
}

const eng::MessageTable* AchieveMgr::Messages() const {
  // Built on the first call and shared by all instances. Messages find a handler by these strings,
  // so their spelling has to match what the senders use.
  static const eng::MessageTable t{
      eng::Msg("GetAhieveReward", &AchieveMgr::GetAhieveReward),
      eng::Msg("ClickShowAchieveGroup", &AchieveMgr::ClickShowAchieveGroup),
  };
  return &t;
}
