/*
 * Builds the web backup's widgets in code and hands the controller references to the inputs,
 * status lines and panels. Taps go the other way as messages named after the button, so renaming a
 * button changes the message it sends. The client and the document manager sit on the controller's
 * object, because the client sends its outcomes to its own object. Build order matters for
 * drawing: menu buttons first, then the two sheets, then the dialogs.
 */
#include "persistence/web_backup_panels.h"

#include "core/texts.h"
#include "persistence/game_data_save_mgr.h"
#include "persistence/game_data_web_mgr.h"
#include "persistence/web_www_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/label.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/message_box.h"
#include "ui/price_button.h"
#include "ui/spinner.h"
#include "ui/text_field.h"
#include "ui/veil.h"

namespace {

// Language ids of the captions.
constexpr int kSaveIdText = 100, kPasswordText = 101, kRepeatText = 102, kBackUpText = 103, kRestoreText = 104,
              kLoadingText = 108, kOkText = 125, kCancelText = 83;
constexpr float kFieldW = 480, kFieldH = 64;
// Passed to all five input fields, ids and passwords alike.
constexpr size_t kMaxInput = 20;

void PaintSheet(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  // The shadow goes down first and reaches past the wood: a 600 by 780 sheet gets one of 616 by
  // 794.
  c.FillRoundRect(x - 8, y - 6, w + 16, h + 14, 30, hud::C(0x000000, 0.45f));
  hud::WoodPanel(c, x, y, w, h, 24);
}

// The name must begin with a three-character prefix: Bn_StartUserDataSave sends StartUserDataSave
// and names its caption Label_StartUserDataSave. With fewer than three characters substr would
// throw.
eng::GameObject* TapButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                           eng::Vec2 size, uint32_t face, int textId, eng::GameObject* mgr) {
  ui::PriceButtonParts parts = ui::BuildCaptionButton(w, name, parent, pos, size, "", face);
  parts.caption->gameObject()->SetActive(false);  // the language text goes on a caption of its own
  hud::Caption(w, "Label_" + name.substr(3), parts.button, {0, 0, 0}, {size.x - 30, size.y - 20}, 34, hud::kCream,
               textId);
  hud::SendOnTap(parts.button, mgr, name.substr(3));
  return parts.button;
}

// The corner radius of 36 is half the 72-unit side, which makes the button round. As in TapButton,
// the message is the name without its first three characters.
eng::GameObject* CloseButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                             eng::GameObject* mgr) {
  eng::GameObject* close = hud::Node(w, name, parent, pos, {72, 72});
  hud::Paint(close, [](eng::Canvas& c, float x, float y, float wd, float ht, const eng::Image& img) {
    hud::BevelButton(c, x, y, wd, ht, 36, hud::C(0xc0392b), hud::Pressed(img));
    hud::CloseCross(c, x + wd / 2, y + ht / 2, wd * 0.28f);
  });
  hud::AddButton(close);
  hud::SendOnTap(close, mgr, name.substr(3));
  return close;
}

// name + 6 steps over "Input_" without a check, so each name must start with it: Input_SaveId
// gives Label_SaveId. The caption, 40 high and 58 up, clears the 64-high field by 6.
eng::TextInput* Field(eng::World& w, const char* name, eng::GameObject* sheet, float y, int captionId, bool password) {
  hud::Caption(w, std::string("Label_") + (name + 6), sheet, {0, y + 58, 0}, {kFieldW, 40}, 28, hud::kGoldText,
               captionId);
  return ui::BuildTextField(w, name, sheet, {0, y, 0}, {kFieldW, kFieldH}, "", password, kMaxInput);
}

eng::CompRef<eng::Label> StatusLine(eng::World& w, const char* name, eng::GameObject* sheet, float y) {
  eng::GameObject* line = hud::TextNode(w, name, sheet, {0, y, 0}, {540, 70}, 26, hud::kCream);
  eng::Label* label = line->GetComponent<eng::Label>();
  // Messages longer than the 540-wide line fold instead of running off the sheet.
  label->wrap = true;
  return label;
}

// A sheet over the web backup panel's body; it keeps presses from the buttons beneath.
eng::GameObject* Sheet(eng::World& w, const char* name, eng::GameObject* webPanel, int titleId) {
  eng::GameObject* sheet = hud::Node(w, name, webPanel, {0, -20, 0}, {600, 780});
  hud::Paint(sheet, PaintSheet);
  sheet->AddComponent<eng::Blocker>();
  hud::Caption(w, std::string(name) + "_Title", sheet, {0, 320, 0}, {420, 64}, 40, hud::kGoldText, titleId);
  // The two sheets cover the same spot, so both start hidden; the reference given to the
  // controller is the handle for showing one.
  sheet->SetActive(false);
  return sheet;
}

// The repeated password has a field and a reference of its own, so the controller can compare the
// two entries.
void BuildSavePanel(eng::World& w, eng::GameObject* webPanel, eng::GameObject* mgrObj, GameDataWebMgr* mgr) {
  eng::GameObject* sheet = Sheet(w, "Panel_DataSave", webPanel, kBackUpText);
  CloseButton(w, "Bn_HidePanelDataSave", sheet, {250, 330, 0}, mgrObj);
  mgr->_inputSaveId = Field(w, "Input_SaveId", sheet, 190, kSaveIdText, false);
  mgr->_inputSavePw = Field(w, "Input_SavePw", sheet, 60, kPasswordText, true);
  mgr->_inputSavePwAgain = Field(w, "Input_SavePwAgain", sheet, -70, kRepeatText, true);
  TapButton(w, "Bn_StartUserDataSave", sheet, {0, -190, 0}, {360, 96}, 0x3a7bd5, kBackUpText, mgrObj);
  mgr->_logSaveText = StatusLine(w, "Label_LogSaveText", sheet, -300);
  mgr->_panelDataSave = sheet;
}

// There is no repeated password here, so the button and the status line sit higher than on the
// save sheet: -100 against -190, and -220 against -300.
void BuildLoadPanel(eng::World& w, eng::GameObject* webPanel, eng::GameObject* mgrObj, GameDataWebMgr* mgr) {
  eng::GameObject* sheet = Sheet(w, "Panel_DataLoad", webPanel, kRestoreText);
  CloseButton(w, "Bn_HidePanelDataLoad", sheet, {250, 330, 0}, mgrObj);
  mgr->_inputLoadId = Field(w, "Input_LoadId", sheet, 190, kSaveIdText, false);
  mgr->_inputLoadPw = Field(w, "Input_LoadPw", sheet, 60, kPasswordText, true);
  TapButton(w, "Bn_StartUserDataLoad", sheet, {0, -100, 0}, {360, 96}, 0x4cae3a, kRestoreText, mgrObj);
  mgr->_logLoadText = StatusLine(w, "Label_LogLoadText", sheet, -220);
  mgr->_panelDataLoad = sheet;
}

// The controller is given the veil, not the card: switching the veil shows or hides the whole
// dialog.
void BuildConfirmation(eng::World& w, eng::GameObject* mgrObj, GameDataWebMgr* mgr) {
  eng::GameObject* veil = ui::BuildVeil(w, "Panel_ReadHeaderInfo");
  eng::GameObject* card = hud::Node(w, "Card", veil, {0, 40, 0}, {560, 380});
  hud::Paint(card, PaintSheet);
  eng::GameObject* text = hud::TextNode(w, "Label_ReadHeaderInfo", card, {0, 60, 0}, {500, 180}, 30, hud::kCream);
  text->GetComponent<eng::Label>()->wrap = true;
  mgr->_loadHeaderText = text->GetComponent<eng::Label>();
  ui::BuildCaptionButton(w, "Bn_OkReadData", card, {-130, -110, 0}, {220, 90}, Text(kOkText), 0x4cae3a);
  ui::BuildCaptionButton(w, "Bn_CancelReadData", card, {130, -110, 0}, {220, 90}, Text(kCancelText), 0xc8402e);
  // The buttons are found again by name, so these strings must match the ones just built.
  hud::SendOnTap(eng::FindObject(w, "Bn_OkReadData"), mgrObj, "OkReadData");
  hud::SendOnTap(eng::FindObject(w, "Bn_CancelReadData"), mgrObj, "CancelReadData");
  veil->SetActive(false);
  mgr->_panelReadHeaderInfo = veil;
}

}  // namespace

void BuildWebBackupScreens(eng::World& w, eng::GameObject* webPanel) {
  eng::GameObject* mgrObj = eng::CreateObject(w, "GameDataWebMgr");
  auto* mgr = mgrObj->AddComponent<GameDataWebMgr>();
  mgrObj->AddComponent<WebWwwMgr>();
  mgrObj->AddComponent<GameDataSaveMgr>();

  // A panel named X may keep its content in X_Body; without such an object the buttons go on the
  // panel itself.
  eng::GameObject* body = eng::FindObject(w, webPanel->name + "_Body");
  eng::GameObject* menu = body ? body : webPanel;
  TapButton(w, "Bn_ShowPanelDataSave", menu, {0, 170, 0}, {440, 120}, 0x3a7bd5, kBackUpText, mgrObj);
  TapButton(w, "Bn_ShowPanelDataLoad", menu, {0, 10, 0}, {440, 120}, 0x4cae3a, kRestoreText, mgrObj);
  eng::GameObject* note = hud::TextNode(w, "Label_BackupNotConfigured", menu, {0, -200, 0}, {520, 120}, 28,
                                        0xff9a7a);
  note->GetComponent<eng::Label>()->wrap = true;
  mgr->_notConfigured = note->GetComponent<eng::Label>();

  BuildSavePanel(w, webPanel, mgrObj, mgr);
  BuildLoadPanel(w, webPanel, mgrObj, mgr);
  // Dialogs after the panels, so they draw over them.
  BuildConfirmation(w, mgrObj, mgr);
  ui::MessageBox* box = ui::BuildMessageBox(w, "Panel_Message");
  // The controller gets the box's object to switch and its label to write to.
  mgr->_panelMessage = box->gameObject();
  mgr->_messageBoxText = box->text;
  mgr->_panelLoading = ui::BuildLoadingPanel(w, "Panel_Loading", nullptr, Text(kLoadingText));
}
