/*
 * Settles on one language for the run and serves texts by id in it. Awake takes the language name
 * from the store or the device and reads that language's texts from the XML into _languageDb,
 * where Text looks them up. LanguageData must therefore hold the document before Awake runs. Texts
 * given through AddTexts sit in a separate store that belongs to no loader and is searched first.
 */
#include "localization/language_data_load.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "platform/device_language.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/system_info.h"

namespace {

constexpr const char* kCurrentLanguageKey = "CurrentLanguage";
constexpr const char* kFallbackLanguage = "English";

struct LanguageCode {
  const char* name;
  const char* code;
};
// The language-choice buttons pass the code; the store and the document use the name.
constexpr LanguageCode kLanguages[] = {
    {"English", "en"},  {"Korean", "kr"},     {"Japanese", "jp"},           {"Spanish", "es"},
    {"Italian", "it"},  {"German", "de"},     {"French", "fr"},             {"Portuguese", "pt"},
    {"ChineseTraditional", "ch"}, {"Russian", "ru"}, {"Finnish", "fi"},     {"Czech", "cz"},
};

// A file that cannot be opened gives an empty string rather than an exception. Binary mode hands
// the parser the bytes unchanged.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

eng::CompRef<LanguageDataLoad> LanguageDataLoad::_languageDataLoad;
eng::Notification LanguageDataLoad::LanguageChange;

LanguageDataLoad::LanguageDataLoad() {
  for (const auto& l : kLanguages) _languageKind.emplace_back(l.name);
}

void LanguageDataLoad::Awake() {
  // The start-up scene is entered again after a restore; its new loader gives way.
  if (LanguageDataLoad* first = _languageDataLoad.get(); first && first != this) {
    eng::DestroyObject(gameObject());
    // Leaving here keeps a second loader from registering itself and parsing the document again.
    return;
  }
  eng::DontDestroyOnLoad(gameObject());
  _languageDataLoad = this;

  if (eng::Prefs().HasKey(kCurrentLanguageKey)) {
    _currentLanguage = eng::Prefs().GetString(kCurrentLanguageKey);
  } else {
    _currentLanguage = eng::DeviceLanguage();
    IsLanguageSupport();
  }
  // Also for a stored name: one outside the list reads as English (the key stays as it is).
  IsLanguageSupport();

  // Turns the highest id into the exclusive bound of the reading loop: 149 becomes 150, so TRANS_0
  // to TRANS_149 are read.
  ++_lastTextIdNum;
  LanguageDataRead(LanguageData, _currentLanguage);
}

// The match is exact, letter case included. The name later serves as the XML attribute to read, so
// it has to be settled before LanguageDataRead.
void LanguageDataLoad::IsLanguageSupport() {
  for (const auto& name : _languageKind)
    if (name == _currentLanguage) return;
  _currentLanguage = kFallbackLanguage;
}

void LanguageDataLoad::ChangeLanguage(std::string _cord) {
  eng::Log("ChangeLanguage " + _cord);
  // Takes effect at the next launch: the table in memory stays as it was loaded.
  for (const auto& l : kLanguages)
    if (_cord == l.code) {
      // The name is stored, not the code: "kr" is saved as "Korean". A code outside kLanguages
      // leaves the store untouched.
      eng::Prefs().SetString(kCurrentLanguageKey, l.name);
      return;
    }
}

// An id absent from the document is passed over silently, but a repeated id or a missing attribute
// ends the whole read. If TRANS_10 lacks the language, ids 0 to 9 stay usable and Text returns the
// later ones as bare ids.
void LanguageDataLoad::LanguageDataRead(const std::string& _languageData,
                                        const std::string& _languageId) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(_languageData.c_str());
  if (!parsed) {
    eng::Log("Language table: the document could not be read (" + std::string(parsed.description()) +
             " at offset " + std::to_string(parsed.offset) + "); texts show their ids");
    return;
  }
  const char* language = _languageId.c_str();
  for (int n = 0; n < _lastTextIdNum; ++n) {
    const std::string id = "TRANS_" + std::to_string(n);
    const pugi::xpath_node_set nodes = doc.select_nodes(("/rows/" + id).c_str());
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (i > 0) {
        eng::Log("Language table: " + id + " occurs twice; reading stopped there");
        return;
      }
      const pugi::xml_attribute text = nodes[i].node().attribute(language);
      if (!text) {
        eng::Log("Language table: " + id + " has no " + _languageId + " text; reading stopped there");
        return;
      }
      _languageDb.insert_or_assign(id, text.value());
    }
  }
}

namespace {
// Created on first use, so AddTexts works before a loader exists, even during static
// initialisation.
std::unordered_map<std::string, std::unordered_map<std::string, std::string>>& ExtraTexts() {
  static std::unordered_map<std::string, std::unordered_map<std::string, std::string>> texts;
  return texts;
}
}  // namespace

void LanguageDataLoad::AddTexts(const std::string& id, std::unordered_map<std::string, std::string> byLanguage) {
  // A second call for the same id replaces its whole map, not just the languages it names.
  ExtraTexts()[id] = std::move(byLanguage);
}

std::string LanguageDataLoad::Text(const std::string& id) {
  // An extra text hides a document text with the same id. With Finnish loaded, an extra that has
  // only English and Korean gives the English one.
  if (auto extra = ExtraTexts().find(id); extra != ExtraTexts().end()) {
    LanguageDataLoad* table = _languageDataLoad.get();
    auto it = extra->second.find(table ? table->_currentLanguage : "English");
    if (it == extra->second.end()) it = extra->second.find("English");
    return it == extra->second.end() ? id : it->second;
  }
  LanguageDataLoad* table = _languageDataLoad.get();
  if (!table) {
    eng::Log("Language table is not loaded; showing " + id);
    return id;
  }
  auto it = table->_languageDb.find(id);
  if (it == table->_languageDb.end()) {
    eng::Log("Language table has no text for " + id);
    return id;
  }
  return it->second;
}

std::string LoadShippedLanguageDocument() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates{fs::path(IDLEMINE_ASSET_DIR) / ".." / "localization" / "language_data.xml"};
  if (const std::string base = eng::System().BaseFolder(); !base.empty())
    candidates.push_back(fs::path(base) / ".." / "localization" / "language_data.xml");
  // With an error_code, a path that cannot be examined counts as no match instead of throwing, and
  // the next candidate is tried.
  std::error_code ec;
  for (const auto& path : candidates)
    if (fs::is_regular_file(path, ec)) return ReadWholeFile(path);
  eng::Log("Language document not found: " + candidates.front().string());
  return {};
}
