#pragma once
/// The game without a window: boots scene 0 and scene 1 on a host of its own,
/// runs a number of 60 Hz frames and prints what it reached.
#include <filesystem>

namespace Lettora::Scripts::Runtime::Root {

/// Returns the program's exit code. `assetFolder` holds manifest.json and settings.json.
int RunHeadless(const std::filesystem::path& persistentDataPath, const std::filesystem::path& assetFolder, long frames);

}  // namespace Lettora::Scripts::Runtime::Root
