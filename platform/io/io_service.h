#pragma once
/// The file service: the one way the game reads and writes its own files,
/// whole text files, plain (UTF-8, no byte-order mark, no added line end) or
/// encrypted (one line of Base64 of AES-128-CBC/PKCS#7 of the UTF-8 text, with
/// the key and vector bound as "IOEncryptionKey" and "IOVector").
///
/// Every operation is named Safe...: no failure of the file system, of the
/// cipher or of the caller's conversion functions escapes (only an exception of
/// `defaultValueFunc` itself does). Failures come back as results carrying the
/// exception (io_exceptions.h), or as the caller's default; they are logged
/// only where an operation says so, always as an exception entry without text.
///
/// Paths are taken unchanged and no folder is created. Every write replaces
/// the file atomically (temporary file, flush, rename), so a crash leaves the
/// old or the new content.
///
/// Safe from any thread; the callers keep each file to one writer.
///
/// The type-generic operations are templates over a few virtual primitives
/// (read text, write text, delete, copy), so a fake only implements those.

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundations/result/result.h"
#include "foundations/result/result_exception_extensions.h"
#include "platform/io/io_exceptions.h"

namespace Common::IO {

using IoVoidResult = Brovik::Common::VoidResult<std::exception_ptr>;
template <class T>
using IoValueResult = Brovik::Common::Result<T, std::exception_ptr>;

namespace detail {
template <class F>
using Deserialized = std::remove_cvref_t<std::invoke_result_t<F&, const std::string&>>;

/// The logging rule of the reads with a default: a file-not-found error only
/// with `logFileNotFoundException`, any other only with `logException`.
template <class R>
R ApplyLoggingRule(const R& result, bool logFileNotFoundException, bool logException) {
  using Brovik::Common::ResultExceptionExtensions;
  const auto once = ResultExceptionExtensions::LogIfExceptionAndCondition(
      result, [&](const std::exception_ptr& e) { return logFileNotFoundException && IsFileNotFound(e); });
  return ResultExceptionExtensions::LogIfExceptionAndCondition(
      once, [&](const std::exception_ptr& e) { return logException && !IsFileNotFound(e); });
}
}  // namespace detail

class IIoService {
 public:
  virtual ~IIoService() = default;

  // ---- primitives

  /// Deletes the file; a missing file is no error. Nothing is logged.
  virtual IoVoidResult SafeDeleteFile(const std::filesystem::path& path) = 0;
  /// The whole text of the file (byte-order mark honoured and dropped),
  /// decrypted when `useEncryption`. Nothing is logged.
  virtual IoValueResult<std::string> SafeReadText(const std::filesystem::path& path, bool useEncryption) = 0;
  /// Replaces the file's content by the text, encrypted when `useEncryption`.
  /// The folder must exist. Nothing is logged.
  virtual IoVoidResult SafeWriteText(const std::filesystem::path& path, std::string_view text, bool useEncryption) = 0;
  /// Copies the file; an existing destination is replaced only with
  /// `overWrite`. Errors are logged by the logging rule.
  virtual IoVoidResult SafeCopyFileIfPresent(const std::filesystem::path& fromPath,
                                             const std::filesystem::path& destinationPath, bool logFileNotFoundException,
                                             bool logException, bool overWrite) = 0;

  // ---- conversions (templates over the primitives)

  /// Ok with `deserializeFunc(text)`, or the exception of the read, the
  /// decryption or the conversion. Nothing is logged.
  template <class Deserialize>
  IoValueResult<detail::Deserialized<Deserialize>> SafeReadFileAndConvert(const std::filesystem::path& path,
                                                                          Deserialize&& deserializeFunc,
                                                                          bool useEncryption) {
    return Brovik::Common::ResultExceptionExtensions::MapSafe(SafeReadText(path, useEncryption), deserializeFunc);
  }

  /// The file's value, else `defaultValueFunc()` (called only then), with the
  /// logging rule applied to the error.
  template <class Deserialize, class Default>
  detail::Deserialized<Deserialize> SafeReadFileAndConvertIfPresentOrDefault(
      const std::filesystem::path& path, Deserialize&& deserializeFunc, Default&& defaultValueFunc, bool useEncryption,
      bool logFileNotFoundException, bool logException) {
    const auto read = detail::ApplyLoggingRule(SafeReadFileAndConvert(path, deserializeFunc, useEncryption),
                                               logFileNotFoundException, logException);
    return read.OrLazy(defaultValueFunc);
  }

  /// The new file's value; else the old file's value converted (and, with the
  /// flags, written to the new file and the old file deleted); else
  /// `defaultValueFunc()`, which is written nowhere.
  template <class Deserialize, class DeserializeOld, class ConvertOld, class Serialize, class Default>
  detail::Deserialized<Deserialize> SafeReadFileAndConvertIfPresentOrTryOldPathOrDefault(
      const std::filesystem::path& path, const std::filesystem::path& oldPath, Deserialize&& deserializeFunc,
      DeserializeOld&& deserializeOldFunc, ConvertOld&& convertOldToNewFunc, Serialize&& serializeFunc,
      Default&& defaultValueFunc, bool useEncryption, bool useEncryptionForOldFile, bool logFileNotFoundException,
      bool logException, bool serializeNewSaveIfConversionSucceeds,
      bool deleteOldFileIfConversionAndSerializationSucceed) {
    using T = detail::Deserialized<Deserialize>;
    using Brovik::Common::ResultExceptionExtensions;
    const auto current = detail::ApplyLoggingRule(SafeReadFileAndConvert(path, deserializeFunc, useEncryption),
                                                  logFileNotFoundException, logException);
    if (current.IsOk()) return current.UnsafeUnwrap();

    const auto old = SafeReadFileAndConvert(oldPath, deserializeOldFunc, useEncryptionForOldFile);
    const auto converted = detail::ApplyLoggingRule(
        ResultExceptionExtensions::template MapSafe<T>(old, convertOldToNewFunc), logFileNotFoundException,
        logException);
    T value{};
    if (!converted.TryUnwrap(value)) return Brovik::Common::InvokeCallback(defaultValueFunc);

    if (serializeNewSaveIfConversionSucceeds) {
      const auto written = SafeSerializeToStringAndWriteDataToFile(value, serializeFunc, path, useEncryption);
      if (written.IsOk()) {
        if (deleteOldFileIfConversionAndSerializationSucceed) {
          ResultExceptionExtensions::LogIfExceptionAndCondition(SafeDeleteFile(oldPath), logException);
        }
      } else {
        ResultExceptionExtensions::LogIfExceptionAndCondition(written, logException);
      }
    }
    return value;
  }

  /// Writes `serializeFunc(data)`; a failing conversion leaves the file as it was.
  template <class T, class Serialize>
  IoVoidResult SafeSerializeToStringAndWriteDataToFile(const T& data, Serialize&& serializeFunc,
                                                      const std::filesystem::path& path, bool useEncryption) {
    std::string text;
    try {
      text = Brovik::Common::InvokeCallback(serializeFunc, data);
    } catch (...) {
      return IoVoidResult::Err(std::current_exception());
    }
    return SafeWriteText(path, text, useEncryption);
  }
};

/// The file service over the engine's atomic file primitives and OpenSSL.
///
/// Warning: the key and the vector are secrets of the game's settings; they
/// are never logged and never part of an error message.
class IoService final : public IIoService {
 public:
  /// Both 16 characters of plain ASCII (16 bytes of UTF-8). Another length
  /// makes every encrypted operation return an error.
  IoService(std::string encryptionKey, std::string vector);

  IoVoidResult SafeDeleteFile(const std::filesystem::path& path) override;
  IoValueResult<std::string> SafeReadText(const std::filesystem::path& path, bool useEncryption) override;
  IoVoidResult SafeWriteText(const std::filesystem::path& path, std::string_view text, bool useEncryption) override;
  IoVoidResult SafeCopyFileIfPresent(const std::filesystem::path& fromPath, const std::filesystem::path& destinationPath,
                                     bool logFileNotFoundException, bool logException, bool overWrite) override;

  /// The Base64 text of the encrypted file format for `textToEncrypt`. Raises on failure.
  static std::string EncryptString(std::string_view textToEncrypt, std::string_view encryptionKey,
                                   std::string_view strIv);
  /// The text of an encrypted file's Base64 (white space ignored). Raises on failure.
  static std::string DecryptString(std::string_view textToDecrypt, std::string_view encryptionKey,
                                   std::string_view strIv);

 private:
  std::string encryptionKey;
  std::string vector;
};

/// The text of a file's bytes: a UTF-8 byte-order mark is dropped and a UTF-16
/// one (either order) selects that encoding, as a text reader honours it.
std::string DecodeFileText(std::string bytes);

}  // namespace Common::IO
