#include "persistence/StringEncryption.h"

#include "platform/crypto/Crypto.h"

namespace ClassEncrypt {

namespace {

constexpr std::size_t kKeySize = 8;

}  // namespace

const std::string& StringEncryption::InitVector() {
  static const std::string iv("\x3A\x91\x5C\x07\xE2\x4F\x68\xB3", kKeySize);
  return iv;
}

// The key is cut to its first 8 bytes rather than 8 characters: identifiers are ASCII in
// practice, and for any other text a byte cut keeps DES's fixed key size instead of failing.
std::string StringEncryption::EncryptDES(const std::string& encryptString, const std::string& encryptKey) {
  if (encryptKey.size() < kKeySize) return encryptString;
  const std::string_view key(encryptKey.data(), kKeySize);
  const auto cipher = engine::Crypto::DesCbcEncrypt(encryptString, key, InitVector());
  if (!cipher) return encryptString;
  return engine::Crypto::Base64Encode(*cipher);
}

std::string StringEncryption::DecryptDES(const std::string& decryptString, const std::string& decryptKey) {
  if (decryptString.empty() || decryptKey.size() != kKeySize) return decryptString;
  const auto cipher = engine::Crypto::Base64Decode(decryptString);
  if (!cipher || cipher->empty()) return decryptString;
  const auto plain = engine::Crypto::DesCbcDecrypt(*cipher, decryptKey, InitVector());
  if (!plain) return decryptString;
  return *plain;
}

}  // namespace ClassEncrypt
