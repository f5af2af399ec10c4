/*
 * Wraps nettle so that callers pass and receive plain byte strings. The two DES calls mirror each
 * other: encryption pads, then chains blocks from the IV, and decryption undoes the chain, then
 * checks and strips the padding. Base64 decoding passes a strict check of the whole text before
 * nettle sees it. Input that cannot be processed comes back as nullopt, and each call builds its
 * own context, so nothing is shared between calls.
 */
#include "platform/crypto/Crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Also used to check the key length, as DES keys and blocks are both 8 bytes.
constexpr size_t kBlock = DES_BLOCK_SIZE;

const uint8_t* Bytes(std::string_view s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// Exact nettle_cipher_func signatures, so no function pointer is cast.
void DesEncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DesDecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Nettle skips white space and tolerates some malformed input, so the text is
// checked here first: whole groups of four, alphabet characters only, and at
// most two "=" that close the last group.
bool IsStrictBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  // Stopping at two leaves a third "=" to the alphabet check, so "====" is refused. Empty text
  // passes and decodes to an empty string.
  size_t pad = 0;
  while (pad < text.size() && pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
  for (size_t i = 0; i + pad < text.size(); ++i)
    if (!IsBase64Char(text[i])) return false;
  return true;
}

}  // namespace

std::optional<std::string> Crypto::DesCbcEncrypt(std::string_view plain, std::string_view key8, std::string_view iv8) {
  if (key8.size() != kBlock || iv8.size() != kBlock) return std::nullopt;
  // The schedule is built for weak keys as well; nettle only reports them.
  des_ctx ctx;
  des_set_key(&ctx, Bytes(key8));

  // PKCS#7: always 1 to 8 bytes of padding, each holding the padding length.
  size_t pad = kBlock - plain.size() % kBlock;
  std::vector<uint8_t> buf(plain.begin(), plain.end());
  // 13 bytes gain three bytes of value 3 and become 16; 16 bytes gain a whole block of eight 8s
  // and become 24.
  buf.insert(buf.end(), pad, static_cast<uint8_t>(pad));

  uint8_t iv[kBlock];
  // CBC overwrites the IV as it chains from block to block, so it works on a copy and the caller's
  // view stays untouched.
  std::copy(Bytes(iv8), Bytes(iv8) + kBlock, iv);
  std::string out(buf.size(), '\0');
  cbc_encrypt(&ctx, DesEncryptBlocks, kBlock, iv, buf.size(), reinterpret_cast<uint8_t*>(out.data()), buf.data());
  return out;
}

std::optional<std::string> Crypto::DesCbcDecrypt(std::string_view cipher, std::string_view key8, std::string_view iv8) {
  if (key8.size() != kBlock || iv8.size() != kBlock) return std::nullopt;
  // Even an empty plain text encrypts to one block, so empty input is never valid; refusing it
  // also keeps out.back() below defined.
  if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
  des_ctx ctx;
  des_set_key(&ctx, Bytes(key8));

  uint8_t iv[kBlock];
  std::copy(Bytes(iv8), Bytes(iv8) + kBlock, iv);
  std::string out(cipher.size(), '\0');
  cbc_decrypt(&ctx, DesDecryptBlocks, kBlock, iv, cipher.size(), reinterpret_cast<uint8_t*>(out.data()), Bytes(cipher));

  auto pad = static_cast<uint8_t>(out.back());
  // With at least 8 bytes in out, a pad of 1 to 8 keeps the subtraction below from wrapping.
  if (pad == 0 || pad > kBlock) return std::nullopt;
  for (size_t i = out.size() - pad; i < out.size(); ++i)
    if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
  out.resize(out.size() - pad);
  return out;
}

std::string Crypto::Md5Hex(std::string_view data) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, data.size(), Bytes(data));
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * MD5_DIGEST_SIZE);
  for (uint8_t b : digest) {
    // High half first: byte 0x3f becomes "3f".
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

std::string Crypto::Base64Encode(std::string_view data) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
  base64_encode_raw(out.data(), data.size(), Bytes(data));
  return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
  if (!IsStrictBase64(text)) return std::nullopt;
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  size_t len = out.size();
  if (!base64_decode_update(&ctx, &len, reinterpret_cast<uint8_t*>(out.data()), text.size(), text.data()) ||
      !base64_decode_final(&ctx))
    return std::nullopt;
  // The buffer was sized for the longest possible result; "TQ==" reserves 3 bytes but decodes to
  // 1.
  out.resize(len);
  return out;
}

}  // namespace engine
