/*
 * Turns a password into a salted PBKDF2-HMAC-SHA256 digest and checks a password against such a
 * record. Hash and Verify both go through Derive, so the same password, salt and count give the
 * same 32 bytes. Verify takes the count from the record and not from the hasher, so it needs no
 * object.
 */
#include "server/password_hasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace backup {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

std::string Derive(std::string_view password, const std::string& salt, int iterations) {
  std::string digest(kDigestBytes, '\0');
  int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(),
                             kDigestBytes, reinterpret_cast<unsigned char*>(digest.data()));
  if (ok != 1) throw std::runtime_error("PBKDF2 failed");
  return digest;
}

}  // namespace

PasswordRecord PasswordHasher::Hash(std::string_view password) const {
  PasswordRecord record;
  record.salt.assign(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(record.salt.data()), kSaltBytes) != 1) {
    throw std::runtime_error("no random bytes for a salt");
  }
  record.iterations = iterations_;
  record.digest = Derive(password, record.salt, iterations_);
  return record;
}

bool PasswordHasher::Verify(std::string_view password, const PasswordRecord& record) {
  // The size must be checked before the compare, which reads kDigestBytes from both buffers
  // whatever their length.
  if (record.iterations < 1 || record.digest.size() != kDigestBytes) return false;
  std::string digest = Derive(password, record.salt, record.iterations);
  return CRYPTO_memcmp(digest.data(), record.digest.data(), kDigestBytes) == 0;
}

}  // namespace backup
