#pragma once
/// The game's settings: values the game is configured with rather than built
/// with, read once at start from a JSON file shipped beside the packaged
/// assets (assets/settings.json), or from the file the environment variable
/// VELMORA_SETTINGS names: the file service's key and vector,
///
///   {"IOEncryptionKey": "<8 lower-case letters><8 digits>", "IOVector": "<8 digits><8 lower-case letters>"}
///
/// and, each optional (empty when absent), the build's addresses: "StorePageUrl"
/// (the store page), "SupportEmail" (the support mailbox), "PrivacySiteHost"
/// and "ShareLinkHost" (host names only), and "ApplicationVersion".
///
/// Secret values are never logged, shown or put in an error text: a failure
/// names the file and the field only.

#include <filesystem>
#include <string>
#include <utility>

#include "foundations/result/result.h"

namespace engine::io {
class IEnvironment;
}

namespace Common {

struct GameSettings {
  GameSettings() = default;
  /// The secrets alone: a build without addresses.
  GameSettings(std::string key, std::string vector) : ioEncryptionKey(std::move(key)), ioVector(std::move(vector)) {}

  std::string ioEncryptionKey;
  std::string ioVector;
  std::string storePageUrl;
  std::string supportEmail;
  std::string privacySiteHost;
  std::string shareLinkHost;
  std::string applicationVersion;
};

class GameSettingsReader {
 public:
  static constexpr const char* kEnvironmentVariable = "VELMORA_SETTINGS";
  static constexpr const char* kFileName = "settings.json";

  /// The file the environment names, else `defaultFile`.
  static std::filesystem::path SettingsFile(const std::filesystem::path& defaultFile,
                                            const engine::io::IEnvironment& environment);
  /// Reads and checks the file; the error text names what is wrong, never a value.
  static Brovik::Common::Result<GameSettings, std::string> Read(const std::filesystem::path& file);
  /// SettingsFile, then Read.
  static Brovik::Common::Result<GameSettings, std::string> Load(const std::filesystem::path& defaultFile,
                                                                const engine::io::IEnvironment& environment);
};

}  // namespace Common
