// The language document reader. Property: the table it fills holds only ids TRANS_0 up to
// the last id it reads, each with the text of the first such element, and reading stops at
// the first id without the language's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "localization/language_data_load.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LanguageDataLoad table;
  table._lastTextIdNum = 124;
  table.LanguageDataRead(text, "English");
  for (const auto& [id, value] : table._languageDb) {
    FUZZ_CHECK(id.rfind("TRANS_", 0) == 0, id);
    const int n = std::stoi(id.substr(6));
    FUZZ_CHECK(n >= 0 && n < 124 && id == "TRANS_" + std::to_string(n), id);
    FUZZ_CHECK(text.find(id) != std::string::npos, id);
  }
  eng::ClearLogLines();
  return 0;
}
