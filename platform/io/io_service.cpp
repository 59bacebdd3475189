/*
 * Implements the file service over the engine's file functions and the cipher. Inside an operation
 * every failure is an exception, and the outermost try block turns it into an error result. An
 * encrypted write goes from text to cipher bytes to Base64 to file; a read runs the other way,
 * with the byte-order mark handled before decryption.
 */
#include "platform/io/io_service.h"

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "platform/io/crypto.h"

namespace Common::IO {

namespace {

// Runs `f` and returns Ok if it comes back normally; whatever it throws is kept as the error, with
// its class intact for IsFileNotFound.
template <class F>
IoVoidResult Guarded(F&& f) {
  try {
    f();
    return IoVoidResult::Ok();
  } catch (...) {
    return IoVoidResult::Err(std::current_exception());
  }
}

// Bridges the two error styles: a failed engine status becomes a throw, which the enclosing
// Guarded catches.
void Check(const engine::io::IoStatus& status) {
  if (!status) ThrowIoException(status.Error());
}

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The unsigned casts stop a byte above 0x7F from being sign-extended and flooding the high
    // half. The bytes 6C 00 give 0x006C in little-endian order and 0x6C00 in big-endian order.
    const auto a = static_cast<uint8_t>(bytes[i]);
    const auto b = static_cast<uint8_t>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  // A dangling last byte is not a whole code unit; a reader shows it as U+FFFD.
  if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');
  return units;
}

}  // namespace

std::string DecodeFileText(std::string bytes) {
  const std::string_view view(bytes);
  // Without a known mark the bytes pass through unchanged and are not checked for being valid
  // UTF-8.
  if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (view.starts_with("\xFF\xFE")) return engine::core::Utf16ToUtf8(Utf16FromBytes(view.substr(2), false));
  if (view.starts_with("\xFE\xFF")) return engine::core::Utf16ToUtf8(Utf16FromBytes(view.substr(2), true));
  return bytes;
}

IoService::IoService(std::string encryptionKey, std::string vector)
    : encryptionKey(std::move(encryptionKey)), vector(std::move(vector)) {}

std::string IoService::EncryptString(std::string_view textToEncrypt, std::string_view encryptionKey,
                                     std::string_view strIv) {
  return Base64Encode(Aes128CbcEncrypt(AsBytes(textToEncrypt), AsBytes(encryptionKey), AsBytes(strIv)));
}

std::string IoService::DecryptString(std::string_view textToDecrypt, std::string_view encryptionKey,
                                     std::string_view strIv) {
  // Base64Decode raises its own exception class, so a bad text and a failed decryption stay
  // distinguishable to direct callers.
  const std::vector<uint8_t> plain =
      Aes128CbcDecrypt(Base64Decode(textToDecrypt), AsBytes(encryptionKey), AsBytes(strIv));
  return std::string(reinterpret_cast<const char*>(plain.data()), plain.size());
}

IoVoidResult IoService::SafeDeleteFile(const std::filesystem::path& path) {
  return Guarded([&] { Check(engine::io::DeleteFile(path)); });
}

IoValueResult<std::string> IoService::SafeReadText(const std::filesystem::path& path, bool useEncryption) {
  try {
    auto read = engine::io::ReadTextFile(path);
    if (!read) ThrowIoException(read.Error());
    // Decoding must come before decryption: a mark in front of the Base64 would otherwise be
    // refused as foreign characters.
    std::string text = DecodeFileText(std::move(read).Value());
    if (useEncryption) text = DecryptString(text, encryptionKey, vector);
    return IoValueResult<std::string>::Ok(std::move(text));
  } catch (...) {
    return IoValueResult<std::string>::Err(std::current_exception());
  }
}

IoVoidResult IoService::SafeWriteText(const std::filesystem::path& path, std::string_view text, bool useEncryption) {
  return Guarded([&] {
    if (useEncryption) {
      // The encryption is finished before the file function is called, so a cipher failure leaves
      // the existing file untouched.
      Check(engine::io::WriteTextFileAtomically(path, EncryptString(text, encryptionKey, vector)));
    } else {
      Check(engine::io::WriteTextFileAtomically(path, text));
    }
  });
}

IoVoidResult IoService::SafeCopyFileIfPresent(const std::filesystem::path& fromPath,
                                              const std::filesystem::path& destinationPath,
                                              bool logFileNotFoundException, bool logException, bool overWrite) {
  const IoVoidResult copied = Guarded([&] { Check(engine::io::CopyFile(fromPath, destinationPath, overWrite)); });
  return detail::ApplyLoggingRule(copied, logFileNotFoundException, logException);
}

}  // namespace Common::IO
