// The value rules: each known key in its own kind and range, the backup writer's values for
// an absent key allowed, unknown keys free; and the world's store refusing what they refuse.
#include "platform/value_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/batching_store.h"
#include "platform/log.h"

namespace {

using eng::PrefWrite;
using eng::ValueKind;

eng::ValueRules Rules() {
  return eng::ValueRules({{"Count", false, ValueKind::kInt, 1, 99},
                          {"Volume", false, ValueKind::kFloat, 0, 1},
                          {"Gold", false, ValueKind::kLong, 0, 1'000'000'000'000'000},
                          {"Name", false, ValueKind::kText},
                          {"Lv", true, ValueKind::kInt, -1, 9}});
}

PrefWrite Int(const char* key, int v) { return {key, PrefWrite::Kind::kInt, v, 0, {}}; }
PrefWrite Float(const char* key, float v) { return {key, PrefWrite::Kind::kFloat, 0, v, {}}; }
PrefWrite Text(const char* key, const char* v) { return {key, PrefWrite::Kind::kText, 0, 0, v}; }

TEST(ValueRules, EachKnownKeyInItsKindAndRange) {
  const eng::ValueRules rules = Rules();
  struct Case {
    PrefWrite w;
    const char* refusal;  // part of the reason, or empty: allowed
  };
  const Case cases[] = {
      {Int("Count", 1), ""},
      {Int("Count", 99), ""},
      {Int("Count", 0), ""},  // what a backup writes for a key never stored
      {Int("Count", 100), "Count holds 100, outside 1 to 99"},
      {Int("Count", -1), "outside"},
      {Int("Count", 2147483647), "outside"},
      {Text("Count", "5"), "Count holds an int, not a text"},
      {Float("Count", 5), "not a float"},
      {Float("Volume", 0.5f), ""},
      {Float("Volume", 1e30f), "Volume holds 1e+30, outside 0 to 1"},
      {Float("Volume", -0.0f), ""},
      {Float("Volume", std::numeric_limits<float>::quiet_NaN()), "outside"},
      {Float("Volume", std::numeric_limits<float>::infinity()), "outside"},
      {Text("Gold", "1000000000000000"), ""},
      {Text("Gold", ""), ""},  // the backup's text for a key never stored
      {Text("Gold", "lots"), "Gold holds \"lots\", not a whole number"},
      {Text("Gold", " 1"), "not a whole number"},
      {Text("Gold", "1000000000000001"), "outside"},
      {Text("Gold", "99999999999999999999"), "not a whole number"},
      {Text("Gold", "-1"), "outside"},
      {Int("Gold", 5), "not an int"},
      {Text("Name", "anything at all"), ""},
      {Int("Name", 1), "Name holds a text, not an int"},
      {Int("Lv0", -1), ""},
      {Int("Lv12", 10), "Lv12 holds 10, outside -1 to 9"},
      {Int("Lv", 10), ""},  // the bare stem is no indexed key
      {Int("Lvx1", 10), ""},
      {Int("Unknown", -123456), ""},
      {Text("Unknown", "lots"), ""},
  };
  for (const Case& c : cases) {
    const std::string why = rules.Check(c.w);
    if (*c.refusal == '\0') EXPECT_EQ(why, "") << c.w.key;
    else EXPECT_NE(why.find(c.refusal), std::string::npos) << c.w.key << ": " << why;
  }
  EXPECT_EQ(rules.CheckAll({Int("Count", 3), Text("Name", "x")}), "");
  EXPECT_EQ(rules.CheckAll({Int("Count", 3), Int("Lv2", 11), Int("Count", 100)}), "Lv2 holds 11, outside -1 to 9");
  EXPECT_EQ(eng::ValueRules().Check(Int("Count", 100)), "");  // no rules: everything passes
}

TEST(ValueRules, TheWorldsStoreRefusesWhatTheRulesRefuseFromAnywhere) {
  std::string error;
  eng::BatchingStore store(eng::OpenSqliteStore(":memory:", &error));
  store.SetRules(Rules());
  store.SetInt("Count", 5);
  store.SetString("Gold", "7");
  eng::ClearLogLines();
  store.SetInt("Count", 100);
  store.SetString("Gold", "lots");
  store.SetFloat("Volume", 2);
  EXPECT_EQ(store.GetInt("Count"), 5);
  EXPECT_EQ(store.GetString("Gold"), "7");
  EXPECT_FALSE(store.HasKey("Volume"));
  EXPECT_TRUE(eng::LogContains("Not saved: Count holds 100, outside 1 to 99"));
  EXPECT_TRUE(eng::LogContains("Not saved: Gold holds \"lots\""));
  // A batch with one bad value is refused whole.
  store.WriteBatch({Int("Count", 6), Text("Other", "x"), Int("Lv3", 10)});
  EXPECT_EQ(store.GetInt("Count"), 5);
  EXPECT_FALSE(store.HasKey("Other"));
  store.WriteBatch({Int("Count", 6), Text("Other", "x")});
  EXPECT_EQ(store.GetInt("Count"), 6);
  EXPECT_EQ(store.GetString("Other"), "x");
}

}  // namespace
