// The cloud-save text reader (also the pasted "progress as text"). Property: a text it
// accepts gives the 61 backup values, each one the game can have, and the store they fill
// builds a text that reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/save_keys.h"
#include "fuzz/fuzz_check.h"
#include "persistence/cloud_save_text.h"
#include "platform/pref_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const cloudsave::Parsed parsed = cloudsave::Parse(text);
  if (!parsed.ok()) {
    FUZZ_CHECK(parsed.writes.empty(), "a refused text still has writes");
    return 0;
  }
  FUZZ_CHECK(parsed.writes.size() == keys::BackupSet().size(), std::to_string(parsed.writes.size()));
  for (const eng::PrefWrite& w : parsed.writes) FUZZ_CHECK(keys::GameRules().Check(w).empty(), w.key);
  std::string error;
  auto store = eng::OpenSqliteStore(":memory:", &error);
  FUZZ_CHECK(store != nullptr, error);
  store->WriteBatch(parsed.writes);
  const cloudsave::Parsed back = cloudsave::Parse(cloudsave::Build(*store));
  FUZZ_CHECK(back.ok(), back.why);
  for (size_t k = 0; k < back.writes.size(); ++k) {
    const eng::PrefWrite &a = parsed.writes[k], &b = back.writes[k];
    FUZZ_CHECK(a.key == b.key && a.kind == b.kind && a.i == b.i && a.text == b.text, a.key);
  }
  return 0;
}
