#include "localization/language_mgr.h"

#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Also here, not only in OnDestroy: a world torn down at once (tests, quitting) skips the
// hook, and the notification outlives every scene.
LanguageMgr::~LanguageMgr() { Unsubscribe(); }

void LanguageMgr::Start() {
  _uiLabel = gameObject()->GetComponent<eng::Label>();
  if (_subscription.token == 0)
    _subscription.token = LanguageDataLoad::LanguageChange.Add([this] { ChangeLanguage(); });
  ChangeLanguage();
}

void LanguageMgr::OnDestroy() { Unsubscribe(); }

void LanguageMgr::Unsubscribe() {
  if (_subscription.token == 0) return;
  LanguageDataLoad::LanguageChange.Remove(_subscription.token);
  _subscription.token = 0;
}

void LanguageMgr::ChangeLanguage() {
  eng::Label* label = _uiLabel.get();
  if (!label) {
    eng::Log("LanguageMgr on " + gameObject()->Path() + " has no label for " + _textId);
    return;
  }
  label->text = LanguageDataLoad::Text(_textId);
}
