// The game-data document reader. Property: a document it accepts writes only values the game
// can have under the keys it knows, and the store it fills writes a document that reads
// back without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/save_keys.h"
#include "fuzz/fuzz_check.h"
#include "persistence/game_data_document.h"
#include "platform/app_identity.h"
#include "platform/log.h"
#include "platform/pref_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  GameDataDocument doc(text, eng::kApplicationId);
  if (doc.fault() != GameDataDocument::Fault::kNone) {
    FUZZ_CHECK(doc.writes().empty(), "a refused document still has writes");
    return 0;
  }
  for (const eng::PrefWrite& w : doc.writes()) FUZZ_CHECK(keys::GameRules().Check(w).empty(), w.key);
  std::string error;
  auto store = eng::OpenSqliteStore(":memory:", &error);
  FUZZ_CHECK(store != nullptr, error);
  store->WriteBatch(doc.writes());
  const std::string again = GameDataDocument::Write(*store, eng::kApplicationId, "2026-12-24");
  GameDataDocument back(again, eng::kApplicationId);
  FUZZ_CHECK(back.fault() == GameDataDocument::Fault::kNone, back.why());
  FUZZ_CHECK(back.writes().size() == keys::BackupSet().size(), "the written document lost entries");
  eng::ClearLogLines();
  return 0;
}
