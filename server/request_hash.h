#pragma once
// The `hash` every request carries: MD5 of the save id followed by the shared secret,
// as 32 lowercase hex digits. It only shows the client knows the secret; it is not a
// per-player credential.
#include <string>
#include <string_view>

namespace backup {

class RequestHash {
 public:
  explicit RequestHash(std::string secret) : secret_(std::move(secret)) {}

  // The expected hash for a save id.
  std::string For(std::string_view saveId) const;
  // Compares in constant time, so the answer's timing tells nothing about the digits.
  bool Matches(std::string_view saveId, std::string_view given) const;

 private:
  std::string secret_;
};

// MD5 of the bytes, as lowercase hex.
std::string Md5Hex(std::string_view bytes);

}  // namespace backup
