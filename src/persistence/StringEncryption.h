#pragma once
// DES-CBC encryption of short texts with an 8-byte key, as Base64. Used for the encrypted record;
// both directions hand the input back unchanged when they cannot do their work.
#include <string>

namespace ClassEncrypt {

/// Static DES-CBC (PKCS#7 padding) text encryption with a fixed initialisation vector.
class StringEncryption {
 public:
  /// Encrypts the UTF-8 text with the first 8 bytes of the key's UTF-8 text; returns standard
  /// Base64, or the text unchanged when the key is shorter than 8 bytes or encryption fails.
  static std::string EncryptDES(const std::string& encryptString, const std::string& encryptKey);
  /// Decrypts Base64 made by EncryptDES; the key must be exactly 8 bytes. Returns the input
  /// unchanged on any failure (empty input, bad Base64, wrong key or padding).
  static std::string DecryptDES(const std::string& decryptString, const std::string& decryptKey);
  /// The fixed initialisation vector, the same for both directions (8 bytes).
  static const std::string& InitVector();
};

}  // namespace ClassEncrypt
