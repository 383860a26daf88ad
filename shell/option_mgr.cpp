/*
 * Carries out what the options panel's buttons ask for and fills its labels. Start writes the
 * player's id, the build version, the language note and the notation's name, so the label
 * references must be set before it runs. After that the methods are reached by name through the
 * message table. Actions that lack an address, a scene or a panel write a log line and return,
 * leaving the panel as it was.
 */
#include "shell/option_mgr.h"

#include <cstdio>

#include "core/login_mgr.h"
#include "core/number_notation.h"
#include "core/save_keys.h"
#include "core/texts.h"
#include "core/system_mgr.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/url_opener.h"
#include "platform/widgets/pre_loading.h"
#include "platform/world_ref.h"
#include "shell/language_choice.h"
#include "ui/panel_stack.h"

void OptionMgr::Start() {
  // An id is made only when none is stored, so the player keeps the same one from start to start.
  if (!eng::Prefs().HasKey(keys::kUserId)) CreateUserId();
  eng::SetText(txUserId, eng::Prefs().GetString(keys::kUserId));
  ShowBuildVersions();
  ReadLanguageChoice();
  ShowNotation();
  // In the language the texts were loaded in: the player still reads that one.
  const LanguageDataLoad* table = LanguageDataLoad::_languageDataLoad.get();
  eng::SetText(_labelLanguageNote, shell::LanguageNote(table ? table->_currentLanguage : ""));
}

// Replaces a stored id without asking and leaves the label as it is; the check for an existing id
// is in Start.
void OptionMgr::CreateUserId() { eng::Prefs().SetString(keys::kUserId, MakeUserId()); }

void OptionMgr::ShowBuildVersions() {
  eng::GameObject* label = eng::FindObject("Label_BuildVersions");
  auto* text = label ? label->GetComponent<eng::Label>() : nullptr;
  if (!text) {
    eng::Log("OptionMgr: Label_BuildVersions is missing");
    return;
  }
  text->text = std::string("Build Versions : ") + IDLEMINE_VERSION;
}

std::string OptionMgr::MyEscapeURL(const std::string& url) {
  std::string out;
  for (const char ch : url) {
    // Where char is signed, a UTF-8 byte above 0x7F would be negative and print as eight hex
    // digits. Unsigned, the two bytes of "é" give "%C3%A9".
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += ch;
    } else if (c == ' ') {
      // The form encoding writes a space as "+", which a mail program may keep as a plus.
      out += "%20";
    } else {
      // Room for the percent sign, two hex digits and the closing zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string OptionMgr::MailtoLink(const std::string& address) {
  // The address goes in unescaped and must already fit a link; the subject's opening "[To "
  // becomes "%5BTo%20".
  return "mailto:" + address + "?subject=" + MyEscapeURL(kMailSubject) + "&body=" + MyEscapeURL("");
}

void OptionMgr::CreditsMailto() {
  if (_contactAddress.empty()) {
    eng::Log("CreditsMailto: no contact address is set (contact.address)");
    if (SystemMgr* sys = SystemMgr::_systemMgr)
      sys->StartRoutine(sys->ShowMessage(Text(kNoContactText)));
    return;
  }
  eng::OpenUrl(MailtoLink(_contactAddress));
}

void OptionMgr::GoGameDataSceneMove() {
  if (!eng::HasScene(kGameDataScene)) {
    eng::Log(std::string("GoGameDataSceneMove: the scene ") + kGameDataScene + " is not part of this build");
    return;
  }
  eng::GameObject* holder = _preLoadingGameData.get();
  auto* loader = holder ? holder->GetComponent<eng::PreLoading>() : nullptr;
  if (!loader) {
    eng::Log("GoGameDataSceneMove: the scene loader is missing");
    return;
  }
  // The loader waits switched off, and enabling it is all that starts the move to the backup
  // scene.
  loader->SetEnabled(true);
}

void OptionMgr::GoMoreGame() {
  std::string page;
  switch (eng::CurrentPlatform()) {
    case eng::PlatformKind::Android: page = _publisherUrlAndroid; break;
    case eng::PlatformKind::Ios: page = _publisherUrlIos; break;
    case eng::PlatformKind::Desktop: return;  // no store of ours on a desktop
  }
  if (page.empty()) {
    eng::Log("GoMoreGame: the maker's store page is not set");
    return;
  }
  eng::OpenUrl(page);
}

void OptionMgr::ReadLanguageChoice() {
  // The stored choice wins because the loaded language stays in use until the next start, so the
  // two can differ after a pick. With neither at hand, the previous value stays.
  if (eng::Prefs().HasKey(keys::kCurrentLanguage)) _chosenLanguage = eng::Prefs().GetString(keys::kCurrentLanguage);
  else if (LanguageDataLoad* table = LanguageDataLoad::_languageDataLoad.get()) _chosenLanguage = table->_currentLanguage;
}

void OptionMgr::ChangeNotation() {
  FigureNotation::Of(eng::W()).Cycle(eng::Prefs());
  ShowNotation();
}

void OptionMgr::ShowNotation() {
  const auto n = static_cast<int>(FigureNotation::Of(eng::W()).current());
  // The notation's number is the offset into the names: 1 shows text 139. The names in the
  // language table must keep the same order.
  eng::SetText(_labelNotation, Text(kNotationNameId + n));
}

void OptionMgr::OpenStatisticsPanel() {
  eng::GameObject* panel = eng::FindObject("Panel_Statistics");
  if (!panel) {
    eng::Log("OpenStatisticsPanel: Panel_Statistics is missing");
    return;
  }
  ui::PanelStack::Of(panel).Open(panel);
}
