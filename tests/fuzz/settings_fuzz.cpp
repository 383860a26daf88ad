// The settings file reader. Property: an accepted file's every known setting can be given
// again as KEY=VALUE (as --set does) and reads back the same, and a refusal names the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::Settings s;
  std::string error;
  if (!s.LoadText(text, "fuzz.toml", &error)) {
    FUZZ_CHECK(error.rfind("Cannot read the settings file fuzz.toml: ", 0) == 0, error);
    return 0;
  }
  for (const std::string& key : eng::Settings::KnownKeys()) {
    if (!s.Has(key)) continue;
    eng::Settings t;
    FUZZ_CHECK(t.SetFromText(key + "=" + s.Get(key)), key);
    FUZZ_CHECK(t.Get(key) == s.Get(key), key);
  }
  for (const std::string& key : s.UnknownKeys()) FUZZ_CHECK(s.Has(key) && !eng::Settings::IsKnown(key), key);
  return 0;
}
