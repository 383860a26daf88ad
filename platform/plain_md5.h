#pragma once
// MD5 (RFC 1321) in plain C++, for builds without OpenSSL (the browser's): install it with
// InstallMd5(PlainMd5Hex).
#include <string>
#include <string_view>

namespace eng {

std::string PlainMd5Hex(std::string_view bytes);

}  // namespace eng
