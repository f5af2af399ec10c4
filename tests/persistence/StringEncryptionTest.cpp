/*
 * Pins DES-CBC encryption with Base64 output to reference ciphertexts, then checks round trips,
 * key lengths and failures. Encryption uses the first eight bytes of the key and returns the text
 * unchanged if there are fewer. Decryption needs exactly eight and returns its input when it
 * fails, so the result itself carries no error sign.
 */
#include "persistence/StringEncryption.h"

#include <gtest/gtest.h>

#include <string>

using ClassEncrypt::StringEncryption;

namespace {

// Reference ciphertexts made with an independent DES-CBC implementation (OpenSSL's legacy
// provider) using the game's initialisation vector 3A915C07E24F68B3.
struct KnownAnswer {
  std::string plain;
  std::string key;
  std::string base64;
};

// Padding adds at least one byte: the 32-byte record grows to 40 bytes, which is 56 Base64
// characters, and the empty text still gives one 8-byte block.
const KnownAnswer kKnown[] = {
    {"1|#|coins|#|12|*|2|#|seen|#|True", "abcdefgh", "Fi5X0EzPlkJj/KQ8RYQNXmCl473m8zisM32qdZWPIh6gruXlBEaubw=="},
    {"1|#|coins|#|12|*|2|#|seen|#|True", "12345678", "8hiusudDt/FZBdMGjfkNQyt/1IPQNFCgtUW6ECpEEgnIGb/5ptixAg=="},
    {"abcdefgh", "abcdefgh", "zSUvm4pwJ5HsP5hJp8iO7w=="},
    {"", "abcdefgh", "m0wIH3xwxHE="},
};

TEST(StringEncryptionTest, MatchesReferenceCiphertexts) {
  for (const auto& k : kKnown) {
    EXPECT_EQ(StringEncryption::EncryptDES(k.plain, k.key), k.base64) << k.plain << " / " << k.key;
    EXPECT_EQ(StringEncryption::DecryptDES(k.base64, k.key), k.plain) << k.base64;
  }
}

TEST(StringEncryptionTest, EncryptUsesOnlyTheFirstEightBytesOfTheKey) {
  const std::string plain = "1|#|coins|#|12|*|2|#|seen|#|True";
  EXPECT_EQ(StringEncryption::EncryptDES(plain, "abcdefgh-rest-of-the-id"), kKnown[0].base64);
}

TEST(StringEncryptionTest, RoundTripsTextsOfEveryLength) {
  // Lengths 7, 8 and 9 lie around the block size and pad to 8, 16 and 16 bytes. The explicit
  // length 10 keeps the bytes after the embedded nul, which construction from the bare literal
  // would drop.
  const std::string texts[] = {"x",
                               "1234567",
                               "12345678",
                               "123456789",
                               "商场大厦 — 六层",
                               std::string(1000, 'q'),
                               std::string("nul\0inside", 10)};
  for (const auto& text : texts) {
    const std::string cipher = StringEncryption::EncryptDES(text, "k3y-8chr");
    EXPECT_NE(cipher, text);
    EXPECT_EQ(cipher.size() % 4, 0u);
    EXPECT_EQ(StringEncryption::DecryptDES(cipher, "k3y-8chr"), text);
  }
}

TEST(StringEncryptionTest, NonAsciiKeyIsCutAtEightBytes) {
  // "密钥" is six UTF-8 bytes, so the key bytes are "密钥ab".
  const std::string key = "密钥abcdef";
  const std::string cipher = StringEncryption::EncryptDES("hello", key);
  EXPECT_NE(cipher, "hello");
  // The full 12-byte key and its first eight bytes must encrypt alike. Decryption below gets the
  // cut key because it refuses a longer one.
  EXPECT_EQ(cipher, StringEncryption::EncryptDES("hello", key.substr(0, 8)));
  EXPECT_EQ(StringEncryption::DecryptDES(cipher, key.substr(0, 8)), "hello");
}

TEST(StringEncryptionTest, ShortKeyLeavesTextUnchanged) {
  // The last key has two characters but six bytes, still under eight: length is counted in bytes.
  for (const std::string key : {"", "a", "1234567", "密钥"}) {
    EXPECT_EQ(StringEncryption::EncryptDES("plain text", key), "plain text") << key;
  }
}

TEST(StringEncryptionTest, DecryptFailuresReturnInputUnchanged) {
  const std::string good = kKnown[0].base64;
  struct Case {
    std::string input;
    std::string key;
  };
  // Cutting four characters from the 56 leaves 52, or 39 bytes, which is not a whole number of
  // blocks. The longer key fails here although EncryptDES accepts it, so a caller holding a full
  // identifier must cut it before decrypting.
  const Case cases[] = {
      {"", "abcdefgh"},
      {"1|#|coins|#|12", "abcdefgh"},  // not Base64
      {"YWJj", "abcdefgh"},            // three bytes: not a whole block
      {"Fi5X0EzPlkI=", "abcdefgh"},    // the first block alone: bad padding
      {good.substr(0, good.size() - 4), "abcdefgh"},
      {good, "zbcdefgh"},         // wrong key
      {good, "abcdefgh-longer"},  // decryption needs exactly eight key bytes
      {good, "abcdefg"},
      {good, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringEncryption::DecryptDES(c.input, c.key), c.input) << c.input << " / " << c.key;
  }
}

}  // namespace
