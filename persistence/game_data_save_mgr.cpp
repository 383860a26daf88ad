/*
 * Connects the game-data document with the store and the restore panel. SaveData produces the text
 * for a backup; ReadHeader and ReadData each check the text in _loadData afresh, the first to show
 * its date, the second to restore it. Results go out as messages to the component's own object.
 */
#include "persistence/game_data_save_mgr.h"

#include "core/texts.h"
#include "persistence/game_data_document.h"
#include "platform/app_identity.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/wall_clock.h"

namespace {

// The text the restore panel shows for a document that cannot be used, or none when it
// can; the fault goes to the log.
bool Refuse(const GameDataDocument& doc, eng::GameObject* controller) {
  using Fault = GameDataDocument::Fault;
  // True means the panel has already been given its text, and the caller must stop.
  if (doc.fault() == Fault::kNone) return false;
  eng::Log("The downloaded backup is refused: " + doc.why() + "; nothing is restored");
  eng::SendMessage(controller, "ShowLoadLogText", Text(doc.fault() == Fault::kForeign ? 123 : 122));
  return true;
}

}  // namespace

// Must run before saving or reading, which both use this id for the header.
void GameDataSaveMgr::Awake() { _appIdThis = eng::kApplicationId; }

void GameDataSaveMgr::ShowDebugLog(const std::string& text) {
  if (_showDebugLog) eng::Log(text);
}

std::string GameDataSaveMgr::NodeDataText(const std::string& key, const std::string& format) {
  return GameDataDocument::DataLine(eng::Prefs(), key, format);
}

std::string GameDataSaveMgr::SaveData() {
  // The first ten characters are the date, without the time.
  const std::string date = eng::FormatLocalTime(eng::WallNow()).substr(0, 10);
  std::string text = GameDataDocument::Write(eng::Prefs(), _appIdThis, date);
  // Reads the new text back as a restore would; a fault is logged, and the text is returned either
  // way.
  GameDataDocument check(text, _appIdThis);
  if (check.fault() != GameDataDocument::Fault::kNone)
    eng::Log("The backup document does not read back: " + check.why());
  ShowDebugLog(text);
  return text;
}

void GameDataSaveMgr::ReadHeader() {
  GameDataDocument doc(_loadData, _appIdThis);
  // Logged before the refusal, so a foreign document's id shows in the debug log.
  ShowDebugLog(doc.appId() + " / " + doc.saveDate());
  if (Refuse(doc, gameObject())) return;
  eng::SendMessage(gameObject(), "ShowLoadHeaderData", doc.saveDate());
}

void GameDataSaveMgr::ReadData() {
  GameDataDocument doc(_loadData, _appIdThis);
  if (Refuse(doc, gameObject())) return;
  for (const std::string& line : doc.entryLines()) ShowDebugLog(line);
  // Written as one batch, and before the message, so its receiver finds the restored values in
  // place.
  eng::Prefs().WriteBatch(doc.writes());
  eng::SendMessage(gameObject(), "CompleteDataRead");
}
