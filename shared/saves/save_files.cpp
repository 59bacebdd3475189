#include "shared/saves/save_files.h"

#include "engine/core/log.h"
#include "platform/io/io_exceptions.h"
#include "platform/io/io_service.h"

namespace User {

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
  backup += ".bak";
  return backup;
}

bool KeepUnreadableSaveFile(Common::IO::IIoService& io, std::string_view step, const std::filesystem::path& path,
                            const std::exception_ptr& reason) {
  if (Common::IO::IsFileOrFolderMissing(reason)) return false;
  const std::string line =
      "[Startup] " + std::string(step) + ": " + path.filename().string() + ": " + ExceptionMessage(reason);
  const std::string backup = "\"" + BackupPathOf(path).filename().string() + "\"";
  // Copied byte for byte, then removed: the file service has no rename, and a
  // crash between the two leaves both, which the next start handles again.
  std::exception_ptr failure;
  if (io.SafeCopyFileIfPresent(path, BackupPathOf(path), false, false, true).TryGetErr(failure)) {
    engine::core::Log::Error(line + "; could not be kept as " + backup + ": " + ExceptionMessage(failure));
    return false;
  }
  if (io.SafeDeleteFile(path).TryGetErr(failure)) {
    engine::core::Log::Error(line + "; kept as " + backup + " but not removed: " + ExceptionMessage(failure));
    return true;
  }
  engine::core::Log::Error(line + "; kept as " + backup);
  return true;
}

}  // namespace User
