#pragma once
// The language table: every text the player reads, in the language chosen at start-up.
// One loader lives for the whole run (it sits in the start-up scene and survives every scene
// change); everything else reaches its table through the registered instance or Text().
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/notification.h"
#include "platform/object_ref.h"

class LanguageDataLoad : public eng::Component {
  IM_COMPONENT(LanguageDataLoad)
 public:
  LanguageDataLoad();

  // Set with the scene.
  std::string LanguageData;  // the language document (XML text)
  // The highest id of the shipped document: the game's own texts follow the first 124.
  static constexpr int kShippedHighestId = 149;
  int _lastTextIdNum = kShippedHighestId;  // highest id to read; after creation, the count of ids read

  std::string _currentLanguage;
  std::unordered_map<std::string, std::string> _languageDb;
  std::vector<std::string> _languageKind;

  // The registered loader; reads as null once its object is gone.
  static eng::CompRef<LanguageDataLoad> _languageDataLoad;
  // Labels subscribe here to redraw their text when the language changes.
  static eng::Notification LanguageChange;

  void Awake() override;
  void ChangeLanguage(std::string _cord);
  void IsLanguageSupport();
  void LanguageDataRead(const std::string& _languageData, const std::string& _languageId);

  // The text of id in the loaded language. An id the table lacks is logged and comes back
  // as the id itself, so a gap in the document shows up on screen instead of ending the game.
  static std::string Text(const std::string& id);
  // Texts the language document has no id for, given by the folder that shows them: one per
  // language name ("English", "Korean", ...). Text(id) serves them in the loaded language,
  // or in English where that language has none.
  static void AddTexts(const std::string& id, std::unordered_map<std::string, std::string> byLanguage);

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("ChangeLanguage", &LanguageDataLoad::ChangeLanguage)};
    return &t;
  }
  bool Switchable() const override { return false; }
};

// The language document shipped with the game, or the empty text (logged) when it cannot be
// found next to the build's assets or the executable.
std::string LoadShippedLanguageDocument();
