/*
 * Turns the backup values of the store into one line of text and back. Build joins them in the
 * order of keys::BackupSet, and Parse relies on that same order to give each piece its key. Parse
 * writes nothing to the store: it hands over a list of writes, filled in once the whole text has
 * passed.
 */
#include "persistence/cloud_save_text.h"

#include <charconv>

#include "core/gold_purse.h"
#include "core/save_keys.h"

namespace cloudsave {
namespace {

// Must equal the size of keys::BackupSet: Build walks the whole set, while Parse indexes it up to
// this count.
constexpr size_t kValues = 61;

// The amounts (and the level) are stored as texts; every other backup value is an int.
bool IsText(const std::string& key) {
  const eng::ValueRule* rule = keys::GameRules().Find(key);
  return rule && (rule->kind == eng::ValueKind::kLong || rule->kind == eng::ValueKind::kText);
}

// "5_2_" gives "5", "2" and an empty piece. Even an empty text gives one piece, so the count less
// one in Parse cannot wrap below zero.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> pieces;
  size_t at = 0;
  for (size_t end = text.find('_'); end != std::string::npos; end = text.find('_', at)) {
    pieces.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  pieces.push_back(text.substr(at));
  return pieces;
}

// The number must fill the piece: "12a" stops at the "a" and fails, as does a value too large for
// an int.
bool ParseInt(const std::string& text, int* out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Build(eng::PrefStore& store) {
  std::string text;
  for (const std::string& key : keys::BackupSet()) {
    text += IsText(key) ? store.GetString(key, "") : std::to_string(store.GetInt(key, 0));
    text += '_';
  }
  return text;
}

Parsed Parse(const std::string& text) {
  Parsed parsed;
  const std::vector<std::string> pieces = Split(text);
  const std::vector<std::string>& set = keys::BackupSet();
  // The text ends with "_", so the 61 values give 62 pieces, the last one empty.
  if (pieces.size() < kValues + 1) {
    parsed.why = "it holds " + std::to_string(pieces.size() - 1) + " values, not 61";
    return parsed;
  }
  std::vector<eng::PrefWrite> writes;
  for (size_t k = 0; k < kValues; ++k) {
    eng::PrefWrite w;
    w.key = set[k];
    if (IsText(w.key)) {
      w.kind = eng::PrefWrite::Kind::kText;
      w.text = pieces[k];
    } else if (w.kind = eng::PrefWrite::Kind::kInt; !ParseInt(pieces[k], &w.i)) {
      parsed.why = "value " + std::to_string(k) + " (" + w.key + ") is not a whole number";
      return parsed;
    }
    writes.push_back(std::move(w));
  }
  if (std::string why = keys::GameRules().CheckAll(writes); !why.empty()) {
    parsed.why = why;
    return parsed;
  }
  // The set begins with the level, then the low and the high part of the gold.
  parsed.level = writes[0].text;
  parsed.gold = GoldText(writes[1].text, writes[2].text);
  parsed.writes = std::move(writes);
  return parsed;
}

// A part that does not parse counts as 0, so a label can still be made.
std::string GoldText(const std::string& low, const std::string& high) {
  GoldPurse purse;
  purse._myGold = keys::ParseLong(low).value_or(0);
  purse._myGoldB = keys::ParseLong(high).value_or(0);
  return purse.GoldText();
}

}  // namespace cloudsave
