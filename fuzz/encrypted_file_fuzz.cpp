// The encrypted file: a file's bytes as the file service reads them (byte-order
// marks, UTF-16), then its one line of Base64 decoded and decrypted with the
// game's cipher under a test key. Only the cipher's and Base64's own errors may
// come out; whatever decrypts encrypts back to a text that decrypts the same,
// and whatever decodes encodes back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/io/crypto.h"
#include "platform/io/io_service.h"

namespace {

constexpr std::string_view kKey = "FuzzKey012345678";
constexpr std::string_view kVector = "FuzzIv9876543210";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = ::Common::IO::DecodeFileText(std::string(reinterpret_cast<const char*>(data), size));

  try {
    const std::vector<uint8_t> bytes = ::Common::IO::Base64Decode(text);
    if (::Common::IO::Base64Decode(::Common::IO::Base64Encode(bytes)) != bytes) {
      velmora::fuzz::Broken("Base64 does not read back what it wrote");
    }
  } catch (const ::Common::IO::Base64FormatException&) {
  }

  std::string plain;
  try {
    plain = ::Common::IO::IoService::DecryptString(text, kKey, kVector);
  } catch (const ::Common::IO::Base64FormatException&) {
    return 0;
  } catch (const ::Common::IO::CryptographicException&) {
    return 0;
  }
  const std::string again = ::Common::IO::IoService::EncryptString(plain, kKey, kVector);
  if (::Common::IO::IoService::DecryptString(again, kKey, kVector) != plain) {
    velmora::fuzz::Broken("a decrypted text does not survive encryption");
  }
  return 0;
}
