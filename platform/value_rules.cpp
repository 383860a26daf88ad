/*
 * Finds the rule for a key and tests a value against it, giving an empty text to accept and a
 * message to refuse. A key without a rule passes, a value of the wrong kind is refused, and only
 * then is the value itself tested. Check picks the test by the kind of the write, and CheckAll
 * runs it over a whole batch without storing anything.
 */
#include "platform/value_rules.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

const char* KindName(ValueKind k) {
  switch (k) {
    case ValueKind::kInt: return "an int";
    case ValueKind::kFloat: return "a float";
    case ValueKind::kLong: return "a whole number as text";
    case ValueKind::kText: return "a text";
  }
  return "?";
}

const char* WriteKindName(PrefWrite::Kind k) {
  switch (k) {
    case PrefWrite::Kind::kInt: return "an int";
    case PrefWrite::Kind::kFloat: return "a float";
    case PrefWrite::Kind::kText: return "a text";
  }
  return "?";
}

std::string Outside(std::string_view key, const std::string& shown, const ValueRule& r) {
  return std::string(key) + " holds " + shown + ", outside " + std::to_string(r.lo) + " to " +
         std::to_string(r.hi);
}

std::string WrongKind(std::string_view key, const ValueRule& r, PrefWrite::Kind given) {
  return std::string(key) + " holds " + KindName(r.kind) + ", not " + WriteKindName(given);
}

// How a text key looks in a message: quoted, and cut short, since it may be anything.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  // Bytes outside printable ASCII become '?', so a multi-byte character shows as several.
  for (char c : text.substr(0, kShown)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out + (text.size() > kShown ? "...\"" : "\"");
}

}  // namespace

// Exact keys go into a map, where the first of two equal keys wins; stems keep the order of the
// table.
ValueRules::ValueRules(const std::vector<ValueRule>& rules) {
  for (const ValueRule& r : rules) {
    if (r.indexed) stems_.push_back(r);
    else exact_.emplace(r.key, r);
  }
}

const ValueRule* ValueRules::Find(std::string_view key) const {
  // An exact rule comes before any stem that would also fit.
  if (auto it = exact_.find(key); it != exact_.end()) return &it->second;
  // Only a key ending in a digit can be an indexed one.
  if (key.empty() || key.back() < '0' || key.back() > '9') return nullptr;
  for (const ValueRule& r : stems_) {
    const std::string_view stem = r.key;
    // At least one character must follow the stem. For the stem "BuildingLv", "BuildingLv12"
    // leaves "12" and matches, while "BuildingLvX2" leaves "X2" and does not. The first stem that
    // fits wins.
    if (key.size() <= stem.size() || key.substr(0, stem.size()) != stem) continue;
    bool digits = true;
    for (char c : key.substr(stem.size())) digits = digits && c >= '0' && c <= '9';
    if (digits) return &r;
  }
  return nullptr;
}

std::string ValueRules::CheckInt(std::string_view key, int value) const {
  const ValueRule* r = Find(key);
  if (!r) return {};
  if (r->kind != ValueKind::kInt) return WrongKind(key, *r, PrefWrite::Kind::kInt);
  // 0 passes even when the range starts above it: with 1 to 99999, 0 is accepted and -1 refused.
  if (value == 0 || (value >= r->lo && value <= r->hi)) return {};
  return Outside(key, std::to_string(value), *r);
}

std::string ValueRules::CheckFloat(std::string_view key, float value) const {
  const ValueRule* r = Find(key);
  if (!r) return {};
  if (r->kind != ValueKind::kFloat) return WrongKind(key, *r, PrefWrite::Kind::kFloat);
  // Unlike the int check, 0 gets no exemption here and must lie within the range.
  const double v = value;
  // NaN fails both comparisons.
  if (v >= static_cast<double>(r->lo) && v <= static_cast<double>(r->hi)) return {};
  char shown[40];
  std::snprintf(shown, sizeof shown, "%g", v);
  return Outside(key, shown, *r);
}

std::string ValueRules::CheckText(std::string_view key, std::string_view value) const {
  const ValueRule* r = Find(key);
  if (!r || r->kind == ValueKind::kText) return {};
  if (r->kind != ValueKind::kLong) return WrongKind(key, *r, PrefWrite::Kind::kText);
  if (value.empty()) return {};
  int64_t v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // The number must fill the whole text: "12x" stops early, and "+5" or " 5" does not parse at
  // all. A value too big for 64 bits sets ec and is refused here too.
  if (ec != std::errc() || end != value.data() + value.size())
    return std::string(key) + " holds " + Quoted(value) + ", not a whole number";
  if (v >= r->lo && v <= r->hi) return {};
  return Outside(key, std::string(value), *r);
}

std::string ValueRules::Check(const PrefWrite& w) const {
  switch (w.kind) {
    case PrefWrite::Kind::kInt: return CheckInt(w.key, w.i);
    case PrefWrite::Kind::kFloat: return CheckFloat(w.key, w.f);
    case PrefWrite::Kind::kText: return CheckText(w.key, w.text);
  }
  return {};
}

std::string ValueRules::CheckAll(const std::vector<PrefWrite>& writes) const {
  // Stops at the first refusal, so the order of the writes decides which message is given.
  for (const PrefWrite& w : writes)
    if (std::string why = Check(w); !why.empty()) return why;
  return {};
}

}  // namespace eng
