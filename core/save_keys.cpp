/*
 * Stands between the preference store and the game: a value is fetched, tested against its key's
 * rule and, if it fails, logged and replaced by the caller's new-game value. The readers share one
 * path, InRange to RangeOf to the table in GameRules, so a rule changed there changes them
 * together. A key with no numeric rule passes with any value.
 */
#include "core/save_keys.h"

#include <charconv>
#include <cmath>

#include "core/number_text.h"
#include "platform/log.h"
#include "platform/pref_store.h"

namespace keys {

namespace {

std::string RangeText(const ValueRange& r) { return std::to_string(r.lo) + " to " + std::to_string(r.hi); }

void LogDamaged(const std::string& key, const std::string& found, const std::string& newGame) {
  eng::Log("Damaged save: " + key + " " + found + "; using " + newGame);
}

std::string Outside(const std::string& shown, const std::string& key) {
  const auto r = RangeOf(key);
  return "holds " + shown + (r ? ", outside " + RangeText(*r) : std::string());
}

}  // namespace

const eng::ValueRules& GameRules() {
  static const eng::ValueRules rules(std::vector<eng::ValueRule>(std::begin(kRanges), std::end(kRanges)));
  return rules;
}

// Text rules name no bounds, so they give none rather than a default pair that would look like a
// range.
std::optional<ValueRange> RangeOf(std::string_view key) {
  const eng::ValueRule* r = GameRules().Find(key);
  if (!r || r->kind == ValueKind::kText) return std::nullopt;
  return *r;
}

bool InRange(std::string_view key, int64_t value) {
  const auto r = RangeOf(key);
  return !r || (value >= r->lo && value <= r->hi);
}

bool InRange(std::string_view key, double value) {
  const auto r = RangeOf(key);
  // NaN fails both comparisons.
  return !r || (value >= static_cast<double>(r->lo) && value <= static_cast<double>(r->hi));
}

// from_chars stops at the first character it cannot use, so "12x4" reads 12 and only the end check
// refuses it; a number too large for 64 bits is refused through ec.
std::optional<int64_t> ParseLong(const std::string& text) {
  int64_t v = 0;
  if (text.empty()) return std::nullopt;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

int32_t CheckedInt(std::string_view key, int32_t value, int32_t newGame) {
  return InRange(key, static_cast<int64_t>(value)) ? value : newGame;
}

int32_t ReadInt(eng::PrefStore& p, const std::string& key, int32_t newGame) {
  const int32_t v = p.GetInt(key);
  if (InRange(key, static_cast<int64_t>(v))) return v;
  // HasKey only picks the wording, once the range test has failed.
  LogDamaged(key, p.HasKey(key) ? Outside(std::to_string(v), key) : "is missing", std::to_string(newGame));
  return newGame;
}

// A stored 25 plays as 21, while 0 goes through the ordinary check and gives 1. A missing key
// takes that ordinary path too, whatever GetInt answers for it.
int32_t ReadRebirthLv(eng::PrefStore& p, bool report) {
  const int32_t v = p.GetInt(kRebirthLv);
  if (v <= kRebirthMaxLv || !p.HasKey(kRebirthLv)) return report ? ReadInt(p, kRebirthLv, 1) : CheckedInt(kRebirthLv, v, 1);
  if (report)
    eng::Log("RebirthLv holds " + std::to_string(v) + ", above the last rebirth level " +
             std::to_string(kRebirthMaxLv) + "; playing at " + std::to_string(kRebirthMaxLv));
  return kRebirthMaxLv;
}

int64_t ReadLong(eng::PrefStore& p, const std::string& key, int64_t newGame) {
  const std::string text = p.GetString(key);
  const auto v = ParseLong(text);
  if (v && InRange(key, *v)) return *v;
  LogDamaged(key, Outside("\"" + text + "\"", v ? key : std::string()), std::to_string(newGame));
  return newGame;
}

float ReadFloat(eng::PrefStore& p, const std::string& key, float newGame) {
  const float v = p.GetFloat(key);
  if (InRange(key, static_cast<double>(v))) return v;
  LogDamaged(key, p.HasKey(key) ? Outside(FloatText(v), key) : "is missing", FloatText(newGame));
  return newGame;
}

// Fifteen single keys, 5 stems times 7, 2 stems times 5 and kRateIt make the 61. A stem's indexes
// stay together: KingdomLv0 to KingdomLv6 come before BuildingLv0.
const std::vector<std::string>& BackupSet() {
  static const std::vector<std::string> set = [] {
    std::vector<std::string> s = {kMyLevelLong, kMyGold,      kMyGoldB,     kMyRuby,       kRebirthLv,
                                  kUnitCount,   kUnitDigGold, kUnitSpeed,   kUnitDigTime,  kUnitCriRate,
                                  kHomeLevel,   kFeverCharge, kSkillCooltime, kBuffEarnGoldUp, kBuffLvupGoldDown};
    for (const char* stem : {kKingdomLv, kBuildingLv, kAchieveA, kAchieveB, kAchieveC})
      for (int n = 0; n < 7; ++n) s.push_back(Indexed(stem, n));
    for (const char* stem : {kConquestLv, kConquestContryCount})
      for (int n = 0; n < 5; ++n) s.push_back(Indexed(stem, n));
    s.push_back(kRateIt);
    return s;
  }();
  return set;
}

}  // namespace keys
