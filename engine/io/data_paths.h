#pragma once
/// Where the program keeps its data: the persistent data folder (saves,
/// preferences, caches), the streaming-assets folder (read-only files read by
/// address) and the manifests of the packaged assets.
///
/// Persistent data: `--data-dir` when given, else `$XDG_DATA_HOME/<app>` when
/// that variable holds an absolute path, else `~/.local/share/<app>`.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/io_result.h"

namespace engine::io {

/// What the paths are read from; tests pass a fake.
class IEnvironment {
 public:
  virtual ~IEnvironment() = default;
  virtual std::optional<std::string> Variable(std::string_view name) const = 0;
  /// The user's home folder from the account database (used when HOME is unset).
  virtual std::optional<std::string> AccountHome() const = 0;
};

/// The process environment and the account database.
class SystemEnvironment final : public IEnvironment {
 public:
  std::optional<std::string> Variable(std::string_view name) const override;
  std::optional<std::string> AccountHome() const override;
};

struct DataPathOptions {
  /// The folder name under the data home ("velmora", "velmora-sample"):
  /// letters, digits, '.', '-' and '_' only, not starting with '.'.
  std::string applicationName;
  /// `--data-dir`: used as given (made absolute against the working folder).
  std::optional<std::filesystem::path> dataDirOverride;
  /// A setting that moves the streaming assets away from the packaged folder.
  std::optional<std::filesystem::path> streamingAssetsOverride;
};

struct DataPaths {
  std::filesystem::path persistentDataPath;
  std::filesystem::path streamingAssetsPath;
};

/// Works the paths out; creates nothing. An application name outside its
/// allowed form, or no home folder at all, is InvalidPath.
IoResult<DataPaths> ResolveDataPaths(const DataPathOptions& options, const IEnvironment& environment = SystemEnvironment());

/// Creates the persistent data folder (private to the user) if it is missing;
/// in an existing one, removes what crashed atomic writes left behind there
/// and in its sub-folders.
IoStatus PreparePersistentDataPath(const DataPaths& paths);

/// The packaged assets of this build: the source tree's `assets/` folder and
/// the build's generated `assets/` folder (built assets such as dictionaries).
std::filesystem::path SourceAssetsFolder();
std::filesystem::path BuildAssetsFolder();
/// `manifest.json` of both folders, those that exist, source first.
std::vector<std::filesystem::path> PackagedAssetManifests();

}  // namespace engine::io
