#pragma once
// What may be stored under the keys a game knows: the kind of each key and, for numbers, the
// range of values the game itself can produce. The engine knows no keys; the game gives its
// table to the world's store at start (BatchingStore::SetRules), and the store then refuses a
// write outside it from anywhere, with a diagnostic line, keeping the old value.
//
// Progress that comes in from outside (a restored document, a cloud-save text, an import) is
// a set of writes that must land whole or not at all. Check the whole set first, then write
// it as one batch, so that a single bad value leaves the store untouched:
//
//   const std::string why = rules.CheckAll(writes);   // empty: every value may be stored
//   if (!why.empty()) return Refuse(why);             // nothing of the set is written
//   store.WriteBatch(writes);                         // one transaction
//
// A key the table does not name passes with any value (stores keep names they do not know).
// A known key must come in its own kind, a number within its range, a 64-bit amount as a
// strict decimal text. The values a backup writer produces for a key that was never stored,
// the int 0 and the empty text, pass for every key of their kind: readers take them for the
// new-game value.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pref_store.h"

namespace eng {

enum class ValueKind {
  kInt,    // a 32-bit int within lo..hi
  kFloat,  // a finite 32-bit float within lo..hi
  kLong,   // a text holding a strict decimal 64-bit integer within lo..hi
  kText,   // any text
};

struct ValueRule {
  const char* key;  // a key, or the stem of indexed keys ("BuildingLv" for BuildingLv0...)
  bool indexed;
  ValueKind kind;
  int64_t lo = 0, hi = 0;
};

class ValueRules {
 public:
  ValueRules() = default;  // knows no key: every write passes
  explicit ValueRules(const std::vector<ValueRule>& rules);

  bool empty() const { return exact_.empty() && stems_.empty(); }
  // The rule of a key (an indexed key by its stem: the stem and decimal digits); null if none.
  const ValueRule* Find(std::string_view key) const;

  // Each gives the empty text when the value may be stored under key, otherwise why not,
  // naming the key and the value ("UnitCount holds 2147483647, outside 1 to 99999").
  std::string Check(const PrefWrite& w) const;
  std::string CheckInt(std::string_view key, int value) const;
  std::string CheckFloat(std::string_view key, float value) const;
  std::string CheckText(std::string_view key, std::string_view value) const;
  // The first refusal among all the writes, or the empty text when every one may be stored.
  std::string CheckAll(const std::vector<PrefWrite>& writes) const;

 private:
  std::map<std::string, ValueRule, std::less<>> exact_;
  std::vector<ValueRule> stems_;
};

}  // namespace eng
