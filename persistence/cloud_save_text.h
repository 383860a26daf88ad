#pragma once
// The cloud-save text: the 61 backup values of the store in their fixed order, each followed
// by "_", nothing else. The same text is what the player copies out and pastes back in
// ("progress as text"), so both read it through one checker: a text that is short, has an
// integer piece that does not parse or a value the game cannot have is refused whole.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pref_store.h"

namespace cloudsave {

// The text of the store's 61 values (absent keys give 0 or the empty text).
std::string Build(eng::PrefStore& store);

struct Parsed {
  std::vector<eng::PrefWrite> writes;  // the 61 writes in order; empty when refused
  std::string why;                     // empty when the text is usable
  bool ok() const { return why.empty(); }
  // What the player sees of it: the level text and the gold text.
  std::string level, gold;
};
// Reads and checks a whole text; pieces after the 61st are ignored.
Parsed Parse(const std::string& text);

// The gold label for two stored purse parts ("5" and "2": 2,000,000,000,000,005).
std::string GoldText(const std::string& low, const std::string& high);

}  // namespace cloudsave
