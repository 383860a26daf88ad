#pragma once
// Passwords are never stored: only a per-save random salt and a slow PBKDF2-HMAC-SHA256
// digest, with the iteration count it was made with (so the count can grow later
// without breaking older saves).
#include <string>
#include <string_view>

namespace backup {

struct PasswordRecord {
  std::string salt;    // raw bytes
  std::string digest;  // raw bytes
  int iterations = 0;
};

class PasswordHasher {
 public:
  static constexpr int kDefaultIterations = 600000;

  explicit PasswordHasher(int iterations = kDefaultIterations) : iterations_(iterations) {}

  // A fresh salt and the digest of the password under it.
  PasswordRecord Hash(std::string_view password) const;
  // Recomputes under the record's salt and count; compares in constant time.
  static bool Verify(std::string_view password, const PasswordRecord& record);

  int iterations() const { return iterations_; }

 private:
  int iterations_;
};

}  // namespace backup
