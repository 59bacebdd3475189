/*
 * Turns failed or partial reads and failed writes of save files into a kept copy, a log line or a
 * player notice. Both Keep functions build a start-up line and hand it to KeepAside, which copies
 * the file to its backup name and logs one error line on each of its exits. They differ in whether
 * the original is deleted afterwards. ReportSaveWrite handles the write side and has no backup
 * step.
 */
#include "shared/saves/save_files.h"

#include <algorithm>

#include "engine/core/log.h"
#include "platform/io/io_exceptions.h"
#include "platform/io/io_service.h"
#include "shared/user/storage_notices.h"

namespace User {

// A null pointer is answered first because rethrowing one is undefined. Throwing again is how the
// stored exception's type, and so its message, is reached.
std::string ExceptionMessage(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::filesystem::path BackupPathOf(const std::filesystem::path& path) {
  std::filesystem::path backup = path;
  // Appends to the whole name, so "a.json" becomes "a.json.bak" and keeps its own extension.
  backup += ".bak";
  return backup;
}

namespace {

bool KeepAside(Common::IO::IIoService& io, const std::string& line, const std::filesystem::path& path,
               bool removeOriginal) {
  const std::string backup = "\"" + BackupPathOf(path).filename().string() + "\"";
  // Copied byte for byte, then removed: the file service has no rename, and a
  // crash between the two leaves both, which the next start handles again.
  std::exception_ptr failure;
  if (io.SafeCopyFileIfPresent(path, BackupPathOf(path), false, false, true).TryGetErr(failure)) {
    engine::core::Log::Error(line + "; could not be kept as " + backup + ": " + ExceptionMessage(failure));
    return false;
  }
  // Reached only once the copy exists, so a failed copy leaves the original untouched. A failed
  // delete still answers true, since the data has been kept.
  if (removeOriginal && io.SafeDeleteFile(path).TryGetErr(failure)) {
    engine::core::Log::Error(line + "; kept as " + backup + " but not removed: " + ExceptionMessage(failure));
    return true;
  }
  engine::core::Log::Error(line + "; kept as " + backup);
  return true;
}

std::string StartupLine(std::string_view step, const std::filesystem::path& path, const std::string& reason) {
  return "[Startup] " + std::string(step) + ": " + path.filename().string() + ": " + reason;
}

}  // namespace

bool KeepUnreadableSaveFile(Common::IO::IIoService& io, std::string_view step, const std::filesystem::path& path,
                            const std::exception_ptr& reason) {
  if (Common::IO::IsFileOrFolderMissing(reason)) return false;
  return KeepAside(io, StartupLine(step, path, ExceptionMessage(reason)), path, true);
}

bool KeepPartlyReadSaveFile(Common::IO::IIoService& io, std::string_view step, const std::filesystem::path& path,
                            const std::vector<std::string>& omitted) {
  if (omitted.empty()) return false;
  constexpr size_t kNamed = 3;
  std::string what = "left out ";
  // With five phrases a to e this gives "left out a; b; c", and the next line adds " and 2 more".
  for (size_t i = 0; i < std::min(omitted.size(), kNamed); ++i) what += (i == 0 ? "" : "; ") + omitted[i];
  if (omitted.size() > kNamed) what += " and " + std::to_string(omitted.size() - kNamed) + " more";
  return KeepAside(io, StartupLine(step, path, what), path, false);
}

bool ReportSaveWrite(const Brovik::Common::VoidResult<std::exception_ptr>& written, StorageNotices* notices) {
  std::exception_ptr error;
  if (!written.TryGetErr(error)) return true;
  engine::core::Log::Exception(error);
  if (notices != nullptr) notices->Raise(StorageNotice::ProgressNotSaved);
  return false;
}

// The limit counts input bytes, so the escaped text can be longer.
std::string QuotedExcerpt(std::string_view bytes, size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : bytes.substr(0, limit)) {
    // A plain char may be signed; without the cast a byte such as 0xe9 could be negative and index
    // outside kHex. As unsigned it splits into 0xe and 9, giving \xe9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  out += bytes.size() > limit ? "\"..." : "\"";
  return out;
}

}  // namespace User
