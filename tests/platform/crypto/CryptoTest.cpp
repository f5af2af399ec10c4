/*
 * Checks MD5 digests, Base64 and DES in CBC mode against fixed vectors and by round trips through
 * the static Crypto functions. Binary vectors are written as hexadecimal text and turned into raw
 * bytes by a small helper; ciphertext made elsewhere is compared in its Base64 form. Bad input has
 * to come back as an empty optional, which differs from an optional holding an empty string. The
 * tests share no variables, so their order does not matter.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Turns each pair of digits into one byte, so "0123" gives the two bytes 0x01 and 0x23. The result
// may hold NUL bytes. An odd digit at the end is dropped, and a pair that does not begin with a
// number makes std::stoi throw.
std::string FromHex(std::string_view hex) {
  std::string out;
  // Adding to i instead of subtracting from size() keeps the test right for empty text, where
  // size() - 1 would wrap to a huge value.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

struct Md5Case {
  std::string input;
  std::string digest;
};

TEST(CryptoTest, Md5MatchesKnownDigests) {
  const Md5Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xe4\xb8\xad\xe6\x96\x87", "a7bac2239fcdcb3a067903d8077c4a07"},
  };
  for (const auto& c : cases) EXPECT_EQ(Crypto::Md5Hex(c.input), c.digest) << c.input;
}

TEST(CryptoTest, Md5OfBytesWithNulUsesEveryByte) {
  // The explicit length keeps all three bytes. Built from the literal alone, the string would end
  // at the NUL and equal "a".
  std::string withNul("a\0b", 3);
  EXPECT_NE(Crypto::Md5Hex(withNul), Crypto::Md5Hex("a"));
  EXPECT_EQ(Crypto::Md5Hex(withNul).size(), 32u);
}

TEST(CryptoTest, Base64MatchesRfc4648Vectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
    // The empty pair matters here: it must decode to a present but empty string, not to nullopt.
    EXPECT_EQ(Crypto::Base64Decode(encoded), plain) << encoded;
  }
}

TEST(CryptoTest, Base64UsesPlusAndSlash) {
  // The three bytes split into the 6-bit values 62, 63, 62, 63, which are the two letters of the
  // alphabet that its URL-safe form replaces.
  EXPECT_EQ(Crypto::Base64Encode("\xfb\xff\xbf"), "+/+/");
  EXPECT_EQ(Crypto::Base64Decode("+/+/"), std::string("\xfb\xff\xbf"));
}

TEST(CryptoTest, Base64RoundTripsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // 255 bytes are exactly 85 groups of three and need no padding; 256 leave one byte over, so that
  // text ends in "==".
  for (size_t len : {255u, 256u}) {
    std::string part = all.substr(0, len);
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(part)), part);
  }
}

TEST(CryptoTest, Base64DecodeRejectsMalformedText) {
  const char* bad[] = {
      "Zm9",           // not whole groups
      "Zm9vY",         // not whole groups
      "Zm9v!A==",      // character outside the alphabet
      "Zm 9v",         // white space
      "Zm9v\n",        // line break
      "Zm9-",          // URL-safe alphabet
      "Zm9_",          // URL-safe alphabet
      "=Zm9",          // padding first
      "Zm=v",          // padding inside a group
      "Z===",          // too much padding
      "Zm9vYg==Zm9v",  // data after padding
  };
  for (const char* text : bad) EXPECT_EQ(Crypto::Base64Decode(text), std::nullopt) << text;
}

TEST(CryptoTest, DesCbcMatchesFips81Vector) {
  // FIPS 81 CBC example, followed by the block that PKCS#7 adds to a full-block message.
  std::string key = FromHex("0123456789abcdef");
  std::string iv = FromHex("1234567890abcdef");
  auto cipher = Crypto::DesCbcEncrypt("Now is the time for all ", key, iv);
  ASSERT_TRUE(cipher.has_value());
  // The 24 characters fill three blocks, so with the padding block the ciphertext is 32 bytes.
  EXPECT_EQ(*cipher, FromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f662c16a27e4fcf277"));
  EXPECT_EQ(Crypto::DesCbcDecrypt(*cipher, key, iv), "Now is the time for all ");
}

TEST(CryptoTest, DesCbcMatchesOpensslForTextKeys) {
  // Made with: openssl enc -des-cbc -K 3132333435363738 -iv 6162636465666768 | base64
  struct Case {
    std::string plain;
    std::string base64;
  };
  const Case cases[] = {
      {"", "WCm8Y3ZhCYk="},
      {"12345678", "UUNQKpO/V5PqIT6UtCEilA=="},
      {"1|#|coins|#|12|*|2|#|seen|#|True", "vOzueJJhZmkaSEDpTMKO7f8bfnPlzEIQWS1LQcd2s/AZcRMMdN5Ipw=="},
  };
  for (const auto& c : cases) {
    auto cipher = Crypto::DesCbcEncrypt(c.plain, "12345678", "abcdefgh");
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(Crypto::Base64Encode(*cipher), c.base64) << c.plain;
    EXPECT_EQ(Crypto::DesCbcDecrypt(*cipher, "12345678", "abcdefgh"), c.plain);
  }
}

TEST(CryptoTest, DesCbcPadsToWholeBlocks) {
  // The lengths cross two block borders: 7 gives 8 bytes, 8 gives 16, 15 gives 16 and 16 gives 24.
  for (size_t len = 0; len <= 17; ++len) {
    std::string plain(len, 'x');
    auto cipher = Crypto::DesCbcEncrypt(plain, "k3y-8byt", "iv-8byte");
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), (len / 8 + 1) * 8) << len;
    EXPECT_EQ(Crypto::DesCbcDecrypt(*cipher, "k3y-8byt", "iv-8byte"), plain);
  }
}

TEST(CryptoTest, DesCbcRejectsKeysAndIvsOfOtherSizes) {
  for (std::string_view key : {"", "1234567", "123456789"}) {
    EXPECT_EQ(Crypto::DesCbcEncrypt("data", key, "abcdefgh"), std::nullopt) << key;
    // Eight bytes are a valid ciphertext length, so only the key can be the reason for the
    // refusal.
    EXPECT_EQ(Crypto::DesCbcDecrypt(std::string(8, 'a'), key, "abcdefgh"), std::nullopt);
  }
  EXPECT_EQ(Crypto::DesCbcEncrypt("data", "12345678", "abc"), std::nullopt);
  // An IV that is too long is refused as well, not cut to its first eight bytes.
  EXPECT_EQ(Crypto::DesCbcDecrypt(std::string(8, 'a'), "12345678", "abcdefghi"), std::nullopt);
}

TEST(CryptoTest, DesCbcDecryptRejectsBadLengthsAndPadding) {
  // Eleven characters take five padding bytes of value 5, which makes two blocks; the cases below
  // rely on that layout.
  auto cipher = Crypto::DesCbcEncrypt("hello world", "12345678", "abcdefgh");
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(Crypto::DesCbcDecrypt("", "12345678", "abcdefgh"), std::nullopt);
  EXPECT_EQ(Crypto::DesCbcDecrypt(cipher->substr(0, 15), "12345678", "abcdefgh"), std::nullopt);
  // Decrypting the first block alone leaves text where the padding should be.
  EXPECT_EQ(Crypto::DesCbcDecrypt(cipher->substr(0, 8), "12345678", "abcdefgh"), std::nullopt);
  // Flipping the last byte of the next-to-last block flips the last padding byte.
  std::string tampered = *cipher;
  // CBC XORs this byte into the last plaintext byte, turning 5 into 4. The padding then reads 5 5
  // 5 5 4, so a check of the last byte alone would accept it; all the padding bytes must be
  // compared.
  tampered[7] = static_cast<char>(tampered[7] ^ 0x01);
  EXPECT_EQ(Crypto::DesCbcDecrypt(tampered, "12345678", "abcdefgh"), std::nullopt);
}

TEST(CryptoTest, DesCbcDependsOnKeyAndIv) {
  auto a = Crypto::DesCbcEncrypt("same text", "12345678", "abcdefgh");
  // '8' and ':' differ outside the parity bit, which DES ignores.
  auto otherKey = Crypto::DesCbcEncrypt("same text", "1234567:", "abcdefgh");
  // 'h' and 'i' differ in the lowest bit only. An IV has no parity bits, so that single bit must
  // change the result.
  auto otherIv = Crypto::DesCbcEncrypt("same text", "12345678", "abcdefgi");
  ASSERT_TRUE(a && otherKey && otherIv);
  EXPECT_NE(*a, *otherKey);
  EXPECT_NE(*a, *otherIv);
}

}  // namespace
}  // namespace engine
