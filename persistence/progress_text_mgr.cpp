/*
 * Carries the player's progress out to the clipboard and back in as text. An import takes two
 * steps: ImportProgress checks the text, keeps it in pending_ and shows what it holds, and only
 * ImportProgressOk writes it to the store, while ImportProgressCancel drops it. BuildProgressText
 * makes the panel and ties its buttons to these methods by message name.
 */
#include "persistence/progress_text_mgr.h"

#include "core/texts.h"
#include "persistence/cloud_save_text.h"
#include "persistence/play_dialog.h"
#include "persistence/play_texts.h"
#include "platform/clipboard.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/message_box.h"
#include "ui/panel_stack.h"

namespace {
constexpr int kLevelText = 52, kGoldText = 55, kCancelText = 83;

// A pasted text keeps no line end or spaces around it that an editor may have added.
std::string Trimmed(std::string text) {
  // "\r\n abc \n" becomes "abc", and a text of nothing but blanks becomes empty, which
  // ImportProgress reports as an empty clipboard.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

void ProgressTextMgr::Tell(const std::string& text) {
  if (ui::MessageBox* box = _messageBox.get()) box->Show(text);
}

void ProgressTextMgr::ExportProgress() {
  // Only the 61 values of the backup: no session, no setting.
  if (eng::TheClipboard().SetText(cloudsave::Build(eng::Prefs()))) {
    eng::Log("Progress copied to the clipboard as text");
    Tell(play::T(play::kCopied));
  } else {
    Tell(play::T(play::kSaveFailed));
  }
}

void ProgressTextMgr::ImportProgress() {
  std::optional<std::string> text = eng::TheClipboard().GetText();
  if (!text || Trimmed(*text).empty()) return Tell(play::T(play::kClipboardEmpty));
  const cloudsave::Parsed parsed = cloudsave::Parse(Trimmed(*text));
  if (!parsed.ok()) {
    eng::Log("The pasted progress is refused: " + parsed.why + "; nothing is written");
    return Tell(play::T(play::kBadText));
  }
  // Reached only after a good parse, so a refused text leaves pending_ and the store as they were.
  pending_ = Trimmed(*text);
  if (eng::Label* info = _importInfo.get()) {
    // A text without gold shows "0", so level 12 alone reads as the level word with 12 and, on the
    // next line, the gold word with 0.
    info->text = Text(kLevelText) + " " + parsed.level + "\n" + Text(kGoldText) + " " +
                 (parsed.gold.empty() ? "0" : parsed.gold);
  }
  if (eng::GameObject* panel = _panelImportProgress.get()) ui::PanelStack::Of(panel).Open(panel);
}

void ProgressTextMgr::ImportProgressOk() {
  // Only the text was kept, so its writes are worked out again here. The panel closes whatever the
  // result, and a failed parse leaves the store alone.
  const cloudsave::Parsed parsed = cloudsave::Parse(pending_);
  if (eng::GameObject* panel = _panelImportProgress.get()) ui::PanelStack::Of(panel).Close(panel);
  if (!parsed.ok()) return;
  pending_.clear();
  // The write has to come before the scene is loaded, or the new scene would start from the old
  // values.
  eng::Prefs().WriteBatch(parsed.writes);
  eng::Log("Pasted progress applied: level " + parsed.level);
  // The game's managers read the store when their scene is built.
  eng::LoadScene("Main");
}

void ProgressTextMgr::ImportProgressCancel() {
  pending_.clear();
  if (eng::GameObject* panel = _panelImportProgress.get()) ui::PanelStack::Of(panel).Close(panel);
}

ProgressTextMgr* BuildProgressText(eng::World& w) {
  eng::GameObject* obj = eng::CreateObject(w, "ProgressTextMgr");
  auto* mgr = obj->AddComponent<ProgressTextMgr>();
  play::Dialog d = play::BuildDialog(w, "Panel_ImportProgress", {600, 480}, "");
  eng::GameObject* question = play::PlayCaption(w, "Label_ImportQuestion", d.card, {0, 150, 0}, {520, 90}, 30,
                                                hud::kGoldText, play::kApplyImport);
  question->GetComponent<eng::Label>()->wrap = true;
  auto* info = hud::TextNode(w, "Label_ImportInfo", d.card, {0, 30, 0}, {520, 110}, 30, hud::kCream)
                   ->GetComponent<eng::Label>();
  info->wrap = true;
  mgr->_importInfo = info;
  // The buttons are 240 wide and centred 140 to each side, so they span -260 to -20 and 20 to 260,
  // with a gap of 40 between them.
  eng::GameObject* cancel = play::DialogButton(w, "Bn_ImportProgressCancel", d.card, {-140, -150, 0}, {240, 80},
                                               play::kBrown, kCancelText);
  eng::GameObject* ok =
      play::DialogButton(w, "Bn_ImportProgressOk", d.card, {140, -150, 0}, {240, 80}, play::kGreen, 0, play::kApply);
  // The names must match the entries in Messages(), because the tap finds its method by that text.
  hud::SendOnTap(cancel, obj, "ImportProgressCancel");
  hud::SendOnTap(ok, obj, "ImportProgressOk");
  mgr->_panelImportProgress = d.panel;
  ui::PanelStack::Of(w).Register(d.panel, cancel, ui::Cover::Screen);
  mgr->_messageBox = ui::BuildMessageBox(w, "Panel_ProgressMessage");
  return mgr;
}
