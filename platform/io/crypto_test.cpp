/*
 * Pins the Base64, AES-128-CBC and MD5 functions to known input and output pairs, and checks which
 * exception bad input raises. Small helpers turn hex or plain text into byte vectors and back, so
 * that expected values can stand in the tests as readable text. The tests share no state, and the
 * cipher tests feed what they encrypt back into decryption.
 */
#include "platform/io/crypto.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Common::IO {
namespace {

// Takes two digits at a time, so "2b7e" gives 0x2b and 0x7e. The bound i + 1 < size leaves out an
// odd last digit, and std::stoi throws on a pair that does not start with a hex digit.
std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

std::string ToHex(std::span<const uint8_t> bytes) {
  std::string out;
  // Room for two hex digits and the terminating NUL that snprintf writes.
  char buffer[3];
  for (uint8_t b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02x", b);
    out += buffer;
  }
  return out;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // The lengths 0 to 6 pass through each padding form twice. The last pair reaches the two symbols
  // outside letters and digits: 0xFB 0xFF splits into the six-bit values 62, 63 and 60, which are
  // "+", "/" and "8", and one "=" fills the group.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
    EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64, IgnoresWhiteSpaceAnywhere) {
  EXPECT_EQ(Base64Decode(" Zm9v\r\nYmFy\t\n"), Bytes("foobar"));
  EXPECT_EQ(Base64Decode("Zm 8 =\n"), Bytes("fo"));
  EXPECT_EQ(Base64Decode(" \n"), Bytes(""));
}

TEST(Base64, RefusesTextThatIsNotBase64) {
  // In order: an unfinished group, a foreign character, a single symbol that holds only six bits,
  // data after padding, padding in front, the "-" of the URL alphabet, and two padded texts joined
  // together.
  for (std::string_view bad : {"Zm9", "Zm9v!A==", "Z===", "Zg=a", "=Zg=", "Zm-v", "Zg==Zg=="}) {
    EXPECT_THROW(Base64Decode(bad), Base64FormatException) << bad;
  }
}

TEST(Aes128Cbc, MatchesTheNistVectorAndPadsAWholeBlock) {
  // SP 800-38A F.2.1, first block; PKCS#7 then adds a block of sixteen 0x10.
  const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  const auto cipher = Aes128CbcEncrypt(plain, key, iv);
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(ToHex(std::span(cipher).first(16)), "7649abac8119b246cee98e9b12e9197d");
  EXPECT_EQ(Aes128CbcDecrypt(cipher, key, iv), plain);
}

TEST(Aes128Cbc, CipherLengthIsTheNextWholeBlock) {
  const auto key = Bytes("0123456789abcdef");
  // The lengths sit on both sides of the block edges: 15 gives 16 bytes, 16 and 17 give 32, and
  // 1000 gives 16 × 63 = 1008.
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
    const std::vector<uint8_t> plain(n, 'x');
    // The key serves as the vector too, since both need 16 bytes and only lengths and the round
    // trip matter here.
    const auto cipher = Aes128CbcEncrypt(plain, key, key);
    EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1)) << n;
    EXPECT_EQ(Aes128CbcDecrypt(cipher, key, key), plain) << n;
  }
}

TEST(Aes128Cbc, RefusesBadKeysPartialBlocksAndBadPadding) {
  const auto key = Bytes("0123456789abcdef");
  const auto cipher = Aes128CbcEncrypt(Bytes("some text"), key, key);
  EXPECT_THROW(Aes128CbcEncrypt(Bytes("x"), Bytes("short"), key), CryptographicException);
  EXPECT_THROW(Aes128CbcEncrypt(Bytes("x"), key, Bytes("0123456789abcdef0")), CryptographicException);
  // "some text" is 9 bytes and encrypts to one block of 16, so its first 15 bytes are not a whole
  // block.
  EXPECT_THROW(Aes128CbcDecrypt(std::span(cipher).first(15), key, key), CryptographicException);
  // A wrong key turns the last block into noise, which almost never ends in valid padding.
  EXPECT_THROW(Aes128CbcDecrypt(cipher, Bytes("fedcba9876543210"), key), CryptographicException);
  try {
    Aes128CbcEncrypt(Bytes("x"), Bytes("secret-key-12345678"), key);
  } catch (const CryptographicException& e) {
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << "the key must never reach a message";
  }
}

TEST(Md5, MatchesTheReferenceDigests) {
  EXPECT_EQ(ToHex(Md5(std::string_view(""))), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ToHex(Md5(std::string_view("abc"))), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ToHex(Md5(std::string_view("The quick brown fox jumps over the lazy dog"))),
            "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace
}  // namespace Common::IO
