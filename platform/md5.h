#pragma once
// MD5 digest (RFC 1321) as 32 lowercase hexadecimal digits. The digest is computed by a
// backend (OpenSSL's EVP) that the program installs at start, as with SystemInfo.
#include <string>
#include <string_view>

namespace eng {

using Md5Function = std::string (*)(std::string_view bytes);
void InstallMd5(Md5Function fn);
// Empty, with a diagnostic line, when no backend has been installed.
std::string Md5Hex(std::string_view bytes);

}  // namespace eng
