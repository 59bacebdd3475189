/*
 * Sets a save file that could not be read aside under a sibling backup name and logs the reason.
 * The exception from the failed read decides whether there is anything to keep, and its text goes
 * into the log lines.
 */
#include "app/saves/save_files.h"

#include "engine/core/log.h"
#include "platform/io/io_exceptions.h"
#include "platform/io/io_service.h"

namespace User {

std::string ExceptionMessage(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    // An exception_ptr can't be inspected directly, so it is rethrown here to reach its message.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::filesystem::path BackupPathOf(const std::filesystem::path& path) {
  std::filesystem::path backup = path;
  // Appends to the whole name, keeping the extension: "a.json" gives "a.json.bak".
  backup += ".bak";
  return backup;
}

bool KeepUnreadableSaveFile(Common::IO::IIoService& io, const std::filesystem::path& path,
                            const std::exception_ptr& reason) {
  // A missing file leaves nothing to keep, so nothing is logged.
  if (Common::IO::IsFileOrFolderMissing(reason)) return false;
  const std::string name = path.filename().string();
  const std::filesystem::path backup = BackupPathOf(path);
  // Copied byte for byte, then removed: the file service has no rename, and a
  // crash between the two leaves both, which the next start handles again.
  std::exception_ptr failure;
  if (io.SafeCopyFileIfPresent(path, backup, false, false, true).TryGetErr(failure)) {
    engine::core::Log::Error("Save file \"" + name + "\" cannot be read (" + ExceptionMessage(reason) +
                             ") and could not be kept as \"" + backup.filename().string() +
                             "\": " + ExceptionMessage(failure));
    // The original has not been deleted at this point.
    return false;
  }
  // A failed removal is only logged; the result stays true because the copy was made.
  if (io.SafeDeleteFile(path).TryGetErr(failure)) {
    engine::core::Log::Error("Save file \"" + name + "\" was kept as \"" + backup.filename().string() +
                             "\" but could not be removed: " + ExceptionMessage(failure));
  }
  engine::core::Log::Error("Save file \"" + name + "\" cannot be read (" + ExceptionMessage(reason) +
                           "); kept as \"" + backup.filename().string() + "\"");
  return true;
}

}  // namespace User
