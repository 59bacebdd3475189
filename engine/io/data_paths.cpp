/*
 * Works out where persistent data and streaming assets live, and prepares the persistent folder
 * for use. ResolveDataPaths reads its surroundings only through IEnvironment, so the choice
 * between override, variables and account database can be driven by a fake. Its result goes to
 * PreparePersistentDataPath, the step that changes the disk. The packaged asset folders are fixed
 * at compile time by two macros.
 */
#include "engine/io/data_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/io/files.h"

#ifndef VELMORA_SOURCE_ASSETS_DIR
#error "VELMORA_SOURCE_ASSETS_DIR must name the source tree's assets folder"
#endif
#ifndef VELMORA_BUILD_ASSETS_DIR
#error "VELMORA_BUILD_ASSETS_DIR must name the build's generated assets folder"
#endif

namespace engine::io {

namespace fs = std::filesystem;

std::optional<std::string> SystemEnvironment::Variable(std::string_view name) const {
  // getenv needs a terminated string, which a string_view does not promise, hence the copy. An
  // unset variable gives nullopt, while one set to nothing gives an empty string.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> SystemEnvironment::AccountHome() const {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when the system states no limit; the buffer then gets 16384 bytes.
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 with found still null means the account has no entry, so both are checked. The
  // strings of entry point into buffer, which is why the home folder is copied out before
  // returning.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  if (found->pw_dir == nullptr || found->pw_dir[0] == '\0') return std::nullopt;
  return std::string(found->pw_dir);
}

namespace {

bool IsValidApplicationName(std::string_view name) {
  // Refusing a leading dot also rules out "." and "..", and the loop below rules out "/", so the
  // name adds exactly one folder level.
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<fs::path> AbsoluteVariable(const IEnvironment& environment, std::string_view name) {
  auto value = environment.Variable(name);
  // The base-directory convention says a relative value is to be ignored.
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return fs::path(*value);
}

IoError InvalidPath(std::string message) { return IoError{IoErrorKind::InvalidPath, std::move(message), 0}; }

}  // namespace

// The first source that yields a path wins. A relative or empty XDG_DATA_HOME counts as unset and
// falls through to HOME, and an unusable HOME falls through to the account database. An empty
// override, by contrast, is an error and does not fall through.
IoResult<DataPaths> ResolveDataPaths(const DataPathOptions& options, const IEnvironment& environment) {
  if (!IsValidApplicationName(options.applicationName)) {
    return InvalidPath("application name '" + options.applicationName + "' is not a plain folder name");
  }
  DataPaths paths;
  if (options.dataDirOverride) {
    if (options.dataDirOverride->empty()) return InvalidPath("the data folder given is empty");
    paths.persistentDataPath = fs::absolute(*options.dataDirOverride).lexically_normal();
  } else if (auto dataHome = AbsoluteVariable(environment, "XDG_DATA_HOME")) {
    paths.persistentDataPath = (*dataHome / options.applicationName).lexically_normal();
  } else {
    auto home = AbsoluteVariable(environment, "HOME");
    if (!home) {
      if (auto account = environment.AccountHome(); account && account->front() == '/') home = fs::path(*account);
    }
    if (!home) return InvalidPath("no home folder: set HOME, XDG_DATA_HOME or --data-dir");
    paths.persistentDataPath = (*home / ".local" / "share" / options.applicationName).lexically_normal();
  }
  paths.streamingAssetsPath = options.streamingAssetsOverride
                                  ? fs::absolute(*options.streamingAssetsOverride).lexically_normal()
                                  : SourceAssetsFolder() / "streaming";
  return paths;
}

IoStatus PreparePersistentDataPath(const DataPaths& paths) {
  // Must be asked before CreateFolders, after which the folder exists either way. Only a folder
  // created here has its permissions set; an existing one keeps those it has.
  const bool existed = FolderExists(paths.persistentDataPath);
  if (IoStatus created = CreateFolders(paths.persistentDataPath); !created) return created;
  // Saves and preferences are the player's own: a folder we create is theirs alone.
  if (!existed) {
    ::chmod(paths.persistentDataPath.c_str(), 0700);
    // A new folder cannot hold leftovers, so the sweep is skipped.
    return {};
  }
  // Temporaries of atomic writes that a crash left in the folder or below it.
  RemoveAbandonedTemporaryFiles(paths.persistentDataPath);
  std::error_code ec;
  // The iterator yields only what lies below the folder, so the folder itself is swept separately
  // above. An error ends the walk early without failing the call, as the sweep is only
  // housekeeping.
  for (fs::recursive_directory_iterator it(paths.persistentDataPath, ec), end; !ec && it != end; it.increment(ec)) {
    // Links to folders are skipped, which keeps the sweep within the data folder's own tree.
    if (it->is_directory(ec) && !it->is_symlink(ec)) RemoveAbandonedTemporaryFiles(it->path());
  }
  return {};
}

fs::path SourceAssetsFolder() { return fs::path(VELMORA_SOURCE_ASSETS_DIR); }

fs::path BuildAssetsFolder() { return fs::path(VELMORA_BUILD_ASSETS_DIR); }

std::vector<fs::path> PackagedAssetManifests() {
  std::vector<fs::path> manifests;
  for (const fs::path& folder : {SourceAssetsFolder(), BuildAssetsFolder()}) {
    if (FileExists(folder / "manifest.json")) manifests.push_back(folder / "manifest.json");
  }
  return manifests;
}

}  // namespace engine::io
