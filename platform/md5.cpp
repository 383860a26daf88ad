/*
 * Passes digest requests to the installed function; until InstallMd5 has run, the result is empty
 * text.
 */
#include "platform/md5.h"

#include "platform/log.h"

namespace eng {
namespace {
Md5Function g_md5 = nullptr;
}

void InstallMd5(Md5Function fn) { g_md5 = fn; }

std::string Md5Hex(std::string_view bytes) {
  if (g_md5) return g_md5(bytes);
  Log("No MD5 digest is installed in this build");
  return {};
}

}  // namespace eng
