#include "server/name_string_check.h"

#include <gtest/gtest.h>

namespace backup {
namespace {

TEST(NameStringCheck, AcceptsOnlyLongerThanOneCharacterOfLettersDigitsAndUnderscore) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"ab", true},       {"A_1", true},    {"__", true},      {"Zz09_", true},
      {"", false},        {"a", false},     {"a b", false},    {"a-b", false},
      {"ab.txt", false},  {"../ab", false}, {"\xC3\xA9t\xC3\xA9", false},
      {"ab\n", false},    {"a%2F", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NameStringCheck(c.text), c.ok) << c.text;
  EXPECT_FALSE(NameStringCheck(std::string_view("ab\0cd", 5)));
}

}  // namespace
}  // namespace backup
