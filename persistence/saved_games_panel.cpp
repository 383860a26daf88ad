/*
 * Fills the chooser from the one cloud slot and puts the slot's deletion behind a question.
 * Refresh hides the rows, turns the spinner on and asks GpgsMgr to read the slot; the callback
 * then shows a message or the first row, worded by Describe. AskDelete only prepares the message
 * box, whose OK calls the manager.
 */
#include "persistence/saved_games_panel.h"

#include "core/texts.h"
#include "persistence/cloud_save_text.h"
#include "persistence/gpgs_mgr.h"
#include "persistence/play_texts.h"
#include "platform/game_object.h"
#include "platform/wall_clock.h"
#include "ui/message_box.h"

namespace {
constexpr int kLevelText = 52, kGoldText = 55;
}

// Level "12" with empty gold gives a level line and a gold line ending in 0. Text that fails to
// parse gives one line instead; the time follows either way.
std::string SavedGamesPanel::Describe(const std::string& text, long long writtenAt) {
  const cloudsave::Parsed parsed = cloudsave::Parse(text);
  std::string out;
  if (parsed.ok()) {
    out = Text(kLevelText) + " " + parsed.level + "\n" + Text(kGoldText) + " " +
          (parsed.gold.empty() ? "0" : parsed.gold) + "\n";
  } else {
    out = play::T(play::kBadText) + "\n";
  }
  return out + play::T(play::kSavedAt) + " " + eng::FormatLocalTime(writtenAt);
}

void SavedGamesPanel::Refresh() {
  for (eng::ObjRef& r : rows)
    if (eng::GameObject* o = r.get()) o->SetActive(false);
  if (eng::Label* m = message.get()) m->text.clear();
  GpgsMgr* mgr = GpgsMgr::_gpgsMgr.get();
  if (!mgr) return;
  if (eng::GameObject* s = spinner.get()) s->SetActive(true);
  // The answer can come after the panel is gone, so the callback keeps a reference it can test,
  // not a bare this.
  eng::CompRef<SavedGamesPanel> self(this);
  mgr->ReadSlot([self](bool ok) {
    SavedGamesPanel* p = self.get();
    GpgsMgr* g = GpgsMgr::_gpgsMgr.get();
    if (!p || !g) return;
    if (eng::GameObject* s = p->spinner.get()) s->SetActive(false);
    eng::Label* m = p->message.get();
    if (!ok) {
      if (m) m->text = play::T(play::kUnreachable);
      return;
    }
    const GpgsMgr::Slot& slot = g->cloudSlot();
    if (!slot.exists) {
      if (m) m->text = play::T(play::kNoSaves);
      return;
    }
    eng::GameObject* row = p->rows[0].get();
    if (!row) return;
    row->SetActive(true);
    if (eng::GameObject* info = row->FindChild("Label_SaveInfo"))
      if (eng::Label* l = info->GetComponent<eng::Label>()) l->text = Describe(slot.data, slot.writtenAt);
  });
}

void SavedGamesPanel::AskDelete(int) {
  ui::MessageBox* box = confirm.get();
  if (!box) return;
  box->onOk = [] {
    if (GpgsMgr* g = GpgsMgr::_gpgsMgr.get()) g->DeleteSavedGame();
  };
  // Drops a cancel handler left by an earlier question.
  box->onCancel = nullptr;
  box->Ask(play::T(play::kDeleteSave));
}
