#pragma once
/// What the player's save files share: the rule for a save file that exists
/// but cannot be read or parsed. Before the game falls back to another save,
/// the file is renamed to "<file>.bak" (replacing an older one) and logged
/// with its name and the reason, so the next write cannot destroy it. A
/// missing file is no fault and stays silent.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace Common::IO {
class IIoService;
}

namespace User {

/// The exception's message, for log lines.
std::string ExceptionMessage(const std::exception_ptr& error);

/// The name the unreadable file is kept under: "<file>.bak" beside it.
std::filesystem::path BackupPathOf(const std::filesystem::path& path);

/// Applies the rule above to `path`, whose read failed with `reason`, and
/// writes the one start-up error line "[Startup] <step>: <file>: <reason>;
/// kept as ..." (none for a missing file). Answers whether the file was moved aside.
bool KeepUnreadableSaveFile(Common::IO::IIoService& io, std::string_view step, const std::filesystem::path& path,
                            const std::exception_ptr& reason);

}  // namespace User
