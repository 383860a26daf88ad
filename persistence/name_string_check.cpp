/*
 * Checks text byte by byte, so a UTF-8 letter outside ASCII fails at once.
 */
#include "persistence/name_string_check.h"

bool NameStringCheck(std::string_view text) {
  if (text.size() < 2) return false;
  for (unsigned char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}
