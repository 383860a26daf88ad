#pragma once
// MD5 through OpenSSL's EVP digests, installed as the engine's Md5Hex.
#include <string>
#include <string_view>

namespace eng {

std::string EvpMd5Hex(std::string_view bytes);
// Installs EvpMd5Hex as the digest behind eng::Md5Hex.
void InstallEvpMd5();

}  // namespace eng
