#pragma once
/// The standard primitives behind encrypted files and device keys, through
/// OpenSSL's EVP interface: AES-128-CBC with PKCS#7 padding, standard Base64
/// (one line, "=" padding) and MD5. Failures raise; callers that must not throw
/// (the file service) catch them.
///
/// Safe from any thread: every call makes its own cipher and digest context.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Common::IO {

/// The cipher refused its input: a wrong key size, a cipher text that is not
/// whole blocks, or bad padding (as a wrong key or vector gives). The message
/// never holds the key, the vector or any of the data.
class CryptographicException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A text that is not standard Base64.
class Base64FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr size_t kAesBlockBytes = 16;

/// Standard Base64 (A-Z a-z 0-9 + /, "=" padding), one line, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
/// The bytes of a Base64 text; spaces, tabs and line breaks anywhere are
/// ignored. Raises Base64FormatException for anything else out of place.
std::vector<uint8_t> Base64Decode(std::string_view text);

/// AES-128 in CBC mode with PKCS#7 padding: 16 × (⌊len/16⌋ + 1) bytes out.
/// `key` and `iv` must be 16 bytes each (else CryptographicException).
std::vector<uint8_t> Aes128CbcEncrypt(std::span<const uint8_t> plain, std::span<const uint8_t> key,
                                      std::span<const uint8_t> iv);
std::vector<uint8_t> Aes128CbcDecrypt(std::span<const uint8_t> cipher, std::span<const uint8_t> key,
                                      std::span<const uint8_t> iv);

using Md5Digest = std::array<uint8_t, 16>;
Md5Digest Md5(std::span<const uint8_t> bytes);
Md5Digest Md5(std::string_view text);

/// The bytes of a text, for the spans above.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace Common::IO
