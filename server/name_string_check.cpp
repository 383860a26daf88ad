/*
 * Tests characters by explicit ASCII ranges, so the locale cannot widen the set, and stops at the
 * first bad one.
 */
#include "server/name_string_check.h"

namespace backup {

bool NameStringCheck(std::string_view text) {
  if (text.size() < 2) return false;
  for (char c : text) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '_') return false;
  }
  return true;
}

}  // namespace backup
