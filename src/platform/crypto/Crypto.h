#pragma once
// Small cryptographic helpers on nettle: DES-CBC for the encrypted record,
// MD5 digests and standard Base64.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Static cryptographic operations; none of them throws or logs secrets.
class Crypto {
 public:
  /// DES in CBC mode with PKCS#7 padding; nullopt unless key and iv are exactly 8 bytes.
  static std::optional<std::string> DesCbcEncrypt(std::string_view plain, std::string_view key8, std::string_view iv8);
  /// Inverse of DesCbcEncrypt; nullopt on wrong sizes, a length not a multiple of 8 or bad padding.
  static std::optional<std::string> DesCbcDecrypt(std::string_view cipher, std::string_view key8, std::string_view iv8);
  /// MD5 of the bytes as 32 lower-case hexadecimal digits.
  static std::string Md5Hex(std::string_view data);
  /// Standard Base64 (alphabet with "+" and "/", "=" padding).
  static std::string Base64Encode(std::string_view data);
  /// Strict standard Base64 decoding; nullopt on any character outside the alphabet or a bad length.
  static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace engine
