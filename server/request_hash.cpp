/*
 * Builds the MD5 hex digest of a save id plus the shared secret and compares it with the one
 * given.
 */
#include "server/request_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace backup {

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 digest failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so byte 0x4f becomes 4 then f, and 0x05 keeps its zero.
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  return hex;
}

std::string RequestHash::For(std::string_view saveId) const {
  std::string text(saveId);
  text += secret_;
  return Md5Hex(text);
}

bool RequestHash::Matches(std::string_view saveId, std::string_view given) const {
  std::string expected = For(saveId);
  // CRYPTO_memcmp reads the same length from both sides, so a given hash of another length must be
  // refused first.
  if (given.size() != expected.size()) return false;
  return CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

}  // namespace backup
