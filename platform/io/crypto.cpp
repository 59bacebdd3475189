/*
 * Converts between bytes and Base64, encrypts and decrypts with AES-128 in CBC mode, and computes
 * MD5 digests, all through OpenSSL's EVP functions. Both cipher directions share RunCipher, which
 * checks sizes before it touches OpenSSL. Bad Base64 text raises Base64FormatException and other
 * failures raise CryptographicException, so callers get no partial result. The functions keep no
 * state between calls; they share only a constant table. As several EVP calls take int lengths,
 * Base64 works in pieces and the cipher refuses input that is too long.
 */
#include "platform/io/crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace Common::IO {

namespace {

// The values also serve as bit positions in Base64Decode's mask, so they must stay below 8 to fit
// its byte.
enum : uint8_t { kLetter, kSpace, kPad, kInvalid };

/// One class per byte, so the scan of a long text has no unpredictable branches.
constexpr std::array<uint8_t, 256> kBase64Class = [] {
  std::array<uint8_t, 256> table{};
  // Needed because kLetter is 0: a table left at zero would accept every byte.
  table.fill(kInvalid);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = kLetter;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = kLetter;
  for (int c = '0'; c <= '9'; ++c) table[c] = kLetter;
  table['+'] = table['/'] = kLetter;
  for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[c] = kSpace;
  table['='] = kPad;
  return table;
}();

[[noreturn]] void ThrowBadBase64() {
  throw Base64FormatException(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

// Frees the context on every way out of RunCipher, including the throws.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Leaves one block of headroom below the int limit, so the padded output length still fits in an
// int.
int CheckedLength(size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<int>::max() - static_cast<int>(kAesBlockBytes))) {
    throw CryptographicException("The input is too long for the cipher.");
  }
  return static_cast<int>(size);
}

std::vector<uint8_t> RunCipher(bool encrypt, std::span<const uint8_t> input, std::span<const uint8_t> key,
                               std::span<const uint8_t> iv) {
  // The block size can stand in for the key size because AES-128 uses 16 bytes for both.
  if (key.size() != kAesBlockBytes) throw CryptographicException("Specified key is not a valid size for this algorithm.");
  if (iv.size() != kAesBlockBytes) {
    throw CryptographicException("Specified initialization vector (IV) does not match the block size for this algorithm.");
  }
  // Empty input passes this check but still fails at the final step, since padded data has at
  // least one block.
  if (!encrypt && input.size() % kAesBlockBytes != 0) {
    throw CryptographicException("The input data is not a complete block.");
  }
  const int inputLength = CheckedLength(input.size());
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) throw CryptographicException("The cipher could not be created.");
  // PKCS#7 padding is EVP's default for block ciphers.
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw CryptographicException("The cipher could not be set up.");
  }
  // Padding adds 1 to 16 bytes: 20 bytes encrypt to 32, and 16 also become 32, so one extra block
  // is always enough.
  std::vector<uint8_t> output(input.size() + kAesBlockBytes);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), inputLength) != 1) {
    throw CryptographicException("The cipher refused its input.");
  }
  int last = 0;
  // When decrypting, the last block is held back until this call, which checks and strips its
  // padding. A wrong key usually fails here, but garbage can end in valid padding by chance, so
  // success does not prove the key.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
    throw CryptographicException(encrypt ? "The cipher could not finish." : "Padding is invalid and cannot be removed.");
  }
  output.resize(static_cast<size_t>(written + last));
  return output;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  // EVP_EncodeBlock writes one line without breaks, plus a terminating NUL.
  std::vector<unsigned char> buffer(4 * ((bytes.size() + 2) / 3) + 1);
  size_t out = 0;
  // It must also be a multiple of 3, so that only the last piece can end in padding. Each piece's
  // NUL is overwritten by the next.
  constexpr size_t kChunk = 3 * 1024 * 1024;  // keeps each call's length within int
  for (size_t offset = 0; offset < bytes.size(); offset += kChunk) {
    const size_t n = std::min(kChunk, bytes.size() - offset);
    out += static_cast<size_t>(EVP_EncodeBlock(buffer.data() + out, bytes.data() + offset, static_cast<int>(n)));
  }
  return std::string(reinterpret_cast<const char*>(buffer.data()), out);
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  // Letters, padding and white space; anything else is refused.
  uint8_t seen = 0;
  for (unsigned char c : text) seen |= static_cast<uint8_t>(1u << kBase64Class[c]);
  if (seen & (1u << kInvalid)) ThrowBadBase64();
  // Declared outside the block because `text` may point into it for the rest of the function.
  std::string compact;
  if (seen & (1u << kSpace)) {
    compact.reserve(text.size());
    for (char c : text) {
      if (kBase64Class[static_cast<unsigned char>(c)] != kSpace) compact.push_back(c);
    }
    text = compact;
  }
  if (text.size() % 4 != 0) ThrowBadBase64();
  // Counts from the first '=' to the end. "QQ==" gives 2 and passes; "ab=c" also gives 2 but ends
  // in a letter, so it is refused. For "QQ==" the decoder reports 3 bytes, and taking off the
  // padding leaves 1.
  const size_t firstPad = text.find('=');
  const size_t padding = firstPad == std::string_view::npos ? 0 : text.size() - firstPad;
  if (padding > 2 || (padding == 2 && text.back() != '=')) ThrowBadBase64();
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  if (text.empty()) return bytes;
  size_t out = 0;
  constexpr size_t kChunk = 4 * 1024 * 1024;  // a multiple of 4, within int
  for (size_t offset = 0; offset < text.size(); offset += kChunk) {
    const size_t n = std::min(kChunk, text.size() - offset);
    const int decoded = EVP_DecodeBlock(bytes.data() + out, reinterpret_cast<const unsigned char*>(text.data() + offset),
                                        static_cast<int>(n));
    if (decoded < 0) ThrowBadBase64();
    out += static_cast<size_t>(decoded);
  }
  // EVP_DecodeBlock counts the bytes that the padding stands for as zeros.
  bytes.resize(out - padding);
  return bytes;
}

std::vector<uint8_t> Aes128CbcEncrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                      std::span<const uint8_t> iv) {
  return RunCipher(true, plain, key, iv);
}

std::vector<uint8_t> Aes128CbcDecrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                      std::span<const uint8_t> iv) {
  return RunCipher(false, cipher, key, iv);
}

Md5Digest Md5(std::span<const uint8_t> bytes) {
  Md5Digest digest{};
  unsigned int length = 0;
  // The length check guards the fixed-size digest against being returned partly filled.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    throw CryptographicException("The MD5 digest could not be computed.");
  }
  return digest;
}

Md5Digest Md5(std::string_view text) { return Md5(AsBytes(text)); }

}  // namespace Common::IO
