// The browser build's MD5 (no OpenSSL there) gives OpenSSL's digests: the RFC's examples,
// and every length around the padding's block edges.
#include "platform/plain_md5.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backends/net/evp_md5.h"

TEST(PlainMd5, RfcExamples) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  for (const auto& [text, digest] : cases) EXPECT_EQ(eng::PlainMd5Hex(text), digest) << text;
}

TEST(PlainMd5, SameAsOpenSslForEveryLengthUpTo300) {
  std::string bytes;
  for (int n = 0; n <= 300; ++n) {
    ASSERT_EQ(eng::PlainMd5Hex(bytes), eng::EvpMd5Hex(bytes)) << "length " << n;
    bytes += static_cast<char>((n * 131 + 7) & 0xff);  // every byte value, high bits too
  }
}
