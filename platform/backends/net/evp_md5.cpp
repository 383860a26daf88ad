/*
 * Computes MD5 through OpenSSL as lowercase hex text and registers that function with the engine's
 * digest hook.
 */
#include "platform/backends/net/evp_md5.h"

#include <openssl/evp.h>

#include "platform/md5.h"

namespace eng {

std::string EvpMd5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives an empty string, distinct from the 32 digits of a real one.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x4f becomes "4f".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

void InstallEvpMd5() { InstallMd5(&EvpMd5Hex); }

}  // namespace eng
