#pragma once
/// What the player's save files share: the rule for a save file that exists
/// but cannot be read or parsed. Before the game falls back to another save,
/// the file is renamed to "<file>.bak" (replacing an older one) and logged
/// with its name and the reason, so the next write cannot destroy it. A
/// missing file is no fault and stays silent.

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundations/result/result.h"

namespace Common::IO {
class IIoService;
}

namespace User {

class StorageNotices;

/// The exception's message, for log lines.
std::string ExceptionMessage(const std::exception_ptr& error);

/// The name the unreadable file is kept under: "<file>.bak" beside it.
std::filesystem::path BackupPathOf(const std::filesystem::path& path);

/// Applies the rule above to `path`, whose read failed with `reason`, and
/// writes the one start-up error line "[Startup] <step>: <file>: <reason>;
/// kept as ..." (none for a missing file). Answers whether the file was moved aside.
bool KeepUnreadableSaveFile(Common::IO::IIoService& io, std::string_view step, const std::filesystem::path& path,
                            const std::exception_ptr& reason);

/// For a file that was read but only in part (`omitted` says what was left
/// out, one phrase each): a copy is kept as "<file>.bak" before the next write
/// replaces the file, with one start-up error line "[Startup] <step>: <file>:
/// left out <the first three phrases>[ and N more]; kept as ...". Nothing for
/// a file read whole. Answers whether a copy was made.
bool KeepPartlyReadSaveFile(Common::IO::IIoService& io, std::string_view step, const std::filesystem::path& path,
                            const std::vector<std::string>& omitted);

/// The outcome of a save file's write: a failure is logged and told to the
/// player once (when `notices` is given). Answers whether the file was written.
bool ReportSaveWrite(const Brovik::Common::VoidResult<std::exception_ptr>& written, StorageNotices* notices);

/// The save whose last write failed, kept to be written again (with the next
/// change, and once more at the end of the run) until a write succeeds.
template <class TSavePtr>
class PendingSaveWrite {
 public:
  explicit PendingSaveWrite(std::shared_ptr<StorageNotices> notices) : notices(std::move(notices)) {}
  /// Reports the write of `save` (ReportSaveWrite) and keeps it while unwritten; answers whether it was written.
  bool Note(const Brovik::Common::VoidResult<std::exception_ptr>& written, const TSavePtr& save) {
    const bool ok = ReportSaveWrite(written, notices.get());
    unsaved = ok ? nullptr : save;
    return ok;
  }
  const TSavePtr& Unsaved() const { return unsaved; }
  /// Writes what is still unsaved with `write`, once.
  template <class Write>
  void Flush(Write&& write) {
    if (const TSavePtr save = unsaved) write(save);
  }

 private:
  std::shared_ptr<StorageNotices> notices;
  TSavePtr unsaved;
};

/// A short excerpt of bytes from a damaged file or a key in it, fit for a log
/// line: at most `limit` bytes, in double quotes, with quotes, backslashes and
/// anything but printable ASCII escaped, and "..." when cut.
std::string QuotedExcerpt(std::string_view bytes, size_t limit = 24);

}  // namespace User
